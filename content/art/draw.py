#!/usr/bin/env python3
"""Draws every picture of the demo campaign as flat SVG.

Run from anywhere: python3 content/art/draw.py. It rewrites content/Resources/Art/.
Only shapes the small SVG renderer of the game understands are used: rect, circle, ellipse,
polygon, path, line, linear gradients, opacity and transforms; no text, filters or clipping.

Conventions:
- backgrounds, cutscenes, endings: 1080 x 1920, the reference canvas of the game;
- characters: a 700 x 1300 half-body canvas whose bottom centre stands on the stage slot;
  every face of a character is drawn on the same canvas, so it lies over the body as it is.
"""
import math
import os
import xml.etree.ElementTree as ElementTree

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources", "Art")

W, H = 1080, 1920
CW, CH = 700, 1300


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}</svg>\n')


def write(rel, text):
    # a slip in an attribute (a stray quote) must stop here, not reach the game's parser
    ElementTree.fromstring(text)
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def grad(gid, top, bottom):
    return (f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient></defs>\n')


def rect(x, y, w, h, fill, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}" {extra}/>\n'


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {extra}/>\n'


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" {extra}/>\n'


def poly(points, fill, extra=""):
    pts = " ".join(f"{x},{y}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}" {extra}/>\n'


def path(d, fill="none", stroke=None, width=0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{s} {extra}/>\n'


def line(x1, y1, x2, y2, stroke, width, extra=""):
    return (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{stroke}" '
            f'stroke-width="{width}" stroke-linecap="round" {extra}/>\n')


# ---------------------------------------------------------------- palette
INK = "#2b2d42"
NIGHT = "#1d2340"
RIVER = "#3f6e8c"
RIVER_LIGHT = "#6fa3bf"
STONE = "#9a8f85"
STONE_DARK = "#6e655e"
WARM = "#f2c27b"
LAMP = "#ffe3a3"
BLUE_CUP = "#3d6fb6"
BRICK = "#b0624a"
CREAM = "#f3e9d8"
TEAL = "#2f6f6a"
OLIVE = "#6b7445"

# ---------------------------------------------------------------- characters
HEAD_X, HEAD_Y = 350, 390


def body(skin, hair_back, hair_front, clothes):
    out = ""
    out += hair_back
    # neck and shoulders
    out += rect(310, 500, 80, 110, skin)
    out += clothes
    # head
    out += ellipse(HEAD_X, HEAD_Y, 118, 142, skin)
    out += ellipse(HEAD_X - 118, HEAD_Y + 15, 18, 30, skin)
    out += ellipse(HEAD_X + 118, HEAD_Y + 15, 18, 30, skin)
    out += hair_front
    # nose is part of the body so that every face keeps it
    out += path(f"M{HEAD_X} {HEAD_Y + 10} q-10 40 4 48", stroke="#b07a62", width=6)
    return out


def torso(colour, shade, neckline=""):
    t = path("M120 1300 L140 760 Q150 640 260 600 L350 640 L440 600 Q550 640 560 760 L580 1300 Z", colour)
    # both arms hang along the body, a shade darker, with a crease where they meet it
    t += path("M120 1300 L138 770 Q146 655 246 606 L262 632 Q204 700 198 1300 Z", shade)
    t += path("M580 1300 L562 770 Q554 655 454 606 L438 632 Q496 700 502 1300 Z", shade)
    t += path("M204 760 L200 1300", stroke=shade, width=10, extra='opacity="0.6"')
    t += path("M496 760 L500 1300", stroke=shade, width=10, extra='opacity="0.6"')
    return t + neckline


def face(eye_colour, emotion, blush="#e8877a", brow="#3a2a22"):
    x, y = HEAD_X, HEAD_Y
    lx, rx, ey = x - 48, x + 48, y - 5
    out = ""
    if emotion == "neutral":
        out += ellipse(lx, ey, 12, 16, eye_colour) + ellipse(rx, ey, 12, 16, eye_colour)
        out += line(lx - 22, ey - 38, lx + 18, ey - 40, brow, 8) + line(rx - 18, ey - 40, rx + 22, ey - 38, brow, 8)
        out += path(f"M{x - 26} {y + 78} Q{x} {y + 86} {x + 26} {y + 78}", stroke="#8a3b3b", width=7)
    elif emotion == "smile":
        out += path(f"M{lx - 16} {ey + 4} Q{lx} {ey - 14} {lx + 16} {ey + 4}", stroke=eye_colour, width=8)
        out += path(f"M{rx - 16} {ey + 4} Q{rx} {ey - 14} {rx + 16} {ey + 4}", stroke=eye_colour, width=8)
        out += line(lx - 22, ey - 42, lx + 18, ey - 46, brow, 8) + line(rx - 18, ey - 46, rx + 22, ey - 42, brow, 8)
        out += path(f"M{x - 40} {y + 70} Q{x} {y + 104} {x + 40} {y + 70}", stroke="#8a3b3b", width=8)
        out += ellipse(lx - 20, y + 45, 22, 12, blush, 'opacity="0.45"') + ellipse(rx + 20, y + 45, 22, 12, blush, 'opacity="0.45"')
    elif emotion == "laugh":
        out += path(f"M{lx - 16} {ey} Q{lx} {ey - 18} {lx + 16} {ey}", stroke=eye_colour, width=9)
        out += path(f"M{rx - 16} {ey} Q{rx} {ey - 18} {rx + 16} {ey}", stroke=eye_colour, width=9)
        out += line(lx - 22, ey - 48, lx + 18, ey - 52, brow, 8) + line(rx - 18, ey - 52, rx + 22, ey - 48, brow, 8)
        out += path(f"M{x - 46} {y + 64} Q{x} {y + 128} {x + 46} {y + 64} Z", fill="#7a2d35")
        out += path(f"M{x - 26} {y + 92} Q{x} {y + 112} {x + 26} {y + 92} Q{x} {y + 102} {x - 26} {y + 92} Z", fill="#e07b86")
        out += ellipse(lx - 20, y + 45, 24, 13, blush, 'opacity="0.55"') + ellipse(rx + 20, y + 45, 24, 13, blush, 'opacity="0.55"')
    elif emotion == "sad":
        out += ellipse(lx, ey + 4, 11, 13, eye_colour) + ellipse(rx, ey + 4, 11, 13, eye_colour)
        out += line(lx - 22, ey - 30, lx + 18, ey - 44, brow, 8) + line(rx - 18, ey - 44, rx + 22, ey - 30, brow, 8)
        out += path(f"M{x - 28} {y + 88} Q{x} {y + 68} {x + 28} {y + 88}", stroke="#8a3b3b", width=7)
    elif emotion == "surprised":
        out += ellipse(lx, ey, 15, 20, eye_colour) + ellipse(rx, ey, 15, 20, eye_colour)
        out += circle(lx + 4, ey - 6, 4, "#ffffff") + circle(rx + 4, ey - 6, 4, "#ffffff")
        out += path(f"M{lx - 22} {ey - 50} Q{lx} {ey - 64} {lx + 18} {ey - 52}", stroke=brow, width=8)
        out += path(f"M{rx - 18} {ey - 52} Q{rx} {ey - 64} {rx + 22} {ey - 50}", stroke=brow, width=8)
        out += ellipse(x, y + 84, 16, 20, "#7a2d35")
    elif emotion == "angry":
        out += ellipse(lx, ey + 2, 12, 12, eye_colour) + ellipse(rx, ey + 2, 12, 12, eye_colour)
        out += line(lx - 22, ey - 44, lx + 18, ey - 28, brow, 9) + line(rx - 18, ey - 28, rx + 22, ey - 44, brow, 9)
        out += path(f"M{x - 28} {y + 86} L{x + 28} {y + 82}", stroke="#8a3b3b", width=8)
    return out


EMOTIONS = ["neutral", "smile", "laugh", "sad", "surprised", "angry"]


def mirela():
    skin = "#f4d3bd"
    hair = "#5a3426"
    back = path("M220 330 Q200 600 250 640 L450 640 Q500 600 480 330 Z", hair)
    front = path("M228 380 Q220 230 350 226 Q480 230 474 380 Q450 300 380 296 Q330 330 240 330 Z", hair)
    front += path("M232 330 Q238 470 222 560 L250 560 Q256 450 262 350 Z", hair)
    front += path("M468 330 Q462 470 478 560 L450 560 Q444 450 438 350 Z", hair)
    outfits = {
        # arrival: mustard raincoat over a white tee, green scarf
        "casual": torso("#d9a441", "#bb8a30") + poly([(300, 610), (350, 700), (400, 610)], "#f5f1e8")
        + path("M270 600 Q350 660 430 600 L440 640 Q350 700 260 640 Z", "#4f7a5a")
        + rect(390, 640, 36, 240, "#4f7a5a") + circle(300, 900, 9, "#8b6a26") + circle(300, 1020, 9, "#8b6a26"),
        # grandmother's blue dress with a white collar
        "vipoutfit": torso("#2f5fa8", "#244c88")
        + path("M280 600 Q350 690 420 600 L440 622 Q396 700 350 706 Q304 700 260 622 Z", "#fbfbf7")
        + circle(350, 760, 10, "#fbfbf7") + circle(350, 840, 10, "#fbfbf7"),
        # her own clothes: striped sweater under a denim jacket
        "notvipoutfit": torso("#c9c2d8", "#b2abc4")
        + "".join(rect(190, y, 320, 16, "#7b6fa3") for y in range(700, 1300, 60))
        + path("M120 1300 L140 760 Q150 640 260 600 L290 640 L250 1300 Z", "#4a6c93")
        + path("M580 1300 L560 760 Q550 640 440 600 L410 640 L450 1300 Z", "#4a6c93"),
    }
    return skin, back, front, outfits, "#3b2418"


def taya():
    skin = "#f7dcc6"
    hair = "#c4562e"
    back = circle(350, 228, 70, hair) + path("M232 360 Q240 260 350 250 Q460 260 468 360 Z", hair)
    front = path("M232 372 Q236 262 350 250 Q464 262 468 372 Q430 300 350 300 Q270 300 232 372 Z", hair)
    front += circle(236, 360, 26, hair) + circle(464, 360, 26, hair)
    freckles = "".join(circle(x, y, 4, "#c98a62") for x, y in
                       [(290, 425), (305, 438), (318, 424), (382, 424), (395, 438), (410, 425)])
    outfits = {
        # barista: white shirt, teal apron
        "apron": torso("#f4f1ec", "#ddd8d0") + path("M220 760 L480 760 L500 1300 L200 1300 Z", TEAL)
        + line(240, 760, 290, 610, TEAL, 14) + line(460, 760, 410, 610, TEAL, 14)
        + rect(300, 900, 100, 70, "#275c58"),
        # evening: burgundy coat open over a dark dress
        "evening": torso("#7e2c3a", "#66222f") + path("M280 620 L350 720 L420 620 L430 1300 L270 1300 Z", "#2e2a3a")
        + path("M260 600 L300 640 L280 760 L240 700 Z", "#93394a") + path("M440 600 L400 640 L420 760 L460 700 Z", "#93394a"),
    }
    return skin, back, front + freckles, outfits, "#3d6b3a"


def leva():
    skin = "#e9c1a0"
    hair = "#2f2a28"
    back = path("M226 360 Q210 230 300 205 Q360 170 420 210 Q490 230 476 360 Z", hair)
    front = path("M230 360 Q220 250 290 220 L300 260 Q330 210 360 250 Q390 205 420 252 L440 224 Q486 262 472 360 "
                 "Q440 290 350 286 Q262 290 230 360 Z", hair)
    beard = path("M262 470 Q350 560 438 470 Q430 530 350 540 Q270 530 262 470 Z", "#3b302b")
    strap = line(250, 620, 460, 1040, "#3a3230", 16) + rect(400, 1000, 120, 80, "#2a2a2a", 'rx="12"') \
        + circle(460, 1040, 28, "#555b66") + circle(460, 1040, 16, "#1b1e24")
    outfits = {
        "jacket": torso(OLIVE, "#5a6238") + poly([(300, 610), (350, 690), (400, 610)], "#d9d2c3")
        + rect(180, 860, 90, 70, "#5a6238") + rect(430, 860, 90, 70, "#5a6238") + strap,
        "sweater": torso("#8c8f96", "#777a81") + path("M290 605 Q350 650 410 605 L416 630 Q350 680 284 630 Z", "#9da0a7")
        + "".join(path(f"M{x} 700 L{x} 1300", stroke="#7f828a", width=6) for x in range(200, 520, 40)) + strap,
    }
    return skin, back, front + beard, outfits, "#4a3a2a"


PYOTR_BROW = "#9c9a96"


def pyotr():
    # The old driver of route 4: grey at the temples, a grey moustache and the cap he never takes off.
    skin = "#eec3a6"
    grey = "#b9b6b0"
    back = path("M236 420 Q226 330 262 300 L438 300 Q474 330 464 420 Z", grey)
    front = path("M234 430 Q232 360 256 330 L272 400 Z", grey) + path("M466 430 Q468 360 444 330 L428 400 Z", grey)
    cap = path("M222 300 Q230 214 350 206 Q470 214 478 300 Z", "#263a5c")
    cap += path("M214 300 L486 300 Q500 330 476 338 L224 338 Q200 330 214 300 Z", "#1b2a44")
    cap += ellipse(350, 262, 26, 18, "#d2a94a") + path("M230 300 L470 300", stroke="#d2a94a", width=6)
    moustache = path("M296 462 Q350 430 404 462 Q380 478 350 468 Q320 478 296 462 Z", grey)
    cheeks = path(f"M250 420 q6 18 0 30 M450 420 q-6 18 0 30", stroke="#c98e74", width=5)
    outfits = {
        # the parade uniform: navy jacket, brass buttons, the route badge
        "uniform": torso("#2c3f66", "#22324f") + poly([(300, 610), (350, 690), (400, 610)], "#eef0f2")
        + path("M336 640 L364 640 L360 760 L340 760 Z", "#7e2c3a")
        + "".join(circle(392, y, 10, "#d2a94a") for y in (780, 880, 980, 1080))
        + rect(200, 780, 90, 60, "#d2a94a", 'rx="10"') + circle(245, 810, 18, "#2c3f66"),
        # the everyday coat with a checked scarf
        "coat": torso("#7a5b45", "#654a38") + path("M262 600 Q350 670 438 600 L446 650 Q350 720 254 650 Z", "#b0624a")
        + "".join(line(x, 620, x, 690, "#8a3e2c", 6) for x in (290, 330, 370, 410))
        + line(350, 700, 350, 1300, "#5a4230", 6) + circle(380, 820, 9, "#3a2a20") + circle(380, 940, 9, "#3a2a20"),
    }
    return skin, back, front + cap + moustache + cheeks, outfits, "#4a5a6a"


def vera():
    # The editor of «Dorogi» in the capital: a dark bob and round glasses she never takes off.
    skin = "#f1cdb4"
    hair = "#1f1d26"
    back = path("M222 340 Q210 560 250 580 L450 580 Q490 560 478 340 Z", hair)
    front = path("M228 390 Q222 236 350 228 Q478 236 472 390 Q420 300 330 306 Q270 320 232 392 Z", hair)
    # the rims stay clear of every face's eyes and brows, so they belong to the body
    front += circle(302, 385, 34, "none", 'stroke="#3a3a44" stroke-width="7"') + circle(398, 385, 34, "none", 'stroke="#3a3a44" stroke-width="7"')
    front += line(336, 385, 364, 385, "#3a3a44", 6)
    outfits = {
        # the office: lilac blouse with a plum tie at the collar
        "blouse": torso("#e9e4f0", "#d6d0df") + path("M300 606 L350 680 L400 606", stroke="#6b5b95", width=10)
        + path("M338 676 L362 676 L370 780 L350 800 L330 780 Z", "#6b5b95"),
        # going home: a long camel coat, belted, over the same collar
        "coat": torso("#b88b5a", "#9d7447") + poly([(300, 606), (350, 680), (400, 606)], "#e9e4f0")
        + path("M262 600 L330 700 L300 1300 L250 1300 Z", "#a57c4e") + path("M438 600 L370 700 L400 1300 L450 1300 Z", "#a57c4e")
        + rect(150, 960, 400, 34, "#8a6339") + rect(330, 952, 40, 50, "#d2a94a", 'rx="6"'),
    }
    return skin, back, front, outfits, "#2e3a48"


STAGE_CHARACTERS = (("mirela", mirela), ("taya", taya), ("leva", leva), ("pyotr", pyotr), ("vera", vera))
BROWS = {"pyotr": PYOTR_BROW}


def characters():
    for tag, maker in STAGE_CHARACTERS:
        skin, back, front, outfits, eyes = maker()
        for outfit, clothes in outfits.items():
            write(f"Characters/{tag}/body_{outfit}.svg", svg(CW, CH, body(skin, back, front, clothes)))
        for emotion in EMOTIONS:
            write(f"Characters/{tag}/face_{emotion}.svg", svg(CW, CH, face(eyes, emotion, brow=BROWS.get(tag, "#3a2a22"))))


# ---------------------------------------------------------------- backgrounds
def window_lights(x0, y0, cols, rows, w, h, gap, lit, dark):
    out = ""
    for r in range(rows):
        for c in range(cols):
            colour = lit if (r * 7 + c * 3) % 5 in (0, 2) else dark
            out += rect(x0 + c * (w + gap), y0 + r * (h + gap), w, h, colour)
    return out


def clock(cx, cy, r, face_fill="#f6f0e0"):
    out = circle(cx, cy, r + 14, STONE_DARK) + circle(cx, cy, r, face_fill)
    for i in range(12):
        a = math.radians(i * 30)
        out += circle(cx + math.sin(a) * (r - 18), cy - math.cos(a) * (r - 18), 5, INK)
    # quarter to five, as the clocks of this city always show: the long minute hand on the nine,
    # the short hour hand three quarters of the way from the four to the five
    minute, hour = math.radians(45 * 6), math.radians(4.75 * 30)
    out += line(cx, cy, cx + math.sin(minute) * r * 0.78, cy - math.cos(minute) * r * 0.78, INK, 9)
    out += line(cx, cy, cx + math.sin(hour) * r * 0.48, cy - math.cos(hour) * r * 0.48, INK, 15)
    return out + circle(cx, cy, 10, INK)


def bg_station():
    b = grad("sky", "#f6d5b8", "#d9e3ea") + rect(0, 0, W, H, "url(#sky)")
    b += rect(0, 300, W, 900, "#c7b7a3")
    b += path("M80 1200 L80 520 Q540 260 1000 520 L1000 1200 Z", "#b7a48e")
    b += path("M160 1200 L160 600 Q540 380 920 600 L920 1200 Z", "#e9e2d6")
    b += clock(540, 560, 110)
    for x in range(200, 900, 140):
        b += rect(x, 760, 90, 300, "#9fb8c7")
    b += rect(0, 1200, W, 40, "#6e655e") + rect(0, 1240, W, 680, "#a79c90")
    b += rect(0, 1240, W, 18, "#f1d36b")
    # the train on the left
    b += path("M-20 820 L420 820 Q470 820 470 880 L470 1230 L-20 1230 Z", "#2f5f57")
    b += window_lights(20, 880, 3, 1, 100, 120, 30, "#f7e6b8", "#f7e6b8")
    b += rect(-20, 1120, 490, 30, "#c9a44c")
    # lamps and a bench
    for x in (720, 980):
        b += rect(x, 700, 14, 560, INK) + ellipse(x + 7, 700, 40, 20, INK) + circle(x + 7, 722, 18, LAMP)
    b += rect(600, 1420, 360, 30, "#7a5a3a") + rect(600, 1360, 360, 24, "#7a5a3a")
    b += rect(620, 1450, 16, 70, INK) + rect(924, 1450, 16, 70, INK)
    # chestnut seller's cart
    b += rect(80, 1380, 240, 150, "#b0624a") + ellipse(200, 1380, 150, 40, "#e8d9b8") + circle(120, 1540, 30, INK) + circle(280, 1540, 30, INK)
    return svg(W, H, b)


def bg_cafe():
    b = rect(0, 0, W, H, "#e8d4bc")
    b += path("M0 0 L1080 0 L1080 420 Q540 120 0 420 Z", "#c9a987")
    b += rect(0, 1300, W, 620, "#8a5a3c") + "".join(rect(0, y, W, 6, "#7a4d33") for y in range(1360, 1920, 90))
    # arched window onto the embankment
    b += path("M140 1100 L140 560 Q380 340 620 560 L620 1100 Z", "#d9ecf2")
    b += rect(140, 860, 480, 240, RIVER_LIGHT) + path("M140 860 Q380 820 620 860 L620 900 Q380 860 140 900 Z", "#8fbdd3")
    b += path("M140 1100 L140 560 Q380 340 620 560 L620 1100", stroke="#6b4a33", width=24)
    b += line(380, 420, 380, 1100, "#6b4a33", 14) + line(140, 800, 620, 800, "#6b4a33", 14)
    # shelves with blue cups
    for y in (520, 720):
        b += rect(700, y, 320, 20, "#6b4a33")
        for x in range(720, 1000, 70):
            b += path(f"M{x} {y - 60} L{x + 44} {y - 60} L{x + 38} {y} L{x + 6} {y} Z", BLUE_CUP)
            b += path(f"M{x + 44} {y - 48} q22 4 0 28", stroke=BLUE_CUP, width=8)
    # brass bell and a lamp
    b += line(900, 0, 900, 180, "#6b4a33", 6) + path("M870 240 Q900 160 930 240 Z", "#c9973f") + circle(900, 246, 10, "#8b6a26")
    b += line(300, 0, 300, 240, INK, 6) + path("M250 300 Q300 220 350 300 Z", TEAL) + circle(300, 304, 20, LAMP)
    # counter
    b += rect(0, 1180, W, 140, "#5c3d2a") + rect(0, 1160, W, 30, "#c98f5e")
    b += rect(760, 1040, 180, 120, "#9aa3a8") + rect(780, 1000, 140, 40, "#6e777c") + rect(800, 1100, 30, 60, INK)
    b += path("M120 1160 L170 1090 L210 1090 L260 1160 Z", BLUE_CUP)
    return svg(W, H, b)


def bg_stairwell():
    b = rect(0, 0, W, H, "#6f7d7a") + rect(0, 0, W, 900, "#82918d")
    b += rect(0, 880, W, 20, "#5c6a66")
    # tall window with evening light
    b += rect(620, 240, 300, 620, "#f3c98b") + rect(620, 240, 300, 620, "none", 'stroke="#3e4a47" stroke-width="22"')
    b += line(770, 240, 770, 860, "#3e4a47", 14) + line(620, 520, 920, 520, "#3e4a47", 14)
    b += poly([(620, 860), (920, 860), (1080, 1500), (400, 1500)], "#f3c98b", 'opacity="0.25"')
    # stairs going up to the left
    for i in range(10):
        x = 80 + i * 56
        y = 1800 - i * 90
        b += rect(0, y, x + 260, 90, "#8c6a52") + rect(0, y, x + 260, 14, "#a9856a")
    # the banister
    b += path("M340 1780 L900 880", stroke="#3b2a20", width=22)
    for i in range(0, 10):
        x = 360 + i * 56
        b += line(x, 1770 - i * 90, x, 1660 - i * 90, "#3b2a20", 8)
    # the lamp that does not work
    b += line(300, 0, 300, 160, INK, 6) + circle(300, 190, 34, "#b9c0c2") + circle(300, 190, 34, "none", 'stroke="#555" stroke-width="6"')
    # door of flat 42
    b += rect(60, 420, 260, 460, "#5a3b2b") + rect(80, 440, 220, 420, "#6b4734") + circle(280, 660, 12, "#c9973f")
    b += rect(150, 480, 80, 40, "#c9973f")
    # the cardboard boxes
    b += rect(700, 1560, 200, 150, "#c49a6c") + rect(760, 1440, 180, 130, "#b38b60") + rect(560, 1620, 140, 100, "#d0a878")
    return svg(W, H, b)


def bg_flat():
    b = rect(0, 0, W, H, "#d8c7a8") + "".join(rect(x, 0, 40, 1300, "#d0bd9c") for x in range(0, W, 120))
    b += rect(0, 1300, W, 620, "#9a7452") + "".join(rect(0, y, W, 6, "#86623f") for y in range(1340, 1920, 80))
    # window onto the river and the bridge at dusk
    b += grad("dusk", "#f2a673", "#5d6f9e") + rect(90, 300, 560, 760, "url(#dusk)")
    b += rect(90, 820, 560, 240, RIVER)
    b += path("M90 760 Q230 700 370 760 Q510 700 650 760 L650 790 L90 790 Z", "#38416a")
    b += rect(90, 780, 560, 26, "#38416a")
    b += rect(90, 300, 560, 760, "none", 'stroke="#f4efe6" stroke-width="26"') + line(370, 300, 370, 1060, "#f4efe6", 18)
    b += rect(60, 1060, 620, 40, "#f4efe6")
    # geraniums on the sill
    for x in (170, 320, 500):
        b += path(f"M{x - 36} 1060 L{x + 36} 1060 L{x + 26} 990 L{x - 26} 990 Z", BRICK)
        b += circle(x - 18, 960, 24, "#6d7b4f") + circle(x + 16, 952, 26, "#7d8a5c") + circle(x, 930, 16, "#c75a5a")
    # wardrobe and cuckoo clock
    b += rect(740, 380, 300, 920, "#7a5233") + rect(760, 400, 125, 880, "#8c5f3d") + rect(895, 400, 125, 880, "#8c5f3d")
    b += circle(870, 840, 10, "#c9973f") + circle(910, 840, 10, "#c9973f")
    b += poly([(560, 140), (640, 80), (720, 140)], "#6b4a33") + rect(580, 140, 120, 130, "#7a5233") + circle(640, 200, 38, "#f6f0e0")
    b += line(640, 200, 640, 176, INK, 6) + line(640, 200, 622, 204, INK, 6) + line(620, 270, 620, 360, "#c9973f", 4) + line(660, 270, 660, 330, "#c9973f", 4)
    # the old armchair
    b += rect(120, 1380, 380, 260, "#4f6d7a", 'rx="50"') + rect(90, 1440, 90, 260, "#456270", 'rx="30"') + rect(440, 1440, 90, 260, "#456270", 'rx="30"')
    return svg(W, H, b)


def bg_bridge():
    b = rect(0, 0, W, H, "#2c2f45")
    b += grad("glow", "#f6d49a", "#b98a58") + rect(0, 250, W, 1150, "url(#glow)")
    # cast-iron arches of the covered gallery
    for x in (-120, 300, 720):
        b += path(f"M{x} 1400 L{x} 600 Q{x + 210} 300 {x + 420} 600 L{x + 420} 1400", stroke="#3a3d52", width=40)
        b += line(x + 210, 380, x + 210, 250, "#3a3d52", 20)
    b += rect(0, 230, W, 40, "#3a3d52")
    # Lyova's photographs on the walls, the faces the chapter's players stop at
    frames = [(60, 760, 200, 260), (330, 700, 200, 300), (590, 680, 260, 340), (900, 760, 160, 220)]
    for (x, y, w, h), (tint, sitter) in zip(frames, gallery_faces()):
        b += rect(x - 12, y - 12, w + 24, h + 24, "#1f2030") + rect(x, y, w, h, tint)
        b += framed(x, y, w, h, sitter)
    # hanging lights
    for x in range(90, W, 150):
        b += line(x, 270, x, 420, "#1f2030", 4) + circle(x, 440, 20, LAMP) + circle(x, 440, 44, LAMP, 'opacity="0.25"')
    # floor boards and the river below the railing gaps
    b += rect(0, 1400, W, 520, "#5b4634") + "".join(rect(x, 1400, 8, 520, "#4a392a") for x in range(0, W, 110))
    b += rect(0, 1380, W, 30, "#3a3d52")
    return svg(W, H, b)


def bg_embankment():
    b = grad("night", "#1d2340", "#44507a") + rect(0, 0, W, H, "url(#night)")
    b += "".join(circle(x, y, 3, "#f6f0e0") for x, y in [(120, 140), (300, 90), (520, 200), (700, 120), (940, 180), (840, 60), (420, 320)])
    b += circle(860, 280, 60, "#f3e9d0") + circle(884, 262, 56, "#2a3150")
    # the far shore with lit windows and the bridge
    b += rect(0, 760, W, 180, "#2a2f4a") + window_lights(30, 790, 14, 2, 36, 40, 36, LAMP, "#3a4060")
    b += path("M0 940 L0 880 Q270 780 540 880 Q810 780 1080 880 L1080 940 Z", "#1b1f33")
    b += rect(0, 930, W, 600, RIVER) + "".join(
        rect(80 + (i * 173) % 900, 990 + i * 45, 120, 8, RIVER_LIGHT, 'opacity="0.6"') for i in range(12))
    # lantern reflections
    for x in (180, 540, 900):
        b += rect(x - 10, 960, 20, 520, LAMP, 'opacity="0.18"')
    # the parapet and the lanterns on it
    b += rect(0, 1500, W, 90, STONE) + rect(0, 1590, W, 330, "#5e5750")
    for x in (180, 540, 900):
        b += rect(x - 8, 1080, 16, 420, INK) + ellipse(x, 1070, 30, 16, INK) + circle(x, 1092, 22, LAMP)
        b += circle(x, 1092, 60, LAMP, 'opacity="0.2"')
    return svg(W, H, b)


def bg_dawn():
    b = grad("dawn", "#f7b39a", "#fbe4b8") + rect(0, 0, W, H, "url(#dawn)")
    b += circle(540, 900, 170, "#fff1c9") + circle(540, 900, 260, "#fff1c9", 'opacity="0.35"')
    b += rect(0, 900, W, 1020, "#9cc1cf") + "".join(
        rect(320 + (i * 61) % 420, 940 + i * 38, 180 - i * 6, 10, "#fff1c9", 'opacity="0.7"') for i in range(14))
    # silhouette of the city with the tower and the bridge
    b += path("M0 900 L0 700 L80 700 L80 640 L160 640 L160 720 L240 720 L240 600 L270 560 L300 600 L300 720 "
              "L380 720 L380 680 L440 680 L440 900 Z", "#b27a7a")
    b += path("M640 900 L640 690 L720 690 L720 620 L800 620 L800 700 L880 700 L880 650 L960 650 L960 720 L1080 720 L1080 900 Z", "#b27a7a")
    b += path("M0 905 Q270 820 540 905 Q810 820 1080 905", stroke="#8f5f66", width=18)
    b += "".join(line(x, 860 - abs(540 - x) * 0.0, x, 905, "#8f5f66", 6) for x in range(60, W, 120))
    return svg(W, H, b)


# ---------------------------------------------------------------- cutscene, ending, previews
def cut_night_tram(offset=0):
    b = grad("ns", "#151a33", "#3a456d") + rect(0, 0, W, H, "url(#ns)")
    b += "".join(circle((i * 397 + i * i * 53) % W, (i * 211 + i * i * 37) % 700, 3, "#f6f0e0") for i in range(24))
    b += rect(0, 1100, W, 820, "#243a52") + "".join(rect((i * 157) % W, 1150 + i * 40, 140, 8, RIVER_LIGHT, 'opacity="0.45"') for i in range(16))
    # the bridge with its arches
    b += rect(0, 940, W, 60, "#2b2d42")
    for x in range(-60, W, 300):
        b += path(f"M{x} 1100 Q{x + 150} 980 {x + 300} 1100", stroke="#2b2d42", width=30)
    b += line(0, 760, W, 760, "#2b2d42", 6)
    # the tram with its warm windows and the trolley spark
    tram = rect(250, 760, 560, 190, "#c44536", 'rx="40"') + rect(250, 900, 560, 30, "#f2c27b")
    tram += window_lights(290, 790, 5, 1, 80, 80, 22, LAMP, LAMP)
    tram += line(530, 760, 600, 640, "#2b2d42", 8)
    tram += circle(600, 640, 16, "#bfe3ff") + circle(600, 640, 40, "#bfe3ff", 'opacity="0.3"')
    tram += circle(330, 950, 26, INK) + circle(730, 950, 26, INK)
    # reflections of the windows in the water
    tram += window_lights(290, 1180, 5, 1, 80, 200, 22, "#f2c27b", "#f2c27b").replace('fill="#f2c27b"', 'fill="#f2c27b" opacity="0.25"')
    b += line(0, 640, W, 640, "#2b2d42", 4)
    b += f'<g transform="translate({offset} 0)">\n{tram}</g>\n'
    return svg(W, H, b)


# The ending's text card covers y 1190 to 1600 and its title band y 60 to 200: what matters in an
# ending picture stands between them.
def bust(skin, back, front, clothes, eyes, emotion="smile", brow="#3a2a22", extra=""):
    """A head and shoulders on the character canvas, cut at y 770 so that a photograph holds it."""
    out = back + rect(310, 500, 80, 110, skin) + clothes
    out += ellipse(HEAD_X, HEAD_Y, 118, 142, skin)
    out += ellipse(HEAD_X - 118, HEAD_Y + 15, 18, 30, skin) + ellipse(HEAD_X + 118, HEAD_Y + 15, 18, 30, skin)
    out += front + path(f"M{HEAD_X} {HEAD_Y + 10} q-10 40 4 48", stroke="#b07a62", width=6)
    return out + face(eyes, emotion, brow=brow) + extra


def shoulders(colour, collar=""):
    return path("M130 770 Q134 650 262 602 L350 640 L438 602 Q566 650 570 770 Z", colour) + collar


def zinaida():
    # The chestnut seller at the station: a red headscarf with white dots over grey hair.
    skin, scarf = "#eec9ae", "#b8433a"
    back = ellipse(350, 420, 156, 186, scarf)
    front = path("M218 392 Q216 222 350 216 Q484 222 482 392 Q432 292 350 292 Q268 292 218 392 Z", scarf)
    front += path("M262 318 Q350 290 438 318 L442 338 Q350 312 258 338 Z", "#cfcac2")
    front += "".join(circle(x, y, 7, "#f6f0e0") for x, y in ((280, 250), (350, 236), (420, 250), (246, 300), (454, 300)))
    front += poly([(350, 560), (300, 610), (330, 620)], scarf) + poly([(350, 560), (400, 610), (370, 620)], scarf)
    return skin, back, front, "#4a3a2a"


def gosha():
    # Taya's student barista: dark curls and the café's teal apron over a yellow shirt.
    skin, hair = "#f0c8a8", "#3a2a1e"
    back = "".join(circle(x, y, 44, hair) for x, y in ((250, 300), (300, 250), (360, 236), (420, 252), (460, 300)))
    front = "".join(circle(x, y, 30, hair) for x, y in ((262, 318), (310, 282), (360, 272), (410, 284), (450, 320)))
    return skin, back, front, "#5a3a22"


def portrait(x, y, tilt, tint, figure, backdrop=""):
    """A photograph on its clothes-peg: the white frame, a backdrop, the person, scaled in."""
    out = rect(x + 6, y + 8, 260, 330, "#3b2a20", 'opacity="0.18"')
    out += rect(x, y, 260, 330, "#fbfbf7") + rect(x + 16, y + 16, 228, 276, tint)
    out += f'<g transform="translate({x + 16} {y + 16}) scale(0.5182) translate(-130 -237)">\n{backdrop}{figure}</g>\n'
    out += rect(x + 118, y - 22, 24, 50, "#c98f5e", 'rx="5"')
    return f'<g transform="rotate({tilt} {x + 130} {y})">\n{out}</g>\n'


def framed(x, y, w, h, sitter):
    """A bust (the character canvas's x 130 to 570, y 170 to 770) standing on the bottom of a frame."""
    scale = min(w / 440, h / 600)
    tx, ty = x + (w - 440 * scale) / 2 - 130 * scale, y + h - 600 * scale - 170 * scale
    return f'<g transform="translate({tx} {ty}) scale({scale})">\n{sitter}</g>\n'


def gallery_faces():
    """The wall of faces on the bridge: the chestnut seller in winter, the boy with his pigeon, the
    girl sheltering her double bass from the rain, Pyotr Ilyich in his cap."""
    z_skin, z_back, z_front, z_eyes = zinaida()
    steam = path("M210 760 q-20 -60 10 -110 M480 760 q-20 -70 10 -130", stroke="#ffffff", width=14, extra='opacity="0.6"')
    chestnuts = bust(z_skin, z_back, z_front, shoulders("#6e4b3a"), z_eyes) + steam
    hair = "#6b4a2a"
    boy = bust("#f3cdb0", ellipse(350, 300, 126, 100, hair),
               path("M236 360 Q240 250 350 244 Q460 250 464 360 Q420 300 350 304 Q280 300 236 360 Z", hair),
               shoulders("#b8433a"), "#4a3a2a")
    boy += ellipse(214, 576, 92, 56, "#8d93a3") + path("M250 560 L330 600 L250 610 Z", "#6f7585")
    boy += circle(146, 528, 38, "#7a8090") + ellipse(176, 562, 26, 16, "#5f8f7a")
    boy += poly([(110, 522), (86, 534), (112, 540)], "#d9a441") + circle(136, 520, 7, INK)
    blonde = "#b8864e"
    bass = path("M470 770 Q430 700 470 640 Q440 580 490 540 L520 300 L540 300 L530 540 Q580 580 550 640 Q590 700 560 770 Z", "#8a4f2a")
    bass += line(515, 560, 515, 760, "#3b2418", 4) + line(530, 300, 530, 170, "#3b2418", 8)
    bassist = bust("#f4d3bd", path("M220 330 Q200 600 250 640 L450 640 Q500 600 480 330 Z", blonde),
                   path("M228 380 Q220 230 350 226 Q480 230 474 380 Q450 300 380 296 Q330 330 240 330 Z", blonde),
                   shoulders("#4f7a5a") + path("M400 640 Q520 640 570 770 L420 770 Z", "#3f6a4a"), "#3d6b3a", "neutral") + bass
    bassist += "".join(line(140 + i * 60, 180 + (i % 3) * 40, 120 + i * 60, 260 + (i % 3) * 40, "#cfe0e6", 4, 'opacity="0.7"') for i in range(8))
    p_skin, p_back, p_front, _, p_eyes = pyotr()
    driver = bust(p_skin, p_back, p_front, shoulders("#7a5b45", path("M262 600 Q350 670 438 600 L446 650 Q350 720 254 650 Z", "#b0624a")),
                  p_eyes, "smile", PYOTR_BROW)
    return [("#c9ccd6", chestnuts), ("#b9c7dc", boy), ("#7d8fa3", bassist), ("#d9c2a2", driver)]


def ending_faces():
    """The wall of the Blue Cup: the faces of Listvensk on strings, the blue cup on the shelf below."""
    b = rect(0, 0, W, H, "#ecdcc4") + "".join(rect(x, 0, 34, 1200, "#e3cfb3") for x in range(30, W, 120))
    b += circle(540, 120, 260, LAMP, 'opacity="0.35"')
    m_skin, m_back, m_front, _, m_eyes = mirela()
    t_skin, t_back, t_front, _, t_eyes = taya()
    l_skin, l_back, l_front, _, l_eyes = leva()
    p_skin, p_back, p_front, _, p_eyes = pyotr()
    z_skin, z_back, z_front, z_eyes = zinaida()
    g_skin, g_back, g_front, g_eyes = gosha()
    plate = (rect(250, 640, 200, 130, CREAM, 'rx="14"') + rect(250, 640, 200, 130, "none", f'stroke="{TRAM_RED}" stroke-width="10" rx="14"')
             + path("M372 660 L306 730 L398 730 M372 660 L372 760", stroke=INK, width=16))
    camera = rect(268, 660, 164, 110, "#2a2a2a", 'rx="14"') + circle(350, 715, 40, "#555b66") + circle(350, 715, 24, "#1b1e24") + rect(282, 648, 40, 20, "#2a2a2a")
    cone = poly([(300, 770), (400, 770), (350, 660)], "#e3c89a") + "".join(circle(x, 670, 18, "#7a4a2a") for x in (326, 350, 374))
    apron = path("M236 700 L464 700 L470 770 L230 770 Z", TEAL) + line(256, 700, 292, 612, TEAL, 14) + line(444, 700, 408, 612, TEAL, 14)
    faces = [
        # (tint, backdrop, bust)
        ("#c98f5e", rect(130, 520, 440, 250, "#8e2f26"),
         bust(p_skin, p_back, p_front, shoulders("#2c3f66", poly([(300, 610), (350, 690), (400, 610)], "#eef0f2")), p_eyes, "laugh", PYOTR_BROW, plate)),
        ("#9fd0c4", rect(130, 560, 440, 210, "#8a5a3c"),
         bust(t_skin, t_back, t_front, shoulders("#f4f1ec", apron), t_eyes)),
        ("#b9c7dc", path("M130 600 Q350 520 570 600 L570 770 L130 770 Z", RIVER_LIGHT),
         bust(l_skin, l_back, l_front, shoulders(OLIVE, poly([(300, 610), (350, 690), (400, 610)], "#d9d2c3")), l_eyes, extra=camera)),
        ("#f6d5b8", rect(130, 540, 440, 230, "#d9c2a2"),
         bust(z_skin, z_back, z_front, shoulders("#6e4b3a"), z_eyes, extra=cone)),
        ("#c8d8a8", rect(130, 580, 440, 190, "#6b4a33"),
         bust(g_skin, g_back, g_front, shoulders("#e8c34a", apron), g_eyes, "laugh")),
        ("#fbe4b8", circle(520, 250, 60, LAMP),
         bust(m_skin, m_back, m_front, shoulders("#2f5fa8", path("M280 600 Q350 690 420 600 L440 622 Q396 700 350 706 Q304 700 260 622 Z", "#fbfbf7")), m_eyes)),
    ]
    # two strings across the wall, each row of photographs hanging from its own, none crossing a photo
    for y in (222, 584):
        b += path(f"M0 {y - 14} Q540 {y + 14} 1080 {y - 14}", stroke="#7a5233", width=5)
    tilts = (-3, 2, -2, 3, -2, 2)
    for i, (tint, backdrop, figure) in enumerate(faces):
        x = 70 + (i % 3) * 340
        y = 232 + (i // 3) * 362
        b += portrait(x, y, tilts[i], tint, figure, backdrop)
    # the shelf behind the counter: a fern, the blue cup with its chipped handle, Saturday's papers
    b += rect(0, 1126, W, 26, "#6b4a33") + rect(0, 1152, W, 768, "#8a5a3c")
    b += "".join(rect(0, y, W, 6, "#7a4d33") for y in range(1200, H, 90))
    b += rect(160, 1050, 90, 76, BRICK, 'rx="8"') + "".join(path(f"M205 1056 q{dx} -70 {dx * 2} -90", stroke="#4f7a5a", width=12) for dx in (-40, -14, 14, 40))
    b += path("M470 990 L630 990 L608 1112 L492 1112 Z", BLUE_CUP) + path("M630 1014 q64 16 0 80", stroke=BLUE_CUP, width=20)
    b += rect(446, 1110, 208, 18, "#f6f0e0", 'rx="9"') + circle(664, 1040, 8, "#ecdcc4")
    b += path("M530 972 q-18 -50 8 -92 M572 972 q-18 -56 8 -106", stroke="#ffffff", width=9, extra='opacity="0.8"')
    b += rect(800, 1080, 180, 46, "#f3efe6") + rect(790, 1060, 180, 24, "#e6e0d3") + line(820, 1096, 950, 1096, "#9a8f85", 5)
    return svg(W, H, b)


# ---------------------------------------------------------------- phone: chat icons, pictures, map
def chat_icons():
    # The head of each character, scaled into a 256 x 256 square; the canvas edge crops the rest.
    for tag, maker, tint in (("mirela", mirela, "#f2c27b"), ("taya", taya, "#9fd0c4"), ("leva", leva, "#c7cbe0"),
                             ("pyotr", pyotr, "#e7b4a0"), ("vera", vera, "#b9c7dc")):
        skin, back, front, outfits, eyes = maker()
        first = next(iter(outfits.values()))
        figure = body(skin, back, front, first) + face(eyes, "smile", brow=BROWS.get(tag, "#3a2a22"))
        b = rect(0, 0, 256, 256, tint) + f'<g transform="translate(128 150) scale(0.5) translate(-350 -390)">\n{figure}</g>\n'
        write(f"ChatIcons/{tag}.svg", svg(256, 256, b))
    # The group chat "Save route 4": Lastochka's front with her number plate and bell.
    b = rect(0, 0, 256, 256, "#f2c27b") + rect(48, 40, 160, 190, TRAM_RED, 'rx="40"') + rect(68, 64, 120, 70, "#cfe0e6", 'rx="10"')
    b += rect(48, 160, 160, 22, CREAM) + circle(128, 206, 14, "#d2a94a") + rect(104, 22, 48, 22, CREAM, 'rx="6"')
    b += line(128, 22, 128, 0, INK, 6) + circle(84, 226, 14, INK) + circle(172, 226, 14, INK)
    write("ChatIcons/tram4.svg", svg(256, 256, b))


def chat_images():
    # Taya's photo of the blue cup on the counter.
    b = rect(0, 0, 800, 800, "#e8d4bc") + rect(0, 560, 800, 240, "#8a5a3c") + rect(0, 540, 800, 30, "#c98f5e")
    b += path("M260 300 L540 300 L500 560 L300 560 Z", BLUE_CUP) + path("M540 350 q110 30 0 160", stroke=BLUE_CUP, width=34)
    b += rect(220, 556, 360, 26, "#f6f0e0", 'rx="13"') + circle(560, 420, 12, "#e8d4bc")
    b += path("M360 260 q-30 -80 14 -150 M440 260 q-30 -90 14 -170", stroke="#ffffff", width=14, extra='opacity="0.7"')
    write("ChatImages/cup_photo.svg", svg(800, 800, b))
    # Lev's photograph of the last run of route 4, in fog.
    b = rect(0, 0, 800, 600, "#c9ccd1") + rect(0, 420, 800, 180, "#a4a9b0")
    b += rect(0, 380, 800, 30, "#7d838c") + "".join(path(f"M{x} 410 Q{x + 50} 360 {x + 100} 410", stroke="#7d838c", width=12) for x in range(0, 800, 100))
    b += rect(190, 250, 420, 130, "#b25a4f", 'rx="30"') + window_lights(220, 272, 4, 1, 70, 60, 26, "#efe4c8", "#efe4c8")
    b += rect(470, 225, 60, 30, "#efe4c8") + line(400, 250, 450, 160, "#555a61", 6) + line(0, 160, 800, 160, "#555a61", 3)
    b += rect(0, 0, 800, 600, "#e9ecef", 'opacity="0.35"')
    write("ChatImages/tram_photo.svg", svg(800, 600, b))


# Route points of the walk from grandmother's house to the bridge, in map pixels.
WALK_TO_BRIDGE = [(250, 1500), (250, 1320), (420, 1240), (600, 1240), (700, 1080), (700, 900), (560, 760), (560, 560)]


def map_walk_to_bridge():
    b = rect(0, 0, W, H, "#efe6d2")
    b += path("M0 620 Q300 520 540 640 Q800 760 1080 600 L1080 760 Q800 900 540 790 Q300 680 0 780 Z", RIVER_LIGHT)
    for y in range(200, H, 260):
        b += rect(0, y, W, 26, "#ffffff")
    for x in (150, 420, 700, 940):
        b += rect(x, 0, 26, H, "#ffffff")
    b += rect(530, 500, 60, 330, "#9a8f85")
    for x, y, w, h in ((40, 900, 300, 200), (460, 1300, 200, 160), (760, 1120, 260, 240), (40, 1560, 360, 260), (760, 1600, 280, 200)):
        b += rect(x, y, w, h, "#d9cdb5", 'rx="18"')
    b += rect(440, 300, 230, 160, "#b9d3a8", 'rx="30"')
    b += circle(250, 1500, 34, "#b0624a") + circle(560, 560, 34, "#2f5fa8")
    write("Maps/walk_to_bridge.svg", svg(W, H, b))


# ---------------------------------------------------------------- interface icons (128 x 128)
def ui_icons():
    def icon(name, body, bg=TEAL):
        write(f"Icons/{name}.svg", svg(128, 128, rect(0, 0, 128, 128, bg, 'rx="28"') + body))

    icon("messenger", path("M28 34 h72 a10 10 0 0 1 10 10 v36 a10 10 0 0 1 -10 10 h-40 l-20 16 v-16 h-12 a10 10 0 0 1 -10 -10 v-36 a10 10 0 0 1 10 -10 Z", CREAM)
         + circle(46, 62, 6, TEAL) + circle(64, 62, 6, TEAL) + circle(82, 62, 6, TEAL))
    icon("blog", rect(32, 24, 64, 80, CREAM, 'rx="8"') + "".join(rect(42, y, 44, 7, TEAL) for y in (40, 56, 72))
         + rect(42, 88, 28, 7, TEAL), BRICK)
    icon("story_log", rect(30, 26, 68, 76, CREAM, 'rx="8"') + rect(30, 26, 16, 76, "#d9cdb5", 'rx="6"')
         + "".join(rect(54, y, 34, 6, "#6b4a33") for y in (42, 58, 74)), "#6b4a33")
    icon("back", path("M76 30 L42 64 L76 98", stroke=CREAM, width=14), INK)
    icon("sound_on", poly([(30, 52), (48, 52), (70, 32), (70, 96), (48, 76), (30, 76)], CREAM)
         + path("M82 48 q14 16 0 32 M92 38 q26 26 0 52", stroke=CREAM, width=8), INK)
    icon("sound_off", poly([(30, 52), (48, 52), (70, 32), (70, 96), (48, 76), (30, 76)], CREAM)
         + line(84, 50, 104, 78, CREAM, 8) + line(104, 50, 84, 78, CREAM, 8), INK)
    icon("notifications", path("M64 26 q-28 0 -28 34 v18 l-10 12 h76 l-10 -12 v-18 q0 -34 -28 -34 Z", CREAM)
         + circle(64, 100, 9, CREAM), INK)
    icon("advert", rect(28, 36, 72, 56, CREAM, 'rx="10"') + poly([(56, 50), (56, 78), (80, 64)], BRICK), "#d9a441")


# ---------------------------------------------------------------- route 4: the tram, the depot and the finale
TRAM_RED = "#c44536"


def tram(x, y, w=620, h=300, flags=False, lit=False):
    """Lastochka from the side: red body, cream band, the bow on the roof and the brass bell in front."""
    out = rect(x, y, w, h, TRAM_RED, 'rx="46"') + rect(x, y + h * 0.62, w, h * 0.14, CREAM)
    out += rect(x + 20, y + h - 26, w - 40, 26, "#8e2f26", 'rx="10"')
    glass = LAMP if lit else "#cfe0e6"
    out += window_lights(x + 40, y + 40, 5, 1, int((w - 160) / 5), int(h * 0.4), 20, glass, glass)
    out += rect(x + w - 86, y + 34, 56, h * 0.52, "#8e2f26", 'rx="8"')
    # the bow and its wire
    out += line(x + w * 0.45, y, x + w * 0.6, y - 120, INK, 8) + line(x + w * 0.3, y, x + w * 0.45, y, INK, 10)
    out += circle(x + w - 12, y + h * 0.3, 16, "#d2a94a")
    out += circle(x + 110, y + h + 8, 34, INK) + circle(x + w - 110, y + h + 8, 34, INK)
    out += circle(x + 110, y + h + 8, 12, STONE) + circle(x + w - 110, y + h + 8, 12, STONE)
    if flags:
        out += line(x + 30, y - 10, x + w * 0.45, y - 60, "#7a5233", 3) + line(x + w * 0.6, y - 60, x + w - 30, y - 10, "#7a5233", 3)
        for i, colour in enumerate([BLUE_CUP, WARM, "#4f7a5a", BRICK, BLUE_CUP, WARM]):
            fx = x + 50 + i * (w - 100) / 6
            fy = y - 14 - (50 - abs(i - 2.5) * 16)
            out += poly([(fx, fy), (fx + 36, fy), (fx + 18, fy + 40)], colour)
    return out


def bunting(y, colours, count=12):
    out = path(f"M0 {y} Q540 {y + 80} 1080 {y}", stroke="#6b4a33", width=4)
    for i in range(count):
        fx = 20 + i * (W - 40) / count
        fy = y + 80 * (1 - ((fx - 540) / 540) ** 2) * 0.5
        out += poly([(fx, fy), (fx + 60, fy), (fx + 30, fy + 70)], colours[i % len(colours)])
    return out


def bg_depot():
    b = rect(0, 0, W, H, "#5d6167") + rect(0, 0, W, 180, "#45484e")
    # roof trusses and the high dusty windows with their light
    for x in range(0, W, 270):
        b += path(f"M{x} 180 L{x + 135} 60 L{x + 270} 180", stroke="#3a3d42", width=14)
    for x in (80, 420, 760):
        b += path(f"M{x} 820 L{x} 360 Q{x + 120} 260 {x + 240} 360 L{x + 240} 820 Z", "#e9dfc4")
        b += line(x + 120, 300, x + 120, 820, "#5d6167", 10) + line(x, 560, x + 240, 560, "#5d6167", 10)
        b += poly([(x, 820), (x + 240, 820), (x + 340, 1700), (x - 100, 1700)], "#fff3cf", 'opacity="0.16"')
    # floor and the rails in perspective
    b += rect(0, 1380, W, 540, "#4a4640")
    b += poly([(380, 1380), (700, 1380), (1000, 1920), (80, 1920)], "#57524b")
    for x0, x1 in ((430, 200), (650, 880)):
        b += line(x0, 1380, x1, 1920, "#9aa0a6", 12)
    for i in range(6):
        y = 1420 + i * 90
        b += rect(350 - i * 45, y, 380 + i * 90, 18, "#3a342e")
    b += tram(230, 1060, 620, 300)
    # lamps and pigeons
    for x in (160, 540, 920):
        b += line(x, 180, x, 300, "#2b2d42", 4) + path(f"M{x - 40} 330 Q{x} 270 {x + 40} 330 Z", TEAL) + circle(x, 334, 14, LAMP)
    for x, y in ((300, 200), (340, 190), (700, 210), (820, 195)):
        b += ellipse(x, y, 18, 10, "#8a8f96") + circle(x + 14, y - 6, 7, "#8a8f96")
    return svg(W, H, b)


def bg_hall():
    b = rect(0, 0, W, H, "#cfd8c6") + rect(0, 0, W, 120, "#b7c2ad")
    for x in range(0, W, 180):
        b += rect(x, 120, 24, 1100, "#bfcab4")
    # two tall windows and the founder's portrait between them
    for x in (60, 800):
        b += rect(x, 300, 220, 620, "#e6f0f4") + rect(x, 300, 220, 620, "none", 'stroke="#8c6a52" stroke-width="18"')
        b += line(x + 110, 300, x + 110, 920, "#8c6a52", 10)
    b += rect(390, 260, 300, 380, "#8c6a52") + rect(410, 280, 260, 340, "#6f7b5c")
    b += circle(540, 400, 60, "#e3c9a8") + path("M440 620 Q540 470 640 620 Z", "#2f3a2a") + path("M470 360 Q540 300 610 360 Q540 330 470 360 Z", "#e8e4da")
    # the chandelier
    b += line(540, 0, 540, 120, "#8c6a52", 6) + ellipse(540, 150, 120, 24, "#c9973f")
    for x in range(440, 660, 40):
        b += circle(x, 176, 12, LAMP)
    # the commission's long table with its green cloth
    b += rect(120, 980, 840, 200, "#3f6b4a") + rect(120, 970, 840, 24, "#2f5238")
    for x in (240, 420, 600, 780):
        b += rect(x, 930, 60, 40, "#e9e4da") + rect(x + 70, 900, 8, 70, "#8c6a52")
    b += rect(0, 1220, W, 700, "#9a7452") + "".join(rect(0, y, W, 6, "#86623f") for y in range(1260, 1920, 80))
    # rows of chair backs
    for row, y in enumerate((1380, 1560, 1740)):
        for x in range(-40 + row * 30, W, 160):
            b += rect(x, y, 120, 150, "#6b4734", 'rx="14"') + rect(x + 12, y + 14, 96, 60, "#8a5a3c", 'rx="8"')
    return svg(W, H, b)


def bg_square():
    b = grad("fest", "#9fc7e0", "#f6e7c8") + rect(0, 0, W, H, "url(#fest)")
    # houses around the square and the clock tower
    for x, h, colour in ((0, 560, "#d9a441"), (200, 460, "#b0624a"), (760, 520, "#6f9fb0"), (920, 600, "#d9cdb5")):
        b += rect(x, 1000 - h, 180 if x < 900 else 160, h, colour)
        b += window_lights(x + 24, 1040 - h, 3, 3, 34, 50, 20, "#f6f0e0", "#8f8a80")
    b += rect(400, 260, 280, 760, "#c7b7a3") + poly([(380, 260), (540, 100), (700, 260)], "#7a5233")
    b += clock(540, 420, 100)
    b += rect(490, 780, 100, 240, "#6e655e", 'rx="50"')
    b += bunting(560, [BLUE_CUP, WARM, BRICK, "#4f7a5a"])
    b += bunting(700, [WARM, BRICK, "#4f7a5a", BLUE_CUP], 10)
    # cobbles, rails and the crowd
    b += rect(0, 1000, W, 920, "#a79c90") + "".join(
        ellipse(40 + (i * 97) % W, 1060 + (i * 53) % 860, 38, 16, "#968b80") for i in range(60))
    b += line(0, 1350, W, 1300, "#6e757c", 12) + line(0, 1440, W, 1390, "#6e757c", 12)
    b += tram(600, 1020, 560, 270, flags=True)
    for i in range(14):
        x = 30 + i * 42
        y = 1560 + (i % 3) * 40
        colour = [BRICK, TEAL, WARM, BLUE_CUP, "#7b6fa3"][i % 5]
        b += path(f"M{x - 34} {y + 200} Q{x} {y + 40} {x + 34} {y + 200} Z", colour) + circle(x, y + 20, 26, "#f1d3bb")
    for x in (60, 1020):
        b += rect(x - 8, 1100, 16, 420, INK) + circle(x, 1100, 22, LAMP)
    return svg(W, H, b)


def bg_train():
    # The compartment of the morning train to the capital: fields and copses in the window, the table with a glass
    # in its holder and the neighbour's crossword, the luggage rack and two red berths.
    b = rect(0, 0, W, H, "#c9b79c") + rect(0, 0, W, 140, "#a89478")
    b += rect(0, 180, W, 60, "#7a5233") + "".join(rect(x, 240, 10, 90, "#7a5233") for x in range(60, W, 160))
    b += rect(40, 300, 1000, 14, "#5e4026") + rect(600, 246, 260, 54, "#4a6c93", 'rx="8"')
    # the window: a pale morning sky, birch copses and fields running past
    b += rect(150, 420, 780, 620, "#6e5a43", 'rx="40"')
    b += grad("fields", "#bcdcec", "#f3ecd2") + rect(180, 450, 720, 560, "url(#fields)", 'rx="24"')
    b += circle(760, 540, 56, "#fffbe8") + circle(760, 540, 100, "#fffbe8", 'opacity="0.4"')
    b += path("M180 760 Q400 700 620 760 Q760 790 900 740 L900 1010 L180 1010 Z", "#9fae6a")
    b += path("M180 860 Q460 820 900 870 L900 1010 L180 1010 Z", "#c9b45a")
    for x in range(210, 880, 70):
        h = 70 + (x * 37) % 60
        b += ellipse(x, 770 - h / 2, 34, h / 2, "#6b8a4a") + rect(x - 3, 770 - h / 3, 6, h / 2, "#f1ede4")
    b += "".join(line(180, y, 900, y - 30, "#e9d9a6", 4, 'opacity="0.6"') for y in (900, 950, 990))
    b += rect(180, 700, 720, 6, "#4a392a", 'opacity="0.5"')
    b += rect(520, 450, 40, 560, "#6e5a43") + rect(150, 1020, 780, 30, "#5e4026")
    # curtains
    b += path("M130 400 Q200 700 150 1060 L240 1060 Q260 700 230 400 Z", "#8e2f26")
    b += path("M950 400 Q880 700 930 1060 L840 1060 Q820 700 850 400 Z", "#8e2f26")
    b += rect(110, 390, 860, 20, "#d2a94a", 'rx="10"')
    # the table under the window, the glass in its holder, the crossword
    b += rect(260, 1100, 560, 40, "#8b6a4a", 'rx="10"') + rect(520, 1140, 40, 380, "#6e5a43")
    b += path("M330 1100 L380 1100 L374 1030 L336 1030 Z", "#f3e2bf", extra='opacity="0.8"')
    b += path("M326 1100 L384 1100 L380 1060 L330 1060 Z", "#d2a94a") + path("M384 1068 q24 8 0 28", stroke="#d2a94a", width=6)
    b += poly([(600, 1096), (760, 1090), (770, 1040), (612, 1046)], "#f6f0e0")
    b += "".join(line(620 + i * 24, 1092, 628 + i * 24, 1046, "#9a8f85", 2) for i in range(6))
    b += line(612, 1068, 766, 1064, "#9a8f85", 2)
    # the two berths and the floor
    b += rect(0, 1180, 300, 400, "#9c3b34", 'rx="30"') + rect(780, 1180, 300, 400, "#9c3b34", 'rx="30"')
    b += rect(0, 1180, 300, 60, "#b14a40", 'rx="30"') + rect(780, 1180, 300, 60, "#b14a40", 'rx="30"')
    b += rect(0, 1560, W, 360, "#5b4634") + "".join(rect(0, y, W, 6, "#4a392a") for y in range(1620, H, 90))
    return svg(W, H, b)


def bg_capital():
    b = grad("city", "#cfe3f2", "#eef3f6") + rect(0, 0, W, H, "url(#city)")
    # glass towers that reflect each other
    towers = [(40, 420, 200), (260, 200, 180), (460, 520, 160), (640, 120, 220), (880, 360, 180)]
    for x, top, w in towers:
        b += grad(f"t{x}", "#7ea4c4", "#3f5e7e") + rect(x, top, w, 1400 - top, f"url(#t{x})")
        b += "".join(rect(x + 12, y, w - 24, 6, "#a9c6dc", 'opacity="0.6"') for y in range(top + 30, 1400, 60))
        b += poly([(x, top), (x + w * 0.45, top), (x + w * 0.1, 1400), (x, 1400)], "#ffffff", 'opacity="0.12"')
    # the office's window frame, the desk and a plant
    for x in (0, 360, 720):
        b += rect(x, 0, 24, 1400, "#e9ecef")
    b += rect(0, 0, W, 40, "#e9ecef") + rect(0, 1380, W, 40, "#e9ecef")
    b += rect(0, 1420, W, 500, "#d8d4cc")
    b += rect(120, 1460, 840, 40, "#f5f3ef") + rect(160, 1500, 30, 420, "#b9b4ab") + rect(890, 1500, 30, 420, "#b9b4ab")
    b += rect(420, 1300, 280, 170, "#2b2d42", 'rx="12"') + rect(436, 1316, 248, 138, "#6fa3bf") + rect(380, 1460, 360, 14, "#55586a", 'rx="7"')
    b += path("M840 1460 L880 1460 L872 1400 L848 1400 Z", BRICK) + circle(850, 1370, 30, "#4f7a5a") + circle(878, 1350, 26, "#5f8a64")
    # the paper cup of coffee, no chipped handle here
    b += path("M220 1460 L270 1460 L264 1390 L226 1390 Z", "#f6f0e0") + rect(222, 1410, 46, 18, "#a67b5b")
    return svg(W, H, b)


def cut_first_run(offset=0, gate=1.0):
    b = grad("fr", "#f7b39a", "#fbe4b8") + rect(0, 0, W, H, "url(#fr)")
    b += circle(860, 520, 110, "#fff1c9") + circle(860, 520, 180, "#fff1c9", 'opacity="0.35"')
    # the depot with its gates opening
    b += rect(0, 600, 620, 700, "#8a5a3c") + poly([(-20, 620), (300, 420), (640, 620)], "#6b4734")
    b += rect(80, 820, 460, 480, "#2b2a30")
    b += rect(80, 820, 230 * gate, 480, "#4f7a5a") + rect(540 - 230 * gate, 820, 230 * gate, 480, "#4f7a5a")
    # the street and the rails
    b += rect(0, 1300, W, 620, "#a79c90") + line(0, 1330, W, 1330, "#6e757c", 12) + line(0, 1420, W, 1420, "#6e757c", 12)
    b += f'<g transform="translate({offset} 0)">\n{tram(80, 1030, 520, 260, flags=True, lit=True)}</g>\n'
    # the spark on the wire, and people waving on the pavement
    b += line(0, 900, W, 900, INK, 4)
    for i in range(8):
        x = 640 + i * 56
        b += path(f"M{x - 26} 1620 Q{x} 1480 {x + 26} 1620 Z", [BRICK, TEAL, BLUE_CUP, WARM][i % 4]) + circle(x, 1462, 20, "#f1d3bb")
        b += line(x + 18, 1500, x + 40, 1430, "#f1d3bb", 8)
    return svg(W, H, b)


def figure(maker, outfit, emotion, x, y, scale):
    """A character of the stage as the scene shows them, its bottom centre at (x, y)."""
    skin, back, front, outfits, eyes = maker()
    drawn = body(skin, back, front, outfits[outfit]) + face(eyes, emotion, brow=BROWS.get(maker.__name__, "#3a2a22"))
    return f'<g transform="translate({x} {y}) scale({scale}) translate({-CW / 2} {-CH})">\n{drawn}</g>\n'


def ending_platform():
    """Friday's evening train in: Lyova waits under the clock at a quarter to five, Mirela steps down."""
    # the dusk in flat bands, dark blue above the roof to the orange of the sunset behind the train
    sky = ["#3a456d", "#4f4f74", "#6b5a78", "#8c6477", "#b47470", "#d98a6c", "#f2a673"]
    b = "".join(rect(0, i * 110, W, 110 if i < len(sky) - 1 else H, colour) for i, colour in enumerate(sky))
    b += "".join(circle((i * 331) % W, 40 + (i * 173) % 300, 3, "#f6f0e0") for i in range(14))
    # the station roof on its posts, the clock hanging from it
    b += rect(0, 200, W, 56, "#2b2d42") + poly([(0, 256), (W, 256), (W, 290), (0, 290)], "#3d4060")
    b += line(540, 256, 540, 300, "#2b2d42", 10) + clock(540, 410, 100)
    # the evening train behind them, its windows lit
    b += rect(-40, 700, 1160, 330, "#2f5f57", 'rx="30"') + window_lights(20, 760, 6, 1, 130, 130, 44, LAMP, LAMP)
    b += rect(-40, 950, 1160, 26, "#c9a44c") + rect(820, 730, 150, 280, "#244a44", 'rx="10"') + rect(840, 760, 110, 120, LAMP)
    # the platform with its yellow edge
    b += rect(0, 1030, W, 890, "#a79c90") + rect(0, 1030, W, 18, "#f1d36b")
    for x in (70, 1010):
        b += rect(x - 9, 256, 18, 800, INK) + circle(x, 620, 22, LAMP) + circle(x, 620, 56, LAMP, 'opacity="0.25"')
    # Mirela in her raincoat, the suitcase beside her; Lyova with his camera, under the clock
    # both figures end just under the top of the text card, so the card cuts them, not the air
    b += figure(mirela, "casual", "smile", 380, 1194, 0.6)
    b += rect(130, 1010, 150, 130, "#d9a441", 'rx="14"') + rect(178, 978, 54, 40, "none", 'stroke="#8b6a26" stroke-width="10"')
    b += rect(130, 1060, 150, 12, "#8b6a26")
    b += figure(leva, "jacket", "smile", 740, 1194, 0.62)
    return svg(W, H, b)


def depot_chat_images():
    # Pyotr Ilyich's photo of Lastochka in the depot light.
    b = rect(0, 0, 800, 600, "#5d6167") + poly([(120, 0), (340, 0), (460, 600), (40, 600)], "#fff3cf", 'opacity="0.18"')
    b += rect(0, 470, 800, 130, "#4a4640") + line(260, 470, 140, 600, "#9aa0a6", 8) + line(540, 470, 660, 600, "#9aa0a6", 8)
    b += f'<g transform="translate(80 40) scale(0.9)">\n{tram(40, 250, 640, 230)}</g>\n'
    write("ChatImages/depot_photo.svg", svg(800, 600, b))
    # Lev's photo of Lastochka leaving the depot on City Day.
    b = grad("lp", "#f7b39a", "#fbe4b8") + rect(0, 0, 800, 800, "url(#lp)") + rect(0, 560, 800, 240, "#a79c90")
    b += line(0, 600, 800, 600, "#6e757c", 10) + line(0, 660, 800, 660, "#6e757c", 10)
    b += tram(120, 300, 560, 250, flags=True, lit=True)
    for i in range(9):
        x = 40 + i * 90
        b += path(f"M{x - 30} 800 Q{x} 650 {x + 30} 800 Z", [BRICK, TEAL, BLUE_CUP, WARM][i % 4]) + circle(x, 640, 24, "#f1d3bb")
    write("ChatImages/lastochka_photo.svg", svg(800, 800, b))


def evening_chat_images():
    # Lev's first picture of the stairwell with the new bulb: green walls, warm light, the banister.
    b = rect(0, 0, 800, 600, "#5f8a6a") + rect(0, 0, 800, 300, "#6f9b78")
    b += circle(400, 70, 150, "#ffe6a8", 'opacity="0.35"') + circle(400, 70, 34, "#fff1c4")
    b += line(400, 0, 400, 40, INK, 5)
    for i in range(7):
        x = 60 + i * 70
        y = 560 - i * 60
        b += rect(0, y, x + 200, 60, "#8c6a52") + rect(0, y, x + 200, 10, "#b48d70")
    b += path("M250 560 L700 140", stroke="#3b2a20", width=16)
    for i in range(7):
        x = 270 + i * 64
        b += line(x, 552 - i * 60, x, 470 - i * 60, "#3b2a20", 6)
    write("ChatImages/stairwell_photo.svg", svg(800, 600, b))
    # Mirela's picture of the hall at the hearing: rows of heads under the founder's portrait.
    b = rect(0, 0, 800, 600, "#d9cbb4") + rect(0, 0, 800, 90, "#b9a58a")
    b += rect(330, 110, 140, 170, "#8a6a4a") + rect(345, 125, 110, 140, "#c9b08a") + circle(400, 180, 30, "#6a4f3a")
    b += rect(120, 300, 560, 40, "#7a5236")
    colours = [BRICK, TEAL, BLUE_CUP, WARM, "#6e757c"]
    for row in range(4):
        for i in range(11):
            x = 40 + i * 72 + (row % 2) * 30
            y = 400 + row * 55
            b += path(f"M{x - 30} {y + 70} Q{x} {y + 20} {x + 30} {y + 70} Z", colours[(i + row) % 5])
            b += circle(x, y + 20, 20, "#f1d3bb" if (i + row) % 3 else "#d9b08f")
    write("ChatImages/hall_photo.svg", svg(800, 600, b))


# Route points of the two new journeys, in map pixels.
TO_DEPOT = [(250, 1500), (440, 1500), (440, 1100), (700, 1100), (700, 760), (940, 560), (940, 300)]
TO_HALL = [(900, 1700), (700, 1700), (700, 1360), (420, 1360), (420, 1000), (560, 880), (560, 560)]


def city_map(name, start, end, landmark):
    b = rect(0, 0, W, H, "#efe6d2")
    b += path("M0 620 Q300 520 540 640 Q800 760 1080 600 L1080 760 Q800 900 540 790 Q300 680 0 780 Z", RIVER_LIGHT)
    for y in range(200, H, 260):
        b += rect(0, y, W, 26, "#ffffff")
    for x in (150, 420, 700, 940):
        b += rect(x, 0, 26, H, "#ffffff")
    b += rect(530, 500, 60, 330, "#9a8f85")
    for x, y, w, h in ((40, 900, 300, 200), (460, 1300, 200, 160), (760, 1120, 260, 240), (40, 1560, 360, 260), (760, 1600, 280, 200)):
        b += rect(x, y, w, h, "#d9cdb5", 'rx="18"')
    b += landmark
    b += circle(start[0], start[1], 34, "#b0624a") + circle(end[0], end[1], 34, "#2f5fa8")
    write(f"Maps/{name}.svg", svg(W, H, b))


def maps():
    map_walk_to_bridge()
    # the depot: a long roof at the end of the old rails
    city_map("to_depot", TO_DEPOT[0], TO_DEPOT[-1], rect(860, 160, 200, 110, "#8a5a3c", 'rx="10"')
             + line(0, 1500, 440, 1500, "#c44536", 6, 'opacity="0.5"'))
    # the town hall on the clock square
    city_map("to_hall", TO_HALL[0], TO_HALL[-1], rect(470, 420, 180, 120, "#c7b7a3", 'rx="10"') + circle(560, 440, 30, "#f6f0e0")
             + rect(820, 1640, 200, 120, "#2f5f57", 'rx="10"'))


def main():
    characters()
    ui_icons()
    chat_icons()
    chat_images()
    depot_chat_images()
    evening_chat_images()
    maps()
    for name, maker in (("bg_station", bg_station), ("bg_cafe", bg_cafe), ("bg_stairwell", bg_stairwell),
                        ("bg_flat", bg_flat), ("bg_bridge", bg_bridge), ("bg_embankment", bg_embankment),
                        ("bg_dawn", bg_dawn), ("bg_depot", bg_depot), ("bg_hall", bg_hall), ("bg_square", bg_square),
                        ("bg_capital", bg_capital), ("bg_train", bg_train)):
        write(f"Backgrounds/{name}.svg", maker())
    # three frames of the tram crossing the bridge
    write("Cutscenes/cut_night_tram.svg", cut_night_tram())
    write("Cutscenes/cut_night_tram_2.svg", cut_night_tram(-260))
    write("Cutscenes/cut_night_tram_3.svg", cut_night_tram(-560))
    # Lastochka leaving the depot on City Day, the gates opening as she goes
    write("Cutscenes/cut_first_run.svg", cut_first_run(0, 1.0))
    write("Cutscenes/cut_first_run_2.svg", cut_first_run(220, 0.6))
    write("Cutscenes/cut_first_run_3.svg", cut_first_run(520, 0.2))
    write("Endings/ending_faces.svg", ending_faces())
    write("Endings/ending_platform.svg", ending_platform())


if __name__ == "__main__":
    main()
