#!/usr/bin/python3
"""Read the resources back from a built Windows executable and check them.

Usage: exe_resources.py pauzio.exe pauzio.ico VERSION

The resource tree of the executable's .rsrc section (type, name, language)
is read into the same records as a .res file, and checked as the compiled
resource script is (assets/tools/check_res.py): the icon group DEFAULT_ICON
with the .ico file's images, and the version record.
"""

import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "assets", "tools"))
import check_res  # noqa: E402


def sections(data):
    if data[:2] != b"MZ":
        raise ValueError("not an executable (no MZ header)")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("no PE header")
    count = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    rva, size = struct.unpack_from("<II", data, directories + 2 * 8)
    table = optional + optional_size
    found = []
    for i in range(count):
        vsize, vaddr, raw_size, raw = struct.unpack_from("<IIII", data, table + 40 * i + 8)
        found.append((vaddr, max(vsize, raw_size), raw))
    return rva, size, found


def resources(data):
    rva, size, found = sections(data)
    if not size:
        raise ValueError("the executable has no resources")

    def offset(address):
        for vaddr, vsize, raw in found:
            if vaddr <= address < vaddr + vsize:
                return raw + address - vaddr
        raise ValueError("address %#x is in no section" % address)

    base = offset(rva)

    def entries(directory):
        named, ids = struct.unpack_from("<HH", data, base + directory + 12)
        for i in range(named + ids):
            name, target = struct.unpack_from("<II", data, base + directory + 16 + 8 * i)
            if name & 0x80000000:
                at = base + (name & 0x7FFFFFFF)
                length = struct.unpack_from("<H", data, at)[0]
                name = data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
            yield name, target

    out = []
    for rtype, names in entries(0):
        for name, languages in entries(names & 0x7FFFFFFF):
            for lang, leaf in entries(languages & 0x7FFFFFFF):
                address, length = struct.unpack_from("<II", data, base + leaf)
                start = offset(address)
                out.append(dict(type=rtype, name=name, lang=lang, flags=0, data=data[start:start + length]))
    return out


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        sys.exit(2)
    with open(sys.argv[1], "rb") as f:
        exe = f.read()
    with open(sys.argv[2], "rb") as f:
        ico = f.read()
    try:
        found = resources(exe)
    except (ValueError, struct.error, UnicodeDecodeError) as e:
        print("exe_resources: %s: %s" % (sys.argv[1], e), file=sys.stderr)
        sys.exit(1)
    problems = check_res.check_resources(found, ico, sys.argv[3])
    for p in problems:
        print("exe_resources: " + p, file=sys.stderr)
    if problems:
        sys.exit(1)
    print("exe_resources: %s carries the icon group, %d icons and the version record"
          % (sys.argv[1], sum(1 for r in found if r["type"] == check_res.RT_ICON)))


if __name__ == "__main__":
    main()
