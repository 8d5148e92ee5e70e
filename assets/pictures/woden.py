"""Woden for the tutorial's backdrop: the old one-eyed god in his wide hat and dark cloak, his
beard long and grey, the spear in his fist, one raven on his shoulder and one on the wing.
Drawn on colour 0, which the screen leaves transparent over the oak planks."""


import numpy as np

import pixelart as pa
from ivory import Carver
from pixelart import Pic

SKIN = [4, (4, 10), (2, 10), (15, 10), 15]
SKIN_DARK = [1, 4, (4, 10)]
BEARD = [7, (7, 8), 8, (8, 2), 2, (2, 15), 15]
CLOAK = [1, (1, 7), 7, (7, 8), 8]
HAT = [1, (1, 7), 7, (7, 8), 8]
RAVEN = [1, (1, 7), 7, 8]
WOOD = [1, 4, (4, 9), 9]
IRON = [1, 7, 8, 2, (2, 15), 15]
GOLD = [9, 10, 11, 12, 15]
EDGE = 1


def raven(c, x, y, s, facing=1, flying=False):
    """A raven, facing 1 to the right: body, head with a heavy beak, tail, wing or wings."""
    f = facing
    P = lambda pts: c.P([(x + f * px * s, y + py * s) for px, py in pts])
    E = lambda ex, ey, rx, ry: c.E(x + f * ex * s, y + ey * s, rx * s, ry * s)
    pic = c.pic
    if flying:
        far = P([(-4, -2), (-14, -30), (-4, -44), (8, -40), (6, -22), (10, -4)])
        c.part(far, 3, ramp=RAVEN, lift=-0.15)
    tail = P([(-14, -2), (-40, 4), (-42, 12), (-14, 8)])
    body = E(0, 0, 18, 10) | tail
    c.part(body, 4, ramp=RAVEN, gain=1.6)
    head = E(16, -9, 8, 7)
    beak = P([(20, -13), (38, -6), (22, -5), (20, -6)])
    c.part(head | beak, 2.5, ramp=RAVEN, gain=1.6)
    c.groove([[(x + f * 22 * s, y - 8 * s), (x + f * 36 * s, y - 6 * s)]], 1.0, lip=False,
             clip=beak)
    pic.put(E(18, -10, 1.6 + 0.3 / s, 1.6 + 0.3 / s), 15)
    if flying:
        near = P([(-6, 0), (8, -4), (22, 2), (6, 28), (-8, 40), (-14, 30)])
        c.part(near, 3, ramp=RAVEN, gain=1.5)
        for k in range(4):
            c.groove([[(x + f * (4 - k * 4) * s, y + (4 + k * 4) * s),
                       (x + f * (-6 - k * 3) * s, y + (30 + k * 2) * s)]], 1.0,
                     clip=near, cut=EDGE, lip_colour=8)
    else:
        wing = P([(-12, -5), (10, -7), (8, 6), (-30, 10)])
        c.part(wing, 3, ramp=RAVEN, lift=-0.05)
        for k in range(3):
            c.groove([[(x + f * (6 - k * 8) * s, y - 4 * s), (x + f * (-6 - k * 8) * s,
                                                             y + 7 * s)]], 1.0, clip=wing,
                     cut=EDGE, lip_colour=8)
        for lx in (2, 9):
            pic.put(P([(lx, 8), (lx + 2, 8), (lx + 4, 20), (lx + 2, 20)]), EDGE)


def woden(w, h):
    pic = Pic(w, h, 0)
    c = Carver(pic, CLOAK, EDGE, 8, EDGE)
    cx = 176
    # the spear standing at his right side, behind the shoulder
    shaft = c.P([(306, 52), (313, 52), (318, h), (310, h)])
    c.part(shaft, 1.5, ramp=WOOD, gain=2.0)
    head = c.P([(310, 0), (322, 22), (318, 50), (310, 60), (302, 50), (298, 22)])
    c.part(head, 2.5, ramp=IRON, gain=1.6, lift=0.1)
    c.groove([[(310, 6), (310, 56)]], 1.0, clip=head, lip=False)
    c.part(c.P([(302, 58), (318, 58), (316, 68), (304, 68)]), 1.2, ramp=GOLD)
    # long grey hair falling from under the hat to the shoulders
    hair = c.P([(cx - 62, 104), (cx + 64, 104), (cx + 74, 236), (cx - 72, 236)])
    c.part(hair, 6, ramp=BEARD, lift=-0.1)
    for k in range(6):
        for side in (-1, 1):
            x0 = cx + side * (50 + k * 4)
            c.groove([[(x0, 112), (x0 + side * 4, 170), (x0 + side * 6, 232)]], 1.2,
                     clip=hair, cut=7, lip_colour=2)
    # the cloak over broad shoulders, folds falling from the brooch
    cloak = c.P([(cx - 168, h), (cx - 150, 286), (cx - 110, 226), (cx - 60, 206),
                 (cx + 60, 206), (cx + 110, 226), (cx + 150, 286), (cx + 168, h)])
    c.part(cloak, 12, gain=1.2, lift=0.05)
    for k in range(-4, 5):
        if k == 0:
            continue
        x0 = cx + k * 36
        c.groove([[(x0 * 0.6 + cx * 0.4 + k * 4, 250), (x0 + k * 4, h)]], 1.6, clip=cloak,
                 lip_colour=8)
    # the hood's edge round the neck
    c.part(c.E(cx, 226, 78, 30) & pa.rect(w, h, 0, 210, w, 246), 5, lift=-0.05)
    # the beard, long and parted, over the chest
    beard = c.P([(cx - 50, 140), (cx + 50, 140), (cx + 60, 190), (cx + 56, 250),
                 (cx + 36, 320), (cx + 12, 366), (cx + 2, 350), (cx - 6, 372), (cx - 30, 324),
                 (cx - 54, 252), (cx - 60, 190)]) & ~c.E(cx, 146, 37, 46)
    c.part(beard, 8, ramp=BEARD, gain=1.2, lift=0.08)
    for k in range(-5, 6):
        pts = pa.bezier([(cx + k * 10, 150 + abs(k) * 3), (cx + k * 11 + 6, 230),
                         (cx + k * 8 - 6, 290),
                         (cx + k * 4, 356)], 24)
        c.groove([pts], 1.3, clip=beard, cut=7, lip_colour=15)
    # the brooch that pins the cloak
    c.part(c.E(cx - 96, 250, 15, 15), 3, ramp=GOLD, lift=0.1)
    pic.put(c.E(cx - 96, 250, 5, 5), 13)
    c.groove([[(cx - 108, 250), (cx - 84, 250)]], 1.0, clip=c.E(cx - 96, 250, 13, 13),
             cut=9, lip=False)
    # the fist round the spear
    sleeve = c.P([(266, 300), (300, 290), (326, 300), (330, 344), (270, 350)])
    c.part(sleeve, 5, lift=0.05)
    fist = c.E(312, 286, 16, 14)
    c.part(fist, 3, ramp=SKIN, lift=0.05)
    c.groove([[(300, 278 + k * 6), (324, 280 + k * 6)] for k in range(3)], 1.0, clip=fist,
             lip=False, cut=4)
    # the face, shadowed under the brim
    face = c.E(cx, 146, 38, 47) & pa.rect(w, h, 0, 96, w, 212)
    c.part(face, 9, ramp=SKIN, gain=1.0, lift=0.1)
    shade = face & (pic.y < 122 + 6 * np.sin(pic.x / 19.0))
    pic.paint(shade, SKIN_DARK, np.clip(0.9 - (122 - pic.y) / 20.0, 0, 1))
    # brows, the seeing eye, the lost eye under its scar
    c.groove([[(cx - 34, 128), (cx - 20, 124), (cx - 6, 128)],
              [(cx + 6, 128), (cx + 20, 124), (cx + 34, 128)]], 3.2, cut=2, lip_colour=15)
    eye = c.E(cx - 19, 140, 9, 5)
    pic.put(eye, 15)
    pic.outline(eye, EDGE)
    pic.put(c.E(cx - 18, 140, 4, 4.5) & eye, 8)
    pic.put(c.E(cx - 18, 140, 2, 2.2), EDGE)
    pic.put(c.E(cx - 20, 138.5, 0.8, 0.8), 15)
    c.groove([[(cx + 10, 141), (cx + 19, 144), (cx + 28, 141)]], 1.6, lip=False, cut=4)
    c.groove([[(cx + 14, 126), (cx + 24, 156)]], 1.6, cut=13, lip=False)
    c.groove([[(cx - 30, 152), (cx - 22, 158)], [(cx + 24, 158), (cx + 32, 152)]], 1.0,
             cut=4, lip=False)
    # the long nose
    nose = c.P([(cx - 4, 134), (cx + 4, 134), (cx + 11, 178), (cx - 11, 178)])
    c.part(nose, 3, ramp=SKIN, lift=0.12, outline=False)
    c.groove([[(cx + 6, 140), (cx + 11, 176)], [(cx - 10, 180), (cx + 10, 180)]], 1.2,
             lip=False, cut=4)
    # the moustache sweeping down into the beard
    must = c.P([(cx - 52, 214), (cx - 30, 188), (cx - 6, 182), (cx, 186), (cx + 6, 182),
                (cx + 30, 188), (cx + 52, 214), (cx + 40, 214), (cx + 16, 196), (cx, 194),
                (cx - 16, 196), (cx - 40, 214)])
    c.part(must, 3, ramp=BEARD, lift=0.12)
    for k in (-1, 1):
        c.groove([[(cx + k * 10, 188), (cx + k * 28, 196), (cx + k * 42, 210)]], 1.0,
                 clip=must, cut=8, lip=False)
    # the wide-brimmed hat, its brim dipping over the lost eye
    crown = c.P([(cx - 56, 108), (cx - 48, 44), (cx - 30, 18), (cx + 8, 10), (cx + 40, 22),
                 (cx + 56, 52), (cx + 60, 108)])
    c.part(crown, 8, ramp=HAT, gain=1.2, lift=0.05)
    c.groove([[(cx - 16, 22), (cx + 4, 40), (cx + 30, 30)]], 1.6, clip=crown, lip_colour=8)
    band = crown & pa.rect(w, h, 0, 88, w, 104)
    c.part(band, 2, ramp=[4, (4, 13), 13], lift=0.05)
    brim = c.P([(cx - 112, 118), (cx - 80, 98), (cx - 30, 90), (cx + 30, 92), (cx + 84, 104),
                (cx + 118, 126), (cx + 104, 132), (cx + 40, 122), (cx - 30, 118),
                (cx - 90, 122)])
    c.part(brim, 4, ramp=HAT, gain=1.5, lift=0.1)
    # the ravens: Thought on his shoulder, Memory on the wing
    raven(c, 62, 196, 1.6, facing=1)
    raven(c, 78, 46, 1.3, facing=1, flying=True)
    c.silhouette()
    return pic
