"""The figures: the one-eyed god with his ravens, and the carving helpers the ornaments use."""

import math

import numpy as np

import pixelart as pa
from pixelart import Pic

GOLD = [4, 9, (9, 10), 10, 11, (11, 12), 12, (12, 15), 15]
WOOD = [4, (4, 9), 9, 10, 11]
IRON = [1, 8, (8, 2), 2]
CLOAK = [1, (1, 7), 7, 8]
BEARD = [8, (8, 2), 2, (2, 15), 15]
SKIN = [4, (4, 2), (2, 12), (15, 12)]
RAVEN = [1, (1, 8), 8]
CRIMSON = [4, (4, 13), 13]


def part(pic, mask, ramp, soft=3.0, gain=1.2, lift=0.0, outline=None, where=None):
    """Paints one carved part: rounded by relief, lit from the top left."""
    shade = np.clip(pa.relief(mask, soft, gain=gain) + lift, 0, 1)
    pic.paint(mask, ramp, shade)
    if outline is not None:
        pic.outline(mask, outline, where)
    return mask


def engrave(pic, mask, colour):
    pic.put(mask, colour)


def lines(pic, segs, width, colour, clip=None):
    m = np.zeros((pic.h, pic.w), bool)
    for pts in segs:
        m |= pa.thick_line(pic.w, pic.h, pts, width)
    if clip is not None:
        m &= clip
    pic.put(m, colour)
    return m


# ---- ravens and the one-eyed god ----

def raven(pic, x, y, s, facing=1, flying=False):
    """A raven: body, head and beak, tail, wing; facing 1 looks right."""
    f = facing
    P = lambda pts: pa.poly(pic.w, pic.h, [(x + f * px * s, y + py * s) for px, py in pts])
    E = lambda ex, ey, rx, ry: pa.ellipse(pic.w, pic.h, x + f * ex * s, y + ey * s, rx * s, ry * s)
    body = E(0, 0, 16, 9) | P([(-12, -2), (-34, 6), (-36, 12), (-12, 8)])
    head = E(14, -8, 7, 6.5)
    beak = P([(18, -11), (32, -6), (18, -4)])
    if flying:
        wing = P([(-6, -4), (-2, -34), (10, -48), (6, -22), (14, -6)])
        wing2 = P([(-4, 2), (-20, 26), (-10, 30), (8, 6)])
    else:
        wing = P([(-10, -4), (8, -6), (6, 6), (-24, 10)])
        wing2 = np.zeros_like(body)
    legs = P([(0, 8), (2, 8), (4, 18), (2, 18)]) | P([(6, 8), (8, 8), (10, 18), (8, 18)])
    m = body | head | beak | wing | wing2 | (legs if not flying else np.zeros_like(body))
    pic.outline(m, 1, diagonal=True)
    part(pic, m, RAVEN, 3, gain=1.5)
    pic.put(wing & ~pa.shrink(wing), 1)
    pic.put(E(16, -9, 1.6, 1.6), 15)
    return m


def woden(w, h):
    pic = Pic(w, h, 0)
    P = lambda pts: pa.poly(w, h, pts)
    E = lambda cx, cy, rx, ry: pa.ellipse(w, h, cx, cy, rx, ry)
    cx = 178
    # the spear, behind him on the right
    shaft = P([(300, 40), (306, 40), (314, 380), (306, 380)])
    head = P([(303, 0), (314, 30), (303, 52), (292, 30)])
    sp = shaft | head
    pic.outline(sp, 1, diagonal=True)
    part(pic, shaft, WOOD, 1.2)
    part(pic, head, IRON + [(2, 15)], 1.5, lift=0.1)
    lines(pic, [[(303, 6), (303, 48)]], 1, 8, head)
    # cloak over broad shoulders
    cloak = P([(cx - 150, 380), (cx - 120, 250), (cx - 70, 200), (cx + 70, 200),
               (cx + 120, 250), (cx + 150, 380)])
    part(pic, cloak, CLOAK, 10, gain=1.0, lift=0.1)
    for k in range(-3, 4):
        lines(pic, [[(cx + k * 30, 250), (cx + k * 40, 380)]], 1.5, 1, cloak)
    pic.outline(cloak, 1, diagonal=True)
    # the long beard
    beard = P([(cx - 52, 178), (cx + 52, 178), (cx + 46, 300), (cx + 20, 352), (cx, 362),
               (cx - 20, 352), (cx - 46, 300)])
    part(pic, beard, BEARD, 6, gain=1.0)
    for k in range(-4, 5):
        lines(pic, [[(cx + k * 10, 190), (cx + k * 11 + 3, 250), (cx + k * 9 - 3, 300),
                     (cx + k * 5, 350)]], 1.3, 8, beard)
    pic.outline(beard, 1, diagonal=True)
    # brooch at the throat
    brooch = E(cx - 78, 236, 14, 14)
    part(pic, brooch, GOLD, 3, outline=1)
    pic.put(E(cx - 78, 236, 4, 4), 13)
    # face
    face = E(cx, 150, 44, 54)
    part(pic, face, SKIN, 8, gain=0.9, lift=0.05)
    pic.outline(face, 1)
    # moustache
    must = P([(cx - 40, 196), (cx - 6, 178), (cx, 184), (cx + 6, 178), (cx + 40, 196),
              (cx + 30, 202), (cx, 190), (cx - 30, 202)])
    part(pic, must, BEARD, 2, outline=1)
    nose = P([(cx - 4, 140), (cx + 4, 140), (cx + 10, 176), (cx - 10, 176)])
    part(pic, nose, SKIN, 2, lift=0.1)
    lines(pic, [[(cx - 10, 176), (cx - 4, 179), (cx + 4, 179), (cx + 10, 176)]], 1.2, 4)
    # the seeing eye, and the other closed under a scar
    eye = E(cx + 18, 138, 9, 5)
    pic.put(eye, 15)
    pic.outline(eye, 1)
    pic.put(E(cx + 18, 138, 3.5, 4), 8)
    pic.put(E(cx + 18, 138, 1.5, 1.5), 1)
    lines(pic, [[(cx - 28, 138), (cx - 18, 141), (cx - 8, 138)]], 1.6, 1)
    lines(pic, [[(cx - 26, 124), (cx - 12, 156)]], 1.4, 13)
    lines(pic, [[(cx - 34, 124), (cx - 6, 124)], [(cx + 6, 124), (cx + 32, 124)]], 2.2, 8)
    # the wide-brimmed hat
    brim = E(cx, 110, 96, 20)
    crown = P([(cx - 52, 112), (cx - 42, 42), (cx - 20, 22), (cx + 24, 22), (cx + 44, 40),
               (cx + 54, 112)])
    hat = brim | crown
    pic.outline(hat, 1, diagonal=True)
    part(pic, hat, CLOAK, 6, lift=0.05)
    pic.put(brim & ~pa.shrink(brim) & ~crown, 1)
    band = crown & pa.rect(w, h, 0, 92, w, 104)
    part(pic, band, CRIMSON, 1.5)
    # ravens: one on the left shoulder, one flying above the right
    raven(pic, 62, 180, 2.0, facing=1)
    raven(pic, 322, 110, 1.7, facing=-1, flying=True)
    return pic
