#!/usr/bin/env python3
"""Prints where a Windows shortcut (.lnk) points, one NAME=VALUE line each:

    target=C:\\...\\program.exe   (the local path of its link information)
    workdir=C:\\...               (its working folder)
    icon=C:\\...\\file.ico,0       (its icon file and index)

A missing part prints as an empty value. Follows the Shell Link binary file format.
"""

import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH = 0x1, 0x2, 0x4, 0x8
HAS_WORKING_DIR, HAS_ARGUMENTS, HAS_ICON_LOCATION, IS_UNICODE = 0x10, 0x20, 0x40, 0x80


def c_string(data: bytes, start: int) -> str:
    return data[start : data.index(b"\0", start)].decode("latin-1")


def main():
    data = open(sys.argv[1], "rb").read()
    header_size, flags = struct.unpack_from("<I16xI", data, 0)
    icon_index = struct.unpack_from("<i", data, 56)[0]
    offset = header_size
    if flags & HAS_ID_LIST:
        offset += 2 + struct.unpack_from("<H", data, offset)[0]
    target = ""
    if flags & HAS_LINK_INFO:
        size, _, info_flags, _, base_path = struct.unpack_from("<IIIII", data, offset)
        if info_flags & 0x1:
            target = c_string(data, offset + base_path)
        offset += size
    strings = {}
    for flag in (HAS_NAME, HAS_RELATIVE_PATH, HAS_WORKING_DIR, HAS_ARGUMENTS, HAS_ICON_LOCATION):
        if flags & flag:
            count = struct.unpack_from("<H", data, offset)[0]
            width = 2 if flags & IS_UNICODE else 1
            raw = data[offset + 2 : offset + 2 + count * width]
            strings[flag] = raw.decode("utf-16-le" if width == 2 else "latin-1").rstrip("\0")
            offset += 2 + count * width
    print(f"target={target}")
    print(f"workdir={strings.get(HAS_WORKING_DIR, '')}")
    icon = strings.get(HAS_ICON_LOCATION, "")
    print(f"icon={icon},{icon_index}" if icon else "icon=")


if __name__ == "__main__":
    main()
