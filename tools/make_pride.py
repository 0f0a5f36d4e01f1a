#!/usr/bin/env python3
"""Draws the sample image "Pride200.jpg" of Fillswatch's texture scenes.

Six horizontal rainbow stripes with a chevron of five bands coming in from the left edge and
pointing right, 200 by 120 pixels. The chevron makes the picture plainly asymmetric left to right,
so a mirrored copy of it is obvious at a glance.

    python3 tools/make_pride.py assets/Pride200.jpg

writes a PPM next to the target and converts it with ImageMagick's `convert`.
"""
import os
import subprocess
import sys

WIDTH, HEIGHT = 200, 120
STRIPES = [(228, 3, 3), (255, 140, 0), (255, 237, 0), (0, 128, 38), (36, 64, 142), (115, 41, 130)]
# The chevron's bands from its outer edge (beside the stripes) inwards; the last fills the rest.
CHEVRON = [(0, 0, 0), (97, 57, 21), (91, 206, 250), (245, 169, 184), (255, 255, 255)]
BAND = 9     # width of each chevron band, measured along x
TIP = 70     # x of the chevron's tip on the middle row


def colour(x, y):
    # Distance to the left of the chevron's outer edge, which runs from (0, 0) to the tip and
    # back to (0, HEIGHT).
    edge = TIP - abs(y - HEIGHT / 2) * TIP / (HEIGHT / 2)
    inside = edge - x
    if inside >= 0:
        return CHEVRON[min(int(inside // BAND), len(CHEVRON) - 1)]
    return STRIPES[min(y * len(STRIPES) // HEIGHT, len(STRIPES) - 1)]


def main():
    target = sys.argv[1] if len(sys.argv) > 1 else "assets/Pride200.jpg"
    ppm = os.path.splitext(target)[0] + ".ppm"
    with open(ppm, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (WIDTH, HEIGHT))
        f.write(bytes(c for y in range(HEIGHT) for x in range(WIDTH) for c in colour(x, y)))
    subprocess.run(["convert", ppm, "-quality", "92", "-sampling-factor", "1x1", target], check=True)
    os.remove(ppm)


if __name__ == "__main__":
    main()
