#!/usr/bin/env python3
"""ppm_diff.py A.ppm B.ppm: says how two binary (P6, 8-bit) pictures differ: their sizes, or the
number of differing pixels and the first few with their colours. Exits 0 when they are equal."""
import sys


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise SystemExit(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:pos + 1 + width * height * 3]
    if len(pixels) != width * height * 3:
        raise SystemExit(f"{path}: truncated")
    return width, height, pixels


def main():
    wa, ha, a = read_ppm(sys.argv[1])
    wb, hb, b = read_ppm(sys.argv[2])
    if (wa, ha) != (wb, hb):
        print(f"size {wa}x{ha} against {wb}x{hb}")
        return 1
    differing = [i for i in range(wa * ha) if a[3 * i:3 * i + 3] != b[3 * i:3 * i + 3]]
    if not differing:
        print("equal")
        return 0
    shown = ", ".join(f"({i % wa},{i // wa}) #{a[3 * i:3 * i + 3].hex()} vs #{b[3 * i:3 * i + 3].hex()}"
                      for i in differing[:5])
    print(f"{len(differing)} of {wa * ha} pixels differ, first: {shown}")
    return 1


if __name__ == "__main__":
    sys.exit(main())
