#!/usr/bin/python3
"""Check a compiled Pauzio resource file (.res) against pauzio.ico.

Usage: /usr/bin/python3 check_res.py pauzio.res pauzio.ico VERSION

The .res file is what `windres pauzio.rc -O res` produces.  The script
decodes every resource header and checks:
  * the icon group DEFAULT_ICON and its four RT_ICON images, which must be
    byte-identical to the images stored in the .ico file, in its order;
  * the VERSIONINFO tree: the fixed file info fields, the "080404B0" string
    table (keys, values and their order) and the translation 0x0804/0x04B0,
    with VERSION (the project's, e.g. 1.0.0.0) as file and product version.
Every problem found is printed; the exit status is 1 if there was any.
"""

import struct
import sys

RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16

URL = "https://github.com/pauzio/pauzio"
def strings(version):
    return [
    ("FileVersion", version),
    ("FileDescription", "本软件间隔1小时全屏一次，全屏五分钟\r\n"
                        "适合办公室白领注意身体健康\r\n" + URL),
    ("ProductName", "Pauzio"),
    ("ProductVersion", version),
    ("CompanyName", URL),
    ("LegalCopyright", URL),
    ("Comments", URL),
    ]


def fixed_info(version):
    parts = [int(p) for p in version.split(".")] + [0, 0, 0]
    ms, ls = parts[0] << 16 | parts[1], parts[2] << 16 | parts[3]
    return dict(
        signature=0xFEEF04BD, struc_version=0x00010000,
        file_version_ms=ms, file_version_ls=ls,
        product_version_ms=ms, product_version_ls=ls,
        file_flags_mask=0, file_flags=0, file_os=4, file_type=1,
        file_subtype=0, file_date_ms=0, file_date_ls=0)
LANG_NEUTRAL = 0


class Problems(list):
    def expect(self, what, got, want):
        if got != want:
            self.append("%s: got %r, want %r" % (what, got, want))


def align4(n):
    return (n + 3) & ~3


def read_id(data, pos):
    """Read a type or name field: 0xFFFF + ordinal, or a UTF-16 string."""
    if struct.unpack_from("<H", data, pos)[0] == 0xFFFF:
        return struct.unpack_from("<H", data, pos + 2)[0], pos + 4
    end = pos
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[pos:end].decode("utf-16-le"), end + 2


def read_res(data):
    """Return the resources as a list of dicts, in file order."""
    out = []
    pos = 0
    while pos < len(data):
        if len(data) - pos < 32:
            raise ValueError("truncated resource header at %d" % pos)
        size, header = struct.unpack_from("<II", data, pos)
        rtype, p = read_id(data, pos + 8)
        name, p = read_id(data, p)
        p = align4(p)
        dver, flags, lang, ver, chars = struct.unpack_from("<IHHII", data, p)
        if p + 16 - pos != header:
            raise ValueError("header size mismatch at %d" % pos)
        body = data[pos + header:pos + header + size]
        if len(body) != size:
            raise ValueError("truncated resource data at %d" % pos)
        out.append(dict(type=rtype, name=name, lang=lang, flags=flags,
                        data=body))
        pos = align4(pos + header + size)
    return out


def read_ico(data):
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if (reserved, kind) != (0, 1):
        raise ValueError("not an icon file")
    images = []
    for i in range(count):
        w, h, colours, res, planes, bits, size, off = struct.unpack_from(
            "<BBBBHHII", data, 6 + 16 * i)
        images.append(dict(entry=(w, h, colours, res, planes, bits, size),
                           data=data[off:off + size]))
    return images


def read_node(data, pos):
    """Decode one VERSIONINFO node starting at pos (DWORD aligned)."""
    length, value_len, vtype = struct.unpack_from("<HHH", data, pos)
    end = pos + length
    key_end = pos + 6
    while struct.unpack_from("<H", data, key_end)[0] != 0:
        key_end += 2
    key = data[pos + 6:key_end].decode("utf-16-le")
    p = align4(key_end + 2)
    if vtype == 1:                       # text: value length in characters
        raw = data[p:p + 2 * value_len]
        value = raw.decode("utf-16-le")
        p += 2 * value_len
    else:                                # binary: value length in bytes
        value = data[p:p + value_len]
        p += value_len
    children = []
    while p < end:
        child, p = read_node(data, align4(p))
        children.append(child)
    if p > align4(end):
        raise ValueError("node %r overruns its length" % key)
    return dict(key=key, type=vtype, value=value, children=children), \
        align4(end)


def check_version(data, problems, version):
    root, end = read_node(data, 0)
    problems.expect("version root key", root["key"], "VS_VERSION_INFO")
    problems.expect("version root length", end, align4(len(data)))
    fixed = root["value"]
    problems.expect("VS_FIXEDFILEINFO size", len(fixed), 52)
    if len(fixed) == 52:
        values = struct.unpack("<13I", fixed)
        for (name, want), got in zip(fixed_info(version).items(), values):
            problems.expect("VS_FIXEDFILEINFO " + name, got, want)
    keys = [c["key"] for c in root["children"]]
    problems.expect("version blocks", keys, ["StringFileInfo", "VarFileInfo"])
    for block in root["children"]:
        if block["key"] == "StringFileInfo":
            tables = [t["key"] for t in block["children"]]
            problems.expect("string tables", tables, ["080404B0"])
            for table in block["children"][:1]:
                got = []
                for s in table["children"]:
                    problems.expect("type of %r" % s["key"], s["type"], 1)
                    value = s["value"]
                    if not value.endswith("\0"):
                        problems.append("value of %r is not terminated"
                                        % s["key"])
                    got.append((s["key"], value.rstrip("\0")))
                problems.expect("string table", got, strings(version))
        elif block["key"] == "VarFileInfo":
            vars_ = [(v["key"], v["type"], v["value"])
                     for v in block["children"]]
            problems.expect("VarFileInfo", vars_,
                            [("Translation", 0,
                              struct.pack("<HH", 0x0804, 0x04B0))])


def check(res_data, ico_data, version):
    try:
        resources = read_res(res_data)
    except (ValueError, struct.error, UnicodeDecodeError) as e:
        problems = Problems()
        problems.append(str(e))
        return problems
    # windres starts the file with an empty resource marking a 32-bit .res.
    if resources and resources[0]["type"] == 0 and not resources[0]["data"]:
        resources = resources[1:]
    return check_resources(resources, ico_data, version)


def check_resources(resources, ico_data, version):
    """Check resources (dicts of type, name, lang and data) against the .ico."""
    problems = Problems()
    try:
        images = read_ico(ico_data)
    except (ValueError, struct.error) as e:
        problems.append(str(e))
        return problems
    icons = {r["name"]: r for r in resources if r["type"] == RT_ICON}
    groups = [r for r in resources if r["type"] == RT_GROUP_ICON]
    versions = [r for r in resources if r["type"] == RT_VERSION]
    others = [r for r in resources
              if r["type"] not in (RT_ICON, RT_GROUP_ICON, RT_VERSION)]
    problems.expect("other resources", [(r["type"], r["name"])
                                        for r in others], [])
    for r in resources:
        problems.expect("language of %r/%r" % (r["type"], r["name"]),
                        r["lang"], LANG_NEUTRAL)

    problems.expect("icon groups", [g["name"] for g in groups],
                    ["DEFAULT_ICON"])
    problems.expect("icon images", len(icons), len(images))
    for g in groups[:1]:
        d = g["data"]
        problems.expect("icon group header", struct.unpack_from("<HHH", d, 0),
                        (0, 1, len(images)))
        problems.expect("icon group size", len(d), 6 + 14 * len(images))
        for i, img in enumerate(images):
            if 6 + 14 * (i + 1) > len(d):
                break
            e = struct.unpack_from("<BBBBHHIH", d, 6 + 14 * i)
            problems.expect("icon group entry %d" % (i + 1), e[:7],
                            img["entry"])
            icon = icons.get(e[7])
            if icon is None:
                problems.append("icon group entry %d names missing icon %d"
                                % (i + 1, e[7]))
            elif icon["data"] != img["data"]:
                problems.append("icon %d differs from image %d of the "
                                ".ico file" % (e[7], i + 1))

    problems.expect("version resources", [v["name"] for v in versions], [1])
    for v in versions[:1]:
        try:
            check_version(v["data"], problems, version)
        except (ValueError, struct.error, UnicodeDecodeError) as e:
            problems.append("VERSIONINFO: %s" % e)
    return problems


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        sys.exit(2)
    with open(sys.argv[1], "rb") as f:
        res_data = f.read()
    with open(sys.argv[2], "rb") as f:
        ico_data = f.read()
    problems = check(res_data, ico_data, sys.argv[3])
    for p in problems:
        print("check_res: " + p, file=sys.stderr)
    if problems:
        sys.exit(1)
    print("check_res: %s matches (icon group, 4 icons, version info)"
          % sys.argv[1])


if __name__ == "__main__":
    main()
