"""The X server's memory that belongs to a program, and a screen split into
monitors for a break that covers them all.

The bytes are the X-Resource extension's QueryClientPixmapBytes for the
client that created a given window: every pixmap the client made, and those
its windows (backgrounds) and pictures still hold after it freed their ids,
each shared one divided among its holders. Glyphs, fonts and other
resources are left out: they are the same before and during a break."""
import subprocess


def pixmap_bytes(display, xid):
    """Pixmap bytes on the server of the client that owns the resource xid."""
    reply = display.res_query_client_pixmap_bytes(xid)
    return reply.bytes + (reply.bytes_overflow << 32)


def side_by_side(width, height, count):
    """Splits the screen into `count` monitors side by side, the last one
    primary, as Qt and the window manager see them; returns the size of
    one."""
    each = width // count
    for k in range(count):
        name = f"{'*' if k == count - 1 else ''}bench{k}"
        # One output for all monitors; Xvfb has a single screen output.
        output = "screen" if k == 0 else "none"
        # Sizes in millimetres for 96 dots per inch.
        geometry = f"{each}/{each * 254 // 960}x{height}/{height * 254 // 960}+{each * k}+0"
        subprocess.run(["xrandr", "--setmonitor", name, geometry, output], check=True, capture_output=True)
    return each, height
