#!/usr/bin/env python3
"""Draws the interface's own pictures as flat SVG: the key art of the splash and the main menu,
and shapes the screens tint (the round marks).

Run from anywhere: python3 content/art/draw_interface.py. It rewrites only the files it names
under content/Resources/Art/, with the same small set of SVG shapes as draw.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw import (INK, LAMP, NIGHT, RIVER, STONE_DARK, W, circle, clock,  # noqa: E402
                  ellipse, path, poly, rect, svg, tram, window_lights, write)

KEY_H = 1000  # the key art fills the top of the portrait canvas


def disc():
    # White, so an image's colour tints it: the route's marker and other round marks.
    write("Icons/disc.svg", svg(128, 128, circle(64, 64, 64, "#ffffff")))


def house(x, y, w, h, roof, wall, lit):
    out = rect(x, y, w, h, wall)
    out += poly([(x - 12, y), (x + w / 2, y - h * 0.35), (x + w + 12, y)], roof)
    cols = max(1, int((w - 30) / 52))
    rows = max(1, int((h - 40) / 70))
    out += window_lights(x + 22, y + 26, cols, rows, 30, 40, 22, lit, "#2d3354")
    return out


def key_art():
    """Listvensk at dusk: the station's clock tower at a quarter to five, the roofs with their lit
    windows, the river, and Lastochka crossing the old bridge."""
    # the dusk sky in flat bands, night above, the last light low over the roofs
    b = ""
    bands = ["#2a2f57", "#3b3a66", "#5a4870", "#7f5a72", "#a66f70", "#c98a6b"]
    for i, colour in enumerate(bands):
        b += rect(0, i * 120, W, KEY_H - i * 120, colour)
    b += circle(820, 190, 70, "#f6e7c8", 'opacity="0.9"') + circle(850, 170, 62, "#3a3f6b", 'opacity="0.35"')
    for sx, sy in ((120, 120), (260, 70), (430, 160), (640, 90), (960, 300), (60, 320)):
        b += circle(sx, sy, 4, LAMP, 'opacity="0.8"')
    # the far hills and the roofs
    b += path(f"M0 560 Q270 470 540 540 Q810 610 {W} 500 L{W} 700 L0 700 Z", "#3b3f66")
    b += house(30, 560, 170, 180, "#5a3a4a", "#4a4f78", LAMP)
    b += house(230, 520, 150, 220, "#6b4048", "#565b86", LAMP)
    b += house(700, 540, 180, 200, "#5a3a4a", "#4d5280", LAMP)
    b += house(900, 580, 170, 160, "#6b4048", "#565b86", LAMP)
    # the station's tower in the middle, its clock stopped at a quarter to five
    b += rect(440, 300, 200, 440, "#7d6a78") + poly([(420, 300), (540, 170), (660, 300)], "#5a3a4a")
    b += clock(540, 400, 70)
    b += rect(470, 560, 140, 180, "#6a5866") + rect(510, 620, 60, 120, LAMP, 'opacity="0.85"')
    # the river and the bridge
    b += rect(0, 740, W, KEY_H - 740, RIVER)
    for y in (790, 850, 920):
        b += rect(80 + (y % 3) * 120, y, 260, 6, "#8fb4c9", 'opacity="0.5"')
        b += rect(620 - (y % 2) * 90, y + 20, 220, 6, "#8fb4c9", 'opacity="0.5"')
    b += rect(0, 690, W, 34, STONE_DARK)
    for x in range(40, W, 200):
        b += path(f"M{x} 724 Q{x + 80} 800 {x + 160} 724 Z", "#2c3f57")
    b += tram(580, 500, 420, 190, lit=True)
    # lamps along the bridge
    for x in (70, 400):
        b += rect(x, 560, 12, 130, INK) + ellipse(x + 6, 560, 30, 14, INK) + circle(x + 6, 576, 14, LAMP)
    # the lower edge steps down into the menu's colour
    for i, opacity in enumerate((0.35, 0.7, 1.0)):
        b += rect(0, KEY_H - 120 + i * 40, W, 40, NIGHT, f'opacity="{opacity}"')
    return svg(W, KEY_H, b)


def phone_frame():
    # The phone's body with rounded corners, white to be tinted, at the phone's proportions.
    write("Icons/phone_frame.svg", svg(780, 1520, rect(0, 0, 780, 1520, "#ffffff", 'rx="96"')))


def lock():
    # A padlock, white to be tinted: the mark of a chapter not yet open.
    body = path("M34 60 L34 40 Q34 10 64 10 Q94 10 94 40 L94 60", stroke="#ffffff", width=14)
    write("Icons/lock.svg", svg(128, 128, body + rect(18, 56, 92, 66, "#ffffff", 'rx="14"')))


def main():
    disc()
    lock()
    phone_frame()
    write("KeyArt/key_art.svg", key_art())


if __name__ == "__main__":
    main()
