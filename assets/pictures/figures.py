"""The figures: carved ivory king and warder, the one-eyed god with his ravens, and the
small emblems (shield, longship, labels)."""

import math

import numpy as np

import pixelart as pa
from pixelart import Pic

IVORY = [4, (4, 2), 2, (2, 12), (15, 12), 15]
WARDER = [3, (3, 2), 2, (2, 5), 5]  # colours 2, 3, 5 only: the flash hides and shows them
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


# ---- the ivory king (options screen) ----

def ivory_king(w, h, bg=7):
    pic = Pic(w, h, bg)
    P = lambda pts: pa.poly(w, h, pts)
    E = lambda cx, cy, rx, ry: pa.ellipse(w, h, cx, cy, rx, ry)
    cx = w / 2
    # plinth
    base = P([(18, 362), (w - 18, 362), (w - 10, 396), (10, 396)])
    part(pic, base, IVORY, 3, lift=-0.1)
    # throne: a high back with a rounded top and carved interlace panels
    back = P([(22, 70), (w - 22, 70), (w - 22, 364), (22, 364)]) | E(cx, 78, w / 2 - 22, 46)
    back &= ~pa.rect(w, h, 0, 0, w, 40)
    part(pic, back, IVORY, 4, lift=-0.05)
    panel_l = pa.rect(w, h, 30, 120, 58, 350)
    panel_r = pa.rect(w, h, w - 58, 120, w - 30, 350)
    for panel in (panel_l, panel_r):
        pic.put(panel, 4)
        pa.draw_knot(pic, panel, 9.9, ["XA", "BX"], 5.0, [2, (2, 12), (15, 12)], 4, 4,
                     offset=(0, 3))
        pic.outline(panel, 1)
    arch = E(cx, 86, 62, 34) & ~E(cx, 86, 54, 27)
    part(pic, arch, IVORY, 1.5)
    # robe: a bell from the shoulders to the feet, with pleats
    robe = P([(70, 150), (w - 70, 150), (w - 44, 352), (44, 352)])
    part(pic, robe, IVORY, 6, gain=1.0)
    for k in range(7):
        x0 = 62 + k * 17
        lines(pic, [[(x0 + 6, 290), (x0 - 2 + (k - 3) * 2, 350)]], 1.4, 4, robe)
    pic.outline(robe, 1)
    # knees and the sword across them
    knees = E(cx - 28, 262, 34, 20) | E(cx + 28, 262, 34, 20)
    part(pic, knees, IVORY, 5, outline=1)
    blade = P([(30, 246), (w - 50, 246), (w - 36, 251), (w - 50, 256), (30, 256)])
    part(pic, blade, [8, 2, (2, 15), 15], 1.5, outline=1)
    lines(pic, [[(34, 251), (w - 52, 251)]], 1.0, 8)
    guard = P([(58, 232), (66, 232), (66, 270), (58, 270)])
    part(pic, guard, GOLD, 1.5, outline=1)
    grip = P([(30, 246), (58, 246), (58, 256), (30, 256)])
    part(pic, grip, WOOD, 1.5, outline=1)
    pommel = E(24, 251, 8, 9)
    part(pic, pommel, GOLD, 2, outline=1)
    # arms and hands resting on the sword
    arm_l = P([(72, 156), (94, 160), (96, 236), (76, 244), (60, 232)])
    arm_r = P([(w - 72, 156), (w - 94, 160), (w - 96, 236), (w - 76, 244), (w - 60, 232)])
    for arm in (arm_l, arm_r):
        part(pic, arm, IVORY, 5, outline=1)
    for hx in (78, w - 78):
        hand = E(hx, 244, 14, 11)
        part(pic, hand, IVORY, 2.5, outline=1)
        lines(pic, [[(hx - 8, 240 + k * 4), (hx + 8, 240 + k * 4)] for k in range(3)], 1, 4,
              hand)
    # beard, falling in locks onto the chest
    beard = P([(cx - 30, 118), (cx + 30, 118), (cx + 26, 196), (cx, 212), (cx - 26, 196)])
    part(pic, beard, IVORY, 4, outline=1)
    for k in range(-2, 3):
        lines(pic, [[(cx + k * 10, 128), (cx + k * 9 + 2, 150), (cx + k * 8 - 2, 176),
                     (cx + k * 6, 204)]], 1.4, 4, beard)
    # head: a long face with big almond eyes, hair in locks, a crown
    hair = E(cx, 100, 36, 42) | P([(cx - 36, 100), (cx + 36, 100), (cx + 40, 150),
                                    (cx + 26, 156), (cx - 26, 156), (cx - 40, 150)])
    part(pic, hair, IVORY, 3, lift=-0.1, outline=1)
    for k in range(4):
        for side in (-1, 1):
            lines(pic, [[(cx + side * (22 + k * 4), 72 + k * 3),
                         (cx + side * (30 + k * 2.5), 110), (cx + side * (30 + k * 2.5), 152)]],
                  1.2, 4, hair)
    face = E(cx, 102, 25, 34)
    part(pic, face, IVORY, 5, gain=1.0, outline=1)
    for ex in (cx - 12, cx + 12):
        eye = E(ex, 92, 8, 5)
        pic.put(eye, 15)
        pic.outline(eye, 1)
        pic.put(E(ex, 92, 3, 3.5), 1)
    brow = lines(pic, [[(cx - 22, 84), (cx - 4, 83)], [(cx + 4, 83), (cx + 22, 84)]], 1.6, 4)
    nose = P([(cx - 2, 90), (cx + 2, 90), (cx + 6, 112), (cx - 6, 112)])
    part(pic, nose, IVORY, 1.5)
    lines(pic, [[(cx - 6, 112), (cx + 6, 112)]], 1.2, 4)
    moustache = P([(cx - 18, 124), (cx, 116), (cx + 18, 124), (cx + 12, 128), (cx, 122),
                   (cx - 12, 128)])
    part(pic, moustache, IVORY, 1.5, outline=1)
    crown = P([(cx - 34, 52), (cx - 30, 26), (cx - 22, 42), (cx - 12, 20), (cx - 4, 40),
               (cx, 14), (cx + 4, 40), (cx + 12, 20), (cx + 22, 42), (cx + 30, 26),
               (cx + 34, 52), (cx + 32, 68), (cx - 32, 68)])
    part(pic, crown, GOLD, 2.5, outline=1)
    lines(pic, [[(cx - 32, 60), (cx + 32, 60)]], 1.2, 9, crown)
    for gx in (cx - 20, cx, cx + 20):
        gem = E(gx, 60, 3, 3)
        pic.put(gem, 13)
    # feet under the robe
    for fx in (cx - 22, cx + 22):
        foot = E(fx, 356, 16, 7)
        part(pic, foot, IVORY, 2, outline=1)
    pic.outline(back, 1)
    return pic


# ---- the warder (settings screen, flashed in): colours 2, 3 and 5 only on slate ----

def warder(w, h):
    pic = Pic(w, h, 7)
    P = lambda pts: pa.poly(w, h, pts)
    E = lambda cx, cy, rx, ry: pa.ellipse(w, h, cx, cy, rx, ry)
    cx = w / 2 + 4
    base = P([(14, 270), (w - 14, 270), (w - 8, 296), (8, 296)])
    part(pic, base, WARDER, 3, outline=3)
    robe = P([(cx - 34, 104), (cx + 34, 104), (cx + 52, 274), (cx - 52, 274)])
    part(pic, robe, WARDER, 6, outline=3)
    for k in range(6):
        x0 = cx - 40 + k * 17
        lines(pic, [[(x0 + 4, 200), (x0 + (k - 2.5) * 3, 272)]], 1.3, 3, robe)
    # sword held upright in the right hand
    blade = P([(w - 30, 30), (w - 24, 18), (w - 18, 30), (w - 18, 150), (w - 30, 150)])
    part(pic, blade, WARDER, 1.5, lift=0.2, outline=3)
    lines(pic, [[(w - 24, 28), (w - 24, 148)]], 1, 2)
    guard = P([(w - 40, 150), (w - 8, 150), (w - 8, 157), (w - 40, 157)])
    part(pic, guard, WARDER, 1.2, outline=3)
    fist = E(w - 24, 168, 11, 11)
    part(pic, fist, WARDER, 2.5, outline=3)
    arm = P([(cx + 26, 108), (cx + 40, 112), (w - 22, 160), (w - 34, 176), (cx + 24, 150)])
    part(pic, arm, WARDER, 4, outline=3)
    # head: conical helmet with a nose guard, wide eyes, a short beard
    beard = P([(cx - 20, 80), (cx + 20, 80), (cx + 14, 112), (cx, 120), (cx - 14, 112)])
    part(pic, beard, WARDER, 3, outline=3)
    for k in range(-1, 2):
        lines(pic, [[(cx + k * 8, 88), (cx + k * 7, 114)]], 1.2, 3, beard)
    face = E(cx, 70, 19, 22)
    part(pic, face, WARDER, 4, outline=3)
    for ex in (cx - 8, cx + 8):
        eye = E(ex, 70, 5.5, 3.5)
        pic.put(eye, 5)
        pic.outline(eye, 3)
        pic.put(E(ex, 70, 2, 2.5), 3)
    helmet = P([(cx - 24, 62), (cx - 20, 38), (cx, 12), (cx + 20, 38), (cx + 24, 62)])
    part(pic, helmet, WARDER, 3, lift=0.1, outline=3)
    lines(pic, [[(cx - 22, 58), (cx + 22, 58)], [(cx, 16), (cx, 58)]], 1.5, 3, helmet)
    noseguard = P([(cx - 3, 58), (cx + 3, 58), (cx + 3, 82), (cx - 3, 82)])
    part(pic, noseguard, WARDER, 1, lift=0.2, outline=3)
    # the kite shield before him, with a carved cross-knot
    shield = P([(10, 120), (cx + 6, 112), (cx + 10, 150), (cx - 24, 262), (6, 170)]) | \
        E((10 + cx + 6) / 2, 128, (cx - 4) / 2, 18)
    part(pic, shield, WARDER, 6, gain=0.8, outline=3)
    rim = shield & ~pa.shrink(pa.shrink(pa.shrink(shield)))
    pic.put(rim & ~pa.shrink(rim), 3)
    boss_x, boss_y = (cx - 14) / 1.4 + 18, 160
    boss = E(boss_x, boss_y, 11, 11)
    part(pic, boss, WARDER, 2.5, lift=0.15, outline=3)
    lines(pic, [[(boss_x, 124), (boss_x, 148)], [(boss_x, 172), (boss_x - 4, 226)],
                [(18, boss_y), (boss_x - 12, boss_y)], [(boss_x + 12, boss_y), (cx, boss_y)]],
          2.0, 3, pa.shrink(shield, True))
    return pic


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
