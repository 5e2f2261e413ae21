#!/usr/bin/python3
"""Draws the game's icons and UI pictures into assets/icons as PNG files, from simple shapes
(Pillow, Debian package python3-pil; run with /usr/bin/python3). Each picture is drawn at four
times its size and scaled down, for smooth edges. The output is the same on every run.

    /usr/bin/python3 tools/make_icons.py
"""
import json
import math
import os

from PIL import Image, ImageDraw

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "icons")
SS = 4  # supersampling factor


def canvas(size):
    img = Image.new("RGBA", (size * SS, size * SS), (0, 0, 0, 0))
    return img, ImageDraw.Draw(img)


def save(img, name, size):
    img = img.resize((size, size), Image.LANCZOS)
    img.save(os.path.join(OUT, name + ".png"), optimize=True)


def s(v):
    """Design units (0..128) to supersampled pixels."""
    return int(round(v * SS))


def poly(d, pts, fill, outline=None, width=0):
    d.polygon([(s(x), s(y)) for x, y in pts], fill=fill)
    if outline:
        d.line([(s(x), s(y)) for x, y in pts + [pts[0]]], fill=outline, width=s(width), joint="curve")


def ellipse(d, box, fill, outline=None, width=0):
    d.ellipse([s(v) for v in box], fill=fill, outline=outline, width=s(width) if outline else 0)


def rrect(d, box, r, fill, outline=None, width=0):
    d.rounded_rectangle([s(v) for v in box], radius=s(r), fill=fill, outline=outline,
                        width=s(width) if outline else 0)


def shade(c, k):
    return tuple(max(0, min(255, int(v * k))) for v in c[:3]) + (c[3] if len(c) > 3 else 255,)


# --- ores and materials ---------------------------------------------------------------

def nugget(base):
    def draw(d):
        pts = [(30, 70), (44, 40), (70, 30), (96, 42), (104, 70), (88, 96), (56, 100), (34, 90)]
        poly(d, pts, base, shade(base, 0.55), 4)
        poly(d, [(46, 48), (68, 38), (84, 46), (62, 58)], shade(base, 1.35))
        ellipse(d, (74, 66, 86, 78), shade(base, 1.25))
    return draw


def lumps(base, count=3):
    def draw(d):
        spots = [(22, 52, 70, 98), (52, 30, 104, 82), (58, 66, 108, 108)][:count]
        for box in spots:
            ellipse(d, box, base, shade(base, 0.5), 4)
            x0, y0, x1, y1 = box
            ellipse(d, (x0 + 10, y0 + 8, x0 + 24, y0 + 20), shade(base, 1.6))
    return draw


def bar(base):
    def draw(d):
        poly(d, [(18, 84), (38, 52), (104, 52), (112, 84)], base, shade(base, 0.55), 4)
        poly(d, [(38, 52), (48, 38), (98, 38), (104, 52)], shade(base, 1.3), shade(base, 0.55), 4)
        poly(d, [(104, 52), (98, 38), (110, 70), (112, 84)], shade(base, 0.8))
    return draw


def pile(base):
    def draw(d):
        poly(d, [(14, 100), (40, 58), (64, 40), (90, 58), (114, 100)], base, shade(base, 0.6), 4)
        for x, y in [(42, 80), (64, 62), (80, 86), (56, 92), (92, 76)]:
            ellipse(d, (x - 4, y - 4, x + 4, y + 4), shade(base, 0.7))
    return draw


# --- tools and things -----------------------------------------------------------------

def shovel(d):
    d.line([(s(36), s(36)), (s(80), s(80))], fill=(140, 96, 52, 255), width=s(10))
    rrect(d, (20, 18, 46, 30), 5, (110, 74, 40, 255))
    poly(d, [(72, 72), (96, 64), (112, 92), (104, 110), (78, 104), (66, 86)], (170, 176, 186, 255),
         (90, 94, 102, 255), 4)


def lamp(d):
    ellipse(d, (34, 22, 94, 88), (255, 214, 90, 255), (150, 110, 30, 255), 4)
    ellipse(d, (48, 34, 68, 54), (255, 246, 200, 255))
    rrect(d, (46, 84, 82, 108), 4, (110, 110, 120, 255), (60, 60, 66, 255), 3)
    for y in (92, 100):
        d.line([(s(46), s(y)), (s(82), s(y))], fill=(70, 70, 76, 255), width=s(3))


def dynamite(d):
    for i, x in enumerate((30, 52, 74)):
        rrect(d, (x, 40, x + 22, 110), 6, (200, 40, 36, 255), (110, 20, 18, 255), 3)
        d.rectangle([s(x + 2), s(60), s(x + 20), s(68)], fill=(240, 220, 170, 255))
    d.line([(s(63), s(40)), (s(70), s(22)), (s(86), s(14))], fill=(60, 50, 40, 255), width=s(4))
    ellipse(d, (82, 6, 98, 22), (255, 200, 60, 255))


def drill(d):
    rrect(d, (14, 40, 70, 72), 8, (230, 150, 30, 255), (120, 70, 10, 255), 4)
    rrect(d, (30, 68, 50, 108), 6, (60, 60, 66, 255))
    poly(d, [(70, 48), (110, 56), (70, 64)], (180, 186, 196, 255), (90, 94, 102, 255), 3)


def auger(d):
    d.line([(s(64), s(10)), (s(64), s(112))], fill=(120, 124, 132, 255), width=s(8))
    for y in range(36, 108, 16):
        d.line([(s(40), s(y)), (s(88), s(y + 10))], fill=(180, 186, 196, 255), width=s(6))
    rrect(d, (30, 10, 98, 26), 5, (230, 150, 30, 255))


def tractor(d):
    rrect(d, (18, 44, 86, 80), 6, (230, 180, 30, 255), (120, 90, 10, 255), 4)
    rrect(d, (52, 20, 82, 48), 4, (160, 210, 240, 255), (60, 60, 66, 255), 4)
    ellipse(d, (14, 68, 54, 108), (40, 40, 44, 255))
    ellipse(d, (70, 76, 100, 106), (40, 40, 44, 255))
    poly(d, [(86, 60), (114, 70), (114, 96), (98, 96)], (150, 150, 156, 255))


def jetpack(d):
    for x in (30, 70):
        rrect(d, (x, 24, x + 28, 92), 10, (190, 196, 206, 255), (90, 94, 102, 255), 4)
        poly(d, [(x + 4, 92), (x + 24, 92), (x + 14, 118)], (255, 150, 40, 255))


def key(d):
    ellipse(d, (14, 40, 58, 84), None, (240, 200, 60, 255), 10)
    d.line([(s(56), s(62)), (s(112), s(62))], fill=(240, 200, 60, 255), width=s(10))
    for x in (90, 104):
        d.line([(s(x), s(62)), (s(x), s(80))], fill=(240, 200, 60, 255), width=s(8))


def search(d):
    ellipse(d, (16, 16, 78, 78), (200, 230, 250, 160), (60, 70, 90, 255), 10)
    d.line([(s(72), s(72)), (s(108), s(108))], fill=(60, 70, 90, 255), width=s(14))


def heart(d):
    ellipse(d, (16, 24, 66, 72), (230, 50, 60, 255))
    ellipse(d, (62, 24, 112, 72), (230, 50, 60, 255))
    poly(d, [(19, 58), (64, 110), (109, 58), (64, 40)], (230, 50, 60, 255))


def battery(d):
    rrect(d, (20, 34, 100, 94), 8, None, (60, 60, 66, 255), 6)
    rrect(d, (100, 52, 110, 76), 3, (60, 60, 66, 255))
    rrect(d, (28, 42, 80, 86), 4, (80, 200, 80, 255))


def coin(d):
    ellipse(d, (16, 16, 112, 112), (240, 190, 40, 255), (150, 110, 20, 255), 6)
    ellipse(d, (30, 30, 98, 98), None, (255, 225, 120, 255), 4)
    d.line([(s(64), s(38)), (s(64), s(90))], fill=(150, 110, 20, 255), width=s(8))


def bucket(d):
    poly(d, [(22, 40), (106, 40), (94, 108), (34, 108)], (140, 146, 156, 255), (70, 74, 82, 255), 4)
    d.arc([s(26), s(8), s(102), s(72)], 180, 360, fill=(70, 74, 82, 255), width=s(5))
    poly(d, [(28, 40), (100, 40), (90, 28), (38, 28)], (130, 90, 50, 255))


def chest(d):
    rrect(d, (16, 50, 112, 106), 6, (150, 96, 48, 255), (80, 50, 20, 255), 4)
    d.pieslice([s(16), s(22), s(112), s(78)], 180, 360, fill=(170, 112, 58, 255), outline=(80, 50, 20, 255),
               width=s(4))
    rrect(d, (56, 50, 72, 70), 3, (240, 200, 60, 255))


def gear(d):
    c = (64, 64)
    pts = []
    for i in range(16):
        a = i * math.pi / 8
        r = 50 if i % 2 == 0 else 38
        pts.append((c[0] + r * math.cos(a), c[1] + r * math.sin(a)))
    poly(d, pts, (150, 156, 166, 255), (80, 84, 92, 255), 3)
    ellipse(d, (48, 48, 80, 80), (0, 0, 0, 0))


def lock(d):
    d.arc([s(36), s(18), s(92), s(74)], 180, 360, fill=(90, 94, 102, 255), width=s(10))
    rrect(d, (26, 50, 102, 110), 8, (240, 190, 40, 255), (150, 110, 20, 255), 4)


def star(d):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 52 if i % 2 == 0 else 22
        pts.append((64 + r * math.cos(a), 66 + r * math.sin(a)))
    poly(d, pts, (255, 210, 60, 255), (170, 120, 20, 255), 3)


def vase(base):
    def draw(d):
        poly(d, [(50, 14), (78, 14), (74, 30), (98, 60), (88, 104), (40, 104), (30, 60), (54, 30)], base,
             shade(base, 0.55), 4)
        d.line([(s(34), s(62)), (s(94), s(62))], fill=shade(base, 0.6), width=s(4))
    return draw


def bone(d):
    white, edge = (236, 230, 214, 255), (150, 140, 120, 255)
    d.line([(s(34), s(94)), (s(94), s(34))], fill=edge, width=s(18))
    d.line([(s(34), s(94)), (s(94), s(34))], fill=white, width=s(12))
    for x, y in [(22, 92), (36, 106), (92, 22), (106, 36)]:
        ellipse(d, (x - 12, y - 12, x + 12, y + 12), white, edge, 3)


def skull(d):
    ellipse(d, (22, 14, 106, 92), (236, 230, 214, 255), (150, 140, 120, 255), 4)
    rrect(d, (42, 78, 86, 108), 6, (236, 230, 214, 255), (150, 140, 120, 255), 4)
    ellipse(d, (38, 46, 60, 68), (50, 44, 40, 255))
    ellipse(d, (68, 46, 90, 68), (50, 44, 40, 255))


def garland(d):
    d.arc([s(8), s(-30), s(120), s(70)], 20, 160, fill=(40, 110, 40, 255), width=s(5))
    for i, col in enumerate([(255, 70, 70), (70, 200, 255), (255, 220, 60), (120, 255, 120), (255, 120, 220)]):
        a = math.radians(30 + i * 30)
        x, y = 64 + 56 * math.cos(a), 20 + 50 * math.sin(a)
        ellipse(d, (x - 9, y - 4, x + 9, y + 18), col + (255,))


# --- finds of the catalogue that have no picture above ------------------------------------

IRON, IRON_EDGE = (112, 116, 124, 255), (58, 60, 66, 255)
BONE, BONE_EDGE = (236, 230, 214, 255), (150, 140, 120, 255)
WOOD, WOOD_EDGE = (168, 118, 66, 255), (96, 64, 34, 255)
STRAW, STRAW_EDGE = (214, 180, 102, 255), (136, 104, 48, 255)


def anvil(d):
    poly(d, [(16, 44), (100, 44), (114, 54), (92, 62), (80, 62), (74, 84), (92, 104), (34, 104), (52, 84),
             (46, 62), (34, 62)], IRON, IRON_EDGE, 4)
    poly(d, [(20, 46), (98, 46), (96, 52), (24, 52)], shade(IRON, 1.4))


def plate(base, cracked=False):
    def draw(d):
        ellipse(d, (14, 34, 114, 102), base, shade(base, 0.55), 4)
        ellipse(d, (34, 46, 94, 90), shade(base, 0.85), shade(base, 0.65), 3)
        if cracked:
            d.line([(s(40), s(44)), (s(56), s(64)), (s(50), s(80)), (s(64), s(96))], fill=shade(base, 0.4),
                   width=s(3))
    return draw


def grail(d):
    gold, edge = (240, 190, 40, 255), (150, 104, 20, 255)
    poly(d, [(28, 16), (100, 16), (92, 48), (72, 62), (56, 62), (36, 48)], gold, edge, 4)
    rrect(d, (58, 60, 70, 92), 3, gold, edge, 3)
    poly(d, [(38, 108), (46, 90), (82, 90), (90, 108)], gold, edge, 4)
    ellipse(d, (56, 28, 72, 44), (220, 40, 60, 255))


def necklace(d):
    d.arc([s(18), s(8), s(110), s(100)], 20, 160, fill=(240, 190, 40, 255), width=s(6))
    for i in range(7):
        a = math.radians(30 + i * 20)
        x, y = 64 + 46 * math.cos(a), 54 + 46 * math.sin(a)
        ellipse(d, (x - 6, y - 6, x + 6, y + 6), (250, 240, 220, 255), (170, 150, 110, 255), 2)
    poly(d, [(64, 96), (76, 110), (64, 124), (52, 110)], (60, 170, 120, 255), (30, 90, 60, 255), 3)


def ribcage(large):
    def draw(d):
        rows = 5 if large else 3
        top, step = (22, 16) if large else (36, 18)
        d.line([(s(64), s(top - 6)), (s(64), s(top + rows * step + 6))], fill=BONE_EDGE, width=s(10))
        d.line([(s(64), s(top - 6)), (s(64), s(top + rows * step + 6))], fill=BONE, width=s(6))
        for i in range(rows):
            y = top + i * step
            w = 44 - i * 3
            for side in (-1, 1):
                d.arc([s(64 - w if side < 0 else 64), s(y), s(64 if side < 0 else 64 + w), s(y + 30)],
                      180 if side < 0 else 270, 270 if side < 0 else 360, fill=BONE_EDGE, width=s(8))
                d.arc([s(64 - w if side < 0 else 64), s(y), s(64 if side < 0 else 64 + w), s(y + 30)],
                      180 if side < 0 else 270, 270 if side < 0 else 360, fill=BONE, width=s(4))
    return draw


def spine(d):
    for i in range(6):
        y = 14 + i * 18
        rrect(d, (48, y, 80, y + 13), 5, BONE, BONE_EDGE, 3)
        d.line([(s(40), s(y + 6)), (s(88), s(y + 6))], fill=BONE_EDGE, width=s(3))


def hand(d):
    rrect(d, (40, 60, 92, 112), 14, BONE, BONE_EDGE, 4)
    for i, (x, h) in enumerate([(40, 30), (54, 42), (68, 44), (82, 36)]):
        rrect(d, (x, 60 - h, x + 11, 66), 5, BONE, BONE_EDGE, 3)
    rrect(d, (22, 64, 44, 76), 5, BONE, BONE_EDGE, 3)


def bones(d):
    for a, b in [((26, 96), (100, 40)), ((28, 40), (102, 96))]:
        d.line([(s(a[0]), s(a[1])), (s(b[0]), s(b[1]))], fill=BONE_EDGE, width=s(16))
        d.line([(s(a[0]), s(a[1])), (s(b[0]), s(b[1]))], fill=BONE, width=s(10))
        for x, y in (a, b):
            ellipse(d, (x - 10, y - 10, x + 10, y + 10), BONE, BONE_EDGE, 3)


def small_bone(d):
    d.line([(s(44), s(84)), (s(84), s(44))], fill=BONE_EDGE, width=s(14))
    d.line([(s(44), s(84)), (s(84), s(44))], fill=BONE, width=s(9))
    for x, y in [(36, 82), (46, 92), (82, 36), (92, 46)]:
        ellipse(d, (x - 9, y - 9, x + 9, y + 9), BONE, BONE_EDGE, 3)


def goat_skull(d):
    skull(d)
    for side in (-1, 1):
        x = 64 + side * 34
        d.arc([s(x - 30), s(-4), s(x + 30), s(56)], 200 if side < 0 else 270, 340 if side < 0 else 410,
              fill=(120, 100, 80, 255), width=s(9))


def basket(base, tall=False):
    def draw(d):
        top = 30 if tall else 46
        poly(d, [(20, top), (108, top), (96, 108), (32, 108)], base, shade(base, 0.55), 4)
        for y in range(top + 12, 108, 14):
            d.line([(s(24), s(y)), (s(104), s(y))], fill=shade(base, 0.7), width=s(3))
        for x in range(36, 100, 14):
            d.line([(s(x), s(top)), (s(x + (64 - x) // 8), s(108))], fill=shade(base, 0.75), width=s(2))
        d.arc([s(30), s(top - 36), s(98), s(top + 20)], 180, 360, fill=shade(base, 0.6), width=s(6))
    return draw


def pouch(base):
    def draw(d):
        ellipse(d, (22, 44, 106, 112), base, shade(base, 0.55), 4)
        poly(d, [(44, 26), (84, 26), (74, 52), (54, 52)], base, shade(base, 0.55), 4)
        d.line([(s(46), s(52)), (s(82), s(52))], fill=(200, 160, 60, 255), width=s(5))
    return draw


def chip(d):
    rrect(d, (30, 30, 98, 98), 6, (40, 44, 52, 255), (20, 20, 24, 255), 3)
    for i in range(5):
        v = 38 + i * 13
        for a, b in [((v, 18), (v, 30)), ((v, 98), (v, 110)), ((18, v), (30, v)), ((98, v), (110, v))]:
            d.line([(s(a[0]), s(a[1])), (s(b[0]), s(b[1]))], fill=(200, 200, 200, 255), width=s(4))
    rrect(d, (46, 46, 82, 82), 4, (70, 74, 84, 255))


def diode(d):
    d.line([(s(10), s(64)), (s(118), s(64))], fill=(190, 190, 196, 255), width=s(5))
    rrect(d, (40, 48, 88, 80), 8, (200, 60, 50, 255), (110, 30, 24, 255), 3)
    d.rectangle([s(76), s(48), s(82), s(80)], fill=(240, 240, 240, 255))


def wire(bundle):
    def draw(d):
        cols = [(200, 110, 60, 255), (60, 120, 210, 255), (220, 60, 60, 255)] if bundle else [(200, 110, 60, 255)]
        for i, c in enumerate(cols):
            box = (20 + i * 6, 24 + i * 6, 108 - i * 6, 104 - i * 6)
            d.arc([s(v) for v in box], 0, 320, fill=c, width=s(7))
    return draw


def nails(d):
    for i, x in enumerate([36, 60, 84]):
        y0 = 20 + i * 6
        rrect(d, (x - 12, y0, x + 12, y0 + 8), 3, IRON, IRON_EDGE, 2)
        poly(d, [(x - 4, y0 + 8), (x + 4, y0 + 8), (x, y0 + 88)], IRON, IRON_EDGE, 2)


def glass(d):
    poly(d, [(26, 30), (102, 22), (96, 104), (32, 100)], (170, 220, 240, 170), (80, 130, 150, 255), 4)
    d.line([(s(40), s(44)), (s(56), s(36))], fill=(255, 255, 255, 230), width=s(5))


def heater(d):
    rrect(d, (18, 34, 110, 100), 8, (220, 220, 214, 255), (120, 120, 116, 255), 4)
    for x in range(30, 104, 14):
        d.line([(s(x), s(42)), (s(x), s(92))], fill=(160, 160, 156, 255), width=s(5))
    ellipse(d, (90, 18, 104, 32), (230, 80, 50, 255))


def marker(d):
    d.line([(s(40), s(112)), (s(40), s(16))], fill=(90, 70, 50, 255), width=s(7))
    poly(d, [(42, 18), (104, 34), (42, 52)], (230, 70, 50, 255), (130, 30, 20, 255), 3)


def teleport(d):
    for i, c in enumerate([(90, 60, 200, 255), (140, 110, 255, 255), (210, 190, 255, 255)]):
        box = (14 + i * 16, 30 + i * 12, 114 - i * 16, 98 - i * 12)
        ellipse(d, box, None, c, 7)


def tntbarrel(d):
    rrect(d, (26, 20, 102, 108), 18, (190, 50, 40, 255), (100, 24, 20, 255), 4)
    for y in (36, 92):
        d.line([(s(28), s(y)), (s(100), s(y))], fill=(60, 50, 44, 255), width=s(6))
    rrect(d, (40, 52, 88, 76), 4, (250, 230, 180, 255))


def wood_piece(d):
    poly(d, [(14, 60), (96, 30), (114, 66), (32, 96)], WOOD, WOOD_EDGE, 4)
    ellipse(d, (90, 30, 116, 68), shade(WOOD, 1.25), WOOD_EDGE, 3)
    d.line([(s(30), s(70)), (s(88), s(50))], fill=shade(WOOD, 0.75), width=s(3))


def chest_treasure(d):
    chest(d)
    for x, y in [(44, 36), (60, 30), (76, 36), (52, 24), (70, 22)]:
        ellipse(d, (x - 9, y - 9, x + 9, y + 9), (250, 200, 50, 255), (160, 110, 20, 255), 2)


# --- UI pictures (white, tinted by the image colour) ------------------------------------

def panel(d):
    rrect(d, (0, 0, 128, 128), 22, (255, 255, 255, 255))


def button(d):
    rrect(d, (0, 0, 128, 128), 26, (255, 255, 255, 255))
    rrect(d, (4, 64, 124, 124), 22, (225, 225, 225, 255))


def circle(d):
    ellipse(d, (2, 2, 126, 126), (255, 255, 255, 255))


def ring(d):
    ellipse(d, (4, 4, 124, 124), None, (255, 255, 255, 255), 8)


def joystick_ring(d):
    ellipse(d, (4, 4, 124, 124), (255, 255, 255, 70), (255, 255, 255, 230), 6)


def joystick_knob(d):
    ellipse(d, (8, 8, 120, 120), (255, 255, 255, 240))
    ellipse(d, (24, 22, 104, 92), (255, 255, 255, 255))


def arrow(d):
    poly(d, [(20, 52), (72, 52), (72, 26), (112, 64), (72, 102), (72, 76), (20, 76)], (255, 255, 255, 255))


def check(d):
    d.line([(s(22), s(66)), (s(52), s(96)), (s(108), s(32))], fill=(255, 255, 255, 255), width=s(16), joint="curve")


def close(d):
    for a, b in [((28, 28), (100, 100)), ((100, 28), (28, 100))]:
        d.line([(s(a[0]), s(a[1])), (s(b[0]), s(b[1]))], fill=(255, 255, 255, 255), width=s(16))


def plus(d):
    d.rectangle([s(56), s(20), s(72), s(108)], fill=(255, 255, 255, 255))
    d.rectangle([s(20), s(56), s(108), s(72)], fill=(255, 255, 255, 255))


def jump(d):
    """An upward double chevron: jump."""
    for top in (22, 58):
        d.line([(s(28), s(top + 36)), (s(64), s(top)), (s(100), s(top + 36))], fill=(255, 255, 255, 255),
               width=s(15), joint="curve")


def grab(d):
    """An open hand reaching down: pick up."""
    white = (255, 255, 255, 255)
    rrect(d, (34, 56, 94, 108), 18, white)
    for x, top in ((36, 24), (52, 14), (68, 16), (84, 26)):
        rrect(d, (x - 7, top, x + 7, 70), 7, white)
    d.line([(s(36), s(78)), (s(18), s(56))], fill=white, width=s(14), joint="curve")


def crosshair(d):
    ellipse(d, (54, 54, 74, 74), (255, 255, 255, 230), (0, 0, 0, 120), 3)


ICONS = {
    # soil kinds and raw materials
    "soil": pile((122, 84, 50, 255)),
    "sand": pile((222, 190, 120, 255)),
    "coal": lumps((40, 40, 44, 255)),
    "gold": nugget((240, 190, 40, 255)),
    "silver": nugget((200, 204, 212, 255)),
    "cuprum": nugget((200, 110, 60, 255)),
    "metal": lumps((120, 124, 132, 255)),
    "stone": lumps((140, 134, 124, 255), 2),
    "saltpeter": lumps((236, 236, 228, 255)),
    "golden_bar": bar((240, 190, 40, 255)),
    "silver_bar": bar((200, 204, 212, 255)),
    "metal_bar": bar((120, 124, 132, 255)),
    # tools and placeables
    "shovel": shovel,
    "lamp": lamp,
    "dynamite": dynamite,
    "drill": drill,
    "earth_auger": auger,
    "tractor": tractor,
    "jetpack": jetpack,
    "key": key,
    "bucket": bucket,
    "chest": chest,
    "garland": garland,
    # finds
    "vase": vase((190, 110, 70, 255)),
    "egypt_vase": vase((60, 150, 170, 255)),
    "bone": bone,
    "skull": skull,
    # interface symbols
    "search": search,
    "heart": heart,
    "battery": battery,
    "coin": coin,
    "gear": gear,
    "lock": lock,
    "star": star,
    "arrow": arrow,
    "check": check,
    "close": close,
    "plus": plus,
    "crosshair": crosshair,
    "jump": jump,
    "grab": grab,
    # plain shapes that widgets stretch and tint
    "panel": panel,
    "button": button,
    "circle": circle,
    "ring": ring,
    "joystick_ring": joystick_ring,
    "joystick_knob": joystick_knob,
}


# The catalogue's pictures ("treasureIcon" in TreasuresConfig.json), one per item.
ITEM_ICONS = {
    "item_anvil": anvil,
    "item_arm_bone": bone,
    "item_bamboo_basket": basket(STRAW),
    "item_bamboo_vase": vase((150, 170, 80, 255)),
    "item_bones": bones,
    "item_bundle_of_wires": wire(True),
    "item_busket": basket(WOOD),
    "item_chest": chest,
    "item_chest_treasure": chest_treasure,
    "item_chip": chip,
    "item_christmas_garland": garland,
    "item_coal": lumps((40, 40, 44, 255)),
    "item_cuprum": nugget((200, 110, 60, 255)),
    "item_diode": diode,
    "item_dynamite": dynamite,
    "item_egypt_vase": vase((60, 150, 170, 255)),
    "item_glass": glass,
    "item_goat_skull": goat_skull,
    "item_gold": nugget((240, 190, 40, 255)),
    "item_golden_bar": bar((240, 190, 40, 255)),
    "item_grail": grail,
    "item_hand": hand,
    "item_heater": heater,
    "item_kalitka_key": key,
    "item_lamp": lamp,
    "item_large_ribcage": ribcage(True),
    "item_leg_bone": bone,
    "item_long_vase": vase((170, 90, 120, 255)),
    "item_marker": marker,
    "item_metal": lumps((120, 124, 132, 255)),
    "item_metal_bar": bar((120, 124, 132, 255)),
    "item_nails": nails,
    "item_necklace": necklace,
    "item_old_bag": pouch((120, 90, 60, 255)),
    "item_old_basket": basket(shade(STRAW, 0.7)),
    "item_old_plate": plate((190, 180, 160, 255), cracked=True),
    "item_plate": plate((230, 232, 236, 255)),
    "item_pouch": pouch((150, 60, 60, 255)),
    "item_saltpeter": lumps((236, 236, 228, 255)),
    "item_silver": nugget((200, 204, 212, 255)),
    "item_silver_bar": bar((200, 204, 212, 255)),
    "item_skull": skull,
    "item_small_bone": small_bone,
    "item_small_ribcage": ribcage(False),
    "item_spine": spine,
    "item_stone": lumps((140, 134, 124, 255), 2),
    "item_strange_vase": vase((120, 60, 160, 255)),
    "item_teleport": teleport,
    "item_tntbarrel": tntbarrel,
    "item_vase": vase((190, 110, 70, 255)),
    "item_wire": wire(False),
    "item_wood_piece": wood_piece,
}
ICONS.update(ITEM_ICONS)


# Pictures drawn nine-sliced when stretched: this many pixels at each edge keep their size (the
# rounded corners), the middle stretches.
BORDERS = {"panel": 24, "button": 28}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, draw in ICONS.items():
        img, d = canvas(128)
        draw(d)
        save(img, name, 128)
    with open(os.path.join(OUT, "borders.json"), "w") as f:
        json.dump(BORDERS, f, indent=4, sort_keys=True)
        f.write("\n")
    print("%d icons written to %s" % (len(ICONS), os.path.normpath(OUT)))


if __name__ == "__main__":
    main()
