#!/usr/bin/env python3
"""Draws the interface's own pictures as flat SVG: shapes the screens tint or frame.

Run from anywhere: python3 content/art/draw_interface.py. It rewrites only the files it names
under content/Resources/Art/, with the same small set of SVG shapes as draw.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw import circle, svg, write  # noqa: E402


def disc():
    # White, so an image's colour tints it: the route's marker and other round marks.
    write("Icons/disc.svg", svg(128, 128, circle(64, 64, 64, "#ffffff")))


def main():
    disc()


if __name__ == "__main__":
    main()
