#!/usr/bin/env python3
"""Checks pixels of a snapshot PNG (8-bit RGB or RGBA, as the headless backend writes them).

usage: snapshot_check.py FILE.png CHECK...
  X,Y=RRGGBB[~T]           the pixel at (X, Y) is that colour, each channel within T (default 0)
  ink:X0,Y0,X1,Y1=RRGGBB~T>=N  at least N pixels of the rectangle [X0, X1) x [Y0, Y1) are within T of the colour
  size=WxH                 the picture's size
Prints every failed check and exits 1 if any failed.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError("only 8-bit, non-interlaced RGB or RGBA is read")
    raw, stride = zlib.decompress(idat), width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, lambda x, y: tuple(rows[y][x * channels:x * channels + 3])


def colour(text):
    value, _, tol = text.partition("~")
    return tuple(int(value[i:i + 2], 16) for i in (0, 2, 4)), int(tol or 0)


def near(rgb, want, tol):
    return all(abs(p - q) <= tol for p, q in zip(rgb, want))


def main():
    width, height, pixel = read_png(sys.argv[1])
    failed = 0
    for check in sys.argv[2:]:
        if check.startswith("size="):
            ok = check[5:] == "%dx%d" % (width, height)
            got = "%dx%d" % (width, height)
        elif check.startswith("ink:"):
            box, _, rest = check[4:].partition("=")
            want, _, count = rest.partition(">=")
            (want, tol), (x0, y0, x1, y1) = colour(want), map(int, box.split(","))
            hits = sum(near(pixel(x, y), want, tol) for y in range(y0, y1) for x in range(x0, x1))
            ok, got = hits >= int(count), "%d pixels" % hits
        else:
            where, _, want = check.partition("=")
            x, y = map(int, where.split(","))
            (want, tol), got = colour(want), pixel(x, y)
            ok = near(got, want, tol)
            got = "%02x%02x%02x" % got
        if not ok:
            print("%s: %s failed, got %s" % (sys.argv[1], check, got))
            failed += 1
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
