#!/usr/bin/env python3
"""Draws Phototune's sample image, "quadrants", as PNG, GIF and BMP, in plain Python.

240 by 160 pixels: four quadrants of different colours (red top left, green top right, blue
bottom left, yellow bottom right), a white square marking the top-left corner, a band of sixteen
greys from black on the left to white on the right across the middle, and a round hole in the
yellow quadrant. Every turn and mirror of it looks different, and every colour command changes it
visibly. The three files hold the same pixels in the formats the image engine reads differently:

    quadrants.png  32-bit RGBA: the hole is transparent, with a soft edge
    quadrants.gif  8-bit palette: the hole is the transparent index, hard-edged
    quadrants.bmp  24-bit RGB: the hole is white, hard-edged

    python3 tools/make_samples.py assets
"""
import math
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 240, 160
RED, GREEN, BLUE, YELLOW = (220, 40, 40), (40, 180, 60), (40, 60, 200), (240, 210, 40)
WHITE = (255, 255, 255)
MARK = (12, 12, 36, 36)            # the white square: left, top, right, bottom (exclusive)
BAND = (72, 88)                    # rows of the grey band
HOLE = (180, 120, 20)              # centre and radius of the hole


def colour(x, y):
    """The colour of pixel (x, y), without the hole."""
    if BAND[0] <= y < BAND[1]:
        return (x // 15 * 17,) * 3
    if MARK[0] <= x < MARK[2] and MARK[1] <= y < MARK[3]:
        return WHITE
    if y < HEIGHT // 2:
        return RED if x < WIDTH // 2 else GREEN
    return BLUE if x < WIDTH // 2 else YELLOW


def coverage(x, y):
    """How much of pixel (x, y) lies outside the hole, 0 to 1, from its centre's distance."""
    d = math.hypot(x + 0.5 - HOLE[0], y + 0.5 - HOLE[1]) - HOLE[2]
    return min(1.0, max(0.0, d + 0.5))


def in_hole(x, y):
    return coverage(x, y) < 0.5


def png(path):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = bytearray()
    for y in range(HEIGHT):
        rows.append(0)  # no filter
        for x in range(WIDTH):
            rows += bytes(colour(x, y)) + bytes([round(255 * coverage(x, y))])
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                chunk(b"IEND", b""))


def gif(path):
    palette = [WHITE, RED, GREEN, BLUE, YELLOW] + [(k * 17,) * 3 for k in range(16)]
    transparent = len(palette)
    palette.append((255, 255, 255))
    palette += [(0, 0, 0)] * (64 - len(palette))
    index = {c: i for i, c in enumerate(palette[:transparent])}
    pixels = [transparent if in_hole(x, y) else index[colour(x, y)] for y in range(HEIGHT) for x in range(WIDTH)]

    # LZW with 6-bit literals in 7-bit codes. A clear code every 50 literals keeps the table
    # from growing to where the code size would change, so no string codes are ever needed.
    clear, end, size = 64, 65, 7
    codes = []
    for i, p in enumerate(pixels):
        if i % 50 == 0:
            codes.append(clear)
        codes.append(p)
    codes.append(end)
    bits, count, data = 0, 0, bytearray()
    for code in codes:
        bits |= code << count
        count += size
        while count >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        data.append(bits & 0xFF)
    blocks = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255)) + b"\0"

    out = b"GIF89a" + struct.pack("<HHBBB", WIDTH, HEIGHT, 0xF5, 0, 0)  # 64-colour global table
    out += b"".join(bytes(c) for c in palette)
    out += b"\x21\xF9\x04\x01\x00\x00" + bytes([transparent]) + b"\x00"  # graphic control: transparency
    out += b"\x2C" + struct.pack("<HHHHB", 0, 0, WIDTH, HEIGHT, 0) + bytes([6]) + blocks + b"\x3B"
    with open(path, "wb") as f:
        f.write(out)


def bmp(path):
    stride = (WIDTH * 3 + 3) // 4 * 4
    rows = bytearray()
    for y in reversed(range(HEIGHT)):  # bottom-up
        row = bytearray()
        for x in range(WIDTH):
            r, g, b = WHITE if in_hole(x, y) else colour(x, y)
            row += bytes([b, g, r])
        rows += row + bytes(stride - len(row))
    header = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(rows), 3780, 3780, 0, 0)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(rows), 0, 0, 14 + len(header)) + header + rows)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "assets"
    png(os.path.join(folder, "quadrants.png"))
    gif(os.path.join(folder, "quadrants.gif"))
    bmp(os.path.join(folder, "quadrants.bmp"))


if __name__ == "__main__":
    main()
