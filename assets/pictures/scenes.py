"""The full-screen pictures and the small ornaments: text-screen borders, the closing
sea, the beast frieze, the shield, the longship, the labels and the knotted rule."""

import math

import numpy as np

import woden
from ivory import Carver
import lettering as lt
import pixelart as pa
from figures import GOLD, IRON, WOOD, part
from pixelart import Pic

COPPER = [4, (4, 9), 9, 10, 11]
STONE = [1, 8, (8, 2), 2]


def serpents(pic, x0, x1, cy, amp, period, width, ramp, outline=1, midline=None, phase=0.0):
    """Two strands weaving along a row, crossing every half period, over and under in turn."""
    xs = np.linspace(x0, x1, int((x1 - x0) * 2) + 2)
    ys_a = cy + amp * np.sin((xs - x0) * 2 * math.pi / period + phase)
    ys_b = cy - amp * np.sin((xs - x0) * 2 * math.pi / period + phase)
    d_a = pa.dist_to_polyline(pic, list(zip(xs, ys_a)))
    d_b = pa.dist_to_polyline(pic, list(zip(xs, ys_b)))
    k = np.round(((pic.x + 0.5 - x0) * 2 / period) + phase / math.pi).astype(int)
    a_top = (k & 1) == 0
    hw = width / 2
    top = np.where(a_top, d_a, d_b)
    bot = np.where(a_top, d_b, d_a)
    covered = top < hw + 2
    for dist, m in ((bot, (bot < hw + 1) & ~covered), (top, top < hw + 1)):
        pic.paint(m & (dist < hw), ramp, 1 - dist / hw * 0.9)
        pic.put(m & (dist >= hw), outline)
        if midline is not None:
            pic.put(m & (dist < 0.7), midline)
    return (top < hw + 1) | (bot < hw + 1)


def beast_head(pic, x, y, s, facing, ramp):
    f = facing
    P = lambda pts: pa.poly(pic.w, pic.h, [(x + f * px * s, y + py * s) for px, py in pts])
    E = lambda ex, ey, rx, ry: pa.ellipse(pic.w, pic.h, x + f * ex * s, y + ey * s, rx * s, ry * s)
    skull = E(0, 0, 9, 8)
    snout = P([(4, -6), (22, -4), (24, 0), (8, 3)])
    jaw = P([(4, 4), (20, 6), (18, 9), (2, 8)])
    ear = P([(-6, -6), (-16, -18), (-2, -8)])
    lappet = P([(-6, 4), (-20, 12), (-22, 8), (-8, 0)])
    m = skull | snout | jaw | ear | lappet
    pic.outline(m, 1, diagonal=True)
    part(pic, m, ramp, 2.0, gain=1.4)
    eye = E(2, -2, 3, 2.2)
    pic.put(eye, 15)
    pic.put(E(3, -2, 1.2, 1.2), 1)
    return m


def frieze(w, h):
    """Two long beasts whose bodies weave along the frieze, each biting the other's tail."""
    pic = Pic(w, h, 7)
    border = pa.rect(w, h, 0, 0, w, 4) | pa.rect(w, h, 0, h - 4, w, h)
    pic.put(border, 4)
    pic.put(pa.rect(w, h, 0, 4, w, 5) | pa.rect(w, h, 0, h - 5, w, h - 4), 1)
    pic.put(pa.rect(w, h, 0, 1, w, 2), 11)
    pic.put(pa.rect(w, h, 0, h - 3, w, h - 2), 9)
    serpents(pic, 34, w - 34, h / 2, 13, 58, 9, COPPER, midline=4)
    serpents(pic, 44, w - 44, h / 2, 6, 29, 3.5, [8, 2, (2, 15)], phase=math.pi / 2)
    # legs: curled feet gripping the bodies
    for k in range(1, 12):
        x = 34 + k * 29
        if x > w - 50:
            break
        side = 1 if k % 2 else -1
        leg = [(x, h / 2 + side * 4), (x + 5, h / 2 + side * 16), (x + 11, h / 2 + side * 19),
               (x + 13, h / 2 + side * 13)]
        m = pa.thick_line(w, h, leg, 3.2)
        pic.outline(m, 1)
        pic.paint(m, COPPER, 0.6)
    beast_head(pic, 28, h / 2 - 4, 1.0, 1, COPPER)
    beast_head(pic, w - 28, h / 2 + 2, 1.0, -1, COPPER)
    return pic


def shield_emblem(w, h):
    pic = Pic(w, h, 7)
    cx, cy = w / 2, h / 2
    # crossed spears behind
    for (ax, ay, bx, by) in ((4, h - 4, w - 8, 8), (w - 4, h - 4, 8, 8)):
        m = pa.thick_line(w, h, [(ax, ay), (bx, by)], 3)
        pic.outline(m, 1)
        pic.paint(m, WOOD, 0.6)
        dx, dy = (bx - ax), (by - ay)
        n = math.hypot(dx, dy)
        ux, uy = dx / n, dy / n
        tip = pa.poly(w, h, [(bx + ux * 8, by + uy * 8), (bx - uy * 4, by + ux * 4),
                              (bx - ux * 6, by - uy * 6), (bx + uy * 4, by - ux * 4)])
        pic.outline(tip, 1)
        part(pic, tip, IRON + [(2, 15)], 1.2, lift=0.1)
    r = 33
    disc = pa.ellipse(w, h, cx, cy, r, r)
    pic.outline(disc, 1, diagonal=True)
    part(pic, disc, [4, (4, 13), 13], 6, gain=0.8)
    # painted triple-horn knot: three arcs around the middle
    ang = np.arctan2(pic.y + 0.5 - cy, pic.x + 0.5 - cx)
    rad = np.hypot(pic.y + 0.5 - cy, pic.x + 0.5 - cx)
    arms = np.zeros((h, w), bool)
    for k in range(3):
        a0 = k * 2 * math.pi / 3
        ox, oy = cx + 11 * math.cos(a0), cy + 11 * math.sin(a0)
        d = np.abs(np.hypot(pic.x + 0.5 - ox, pic.y + 0.5 - oy) - 11)
        arms |= (d < 2.2) & (rad < 26)
    pic.outline(arms, 1)
    pic.paint(arms, GOLD, 0.7)
    rim = disc & ~pa.ellipse(w, h, cx, cy, r - 4, r - 4)
    part(pic, rim, IRON, 1.5, lift=0.05)
    for k in range(8):
        a = k * math.pi / 4
        stud = pa.ellipse(w, h, cx + (r - 2) * math.cos(a), cy + (r - 2) * math.sin(a), 1.6, 1.6)
        pic.put(stud, 15)
    boss = pa.ellipse(w, h, cx, cy, 7, 7)
    pic.outline(boss, 1)
    part(pic, boss, IRON + [(2, 15), 15], 2, lift=0.1)
    return pic


def longship(pic, x, y, s, sail=True, silhouette=None):
    """A dragon-prowed longship with shields along the side; x, y is the keel's middle."""
    P = lambda pts: pa.poly(pic.w, pic.h, [(x + px * s, y + py * s) for px, py in pts])
    hull = P([(-70, -10), (70, -10), (84, -22), (94, -44), (100, -46), (96, -36), (88, -14),
              (72, 4), (-72, 4), (-88, -14), (-96, -36), (-100, -46), (-94, -44), (-84, -22)])
    head = pa.ellipse(pic.w, pic.h, x + 100 * s, y - 48 * s, 5 * s, 4 * s)
    tail = pa.ellipse(pic.w, pic.h, x - 99 * s, y - 48 * s, 4 * s, 4 * s)
    mast = P([(-1.5, -10), (1.5, -10), (1.5, -86), (-1.5, -86)])
    m = hull | head | tail | mast
    sailm = P([(-40, -80), (40, -80), (46, -30), (-46, -30)]) if sail else np.zeros_like(m)
    if silhouette is not None:
        pic.put(m | sailm, silhouette)
        return m | sailm
    pic.outline(m | sailm, 1, diagonal=True)
    part(pic, hull | head | tail, WOOD, 2.5 * s, gain=1.2)
    pic.put(mast, 4)
    if sail:
        stripes = ((np.floor((pic.x - x) / (10 * s)).astype(int)) & 1).astype(bool)
        pic.put(sailm & stripes, 13)
        pic.put(sailm & ~stripes, 15)
        pic.outline(sailm, 1)
    pic.put(pa.ellipse(pic.w, pic.h, x + 101 * s, y - 49 * s, 1.2 * s, 1.2 * s), 15)
    for k in range(-5, 6):
        c = pa.ellipse(pic.w, pic.h, x + k * 12 * s, y - 8 * s, 5 * s, 5 * s)
        pic.outline(c, 1)
        pic.put(c, (14, 15, 13)[k % 3])
        pic.put(pa.ellipse(pic.w, pic.h, x + k * 12 * s, y - 8 * s, 1.2 * s, 1.2 * s), 1)
    return m | sailm


def knot_roundel(pic, cx, cy, r):
    disc = pa.ellipse(pic.w, pic.h, cx, cy, r, r)
    pic.outline(disc, 1)
    pic.put(disc, 4)
    pa.draw_knot(pic, disc, r / 1.6, ["BA", "AB"], r / 4.2, COPPER, 1, 4,
                 offset=(r - cx, r - cy))
    ring = disc & ~pa.shrink(disc)
    pic.put(ring, 11)
    return disc


def intro_banner(w, h):
    pic = Pic(w, h, 7)
    waves = np.zeros((h, w), bool)
    wy = h - 9 + 2.5 * np.sin(pic.x / 7.0)
    waves = pic.y > wy
    pic.paint(waves, [8, (8, 2), 2], np.where(pic.y < wy + 2, 0.9, 0.2))
    longship(pic, w / 2, h - 9, 0.42)
    knot_roundel(pic, 20, h / 2, 17)
    knot_roundel(pic, w - 21, h / 2, 17)
    return pic


def label(w, h, word, letters, edge, pieces):
    """BLACK or WHITE between two pieces: letters in `letters`, outlined in `edge`."""
    pic = Pic(w, h, 7)
    fnt = pa.font("JunicodeTwoBeta-Bold.otf", 24)
    m = pa.text(w, h, word, fnt, w / 2, h / 2 + 1, "mm")
    pic.outline(m, edge, diagonal=True)
    pic.put(m, letters)
    # a light edge along the tops of the letters
    top = m & ~np.roll(m, 1, 0)
    pic.put(top, 2)
    for (px, colour) in zip((12, w - 13), pieces):
        r = 7
        cyy = h / 2
        arch = pa.poly(w, h, [(px - r, cyy + r), (px - r * 0.7, cyy - r * 0.2), (px, cyy - r * 1.15),
                              (px + r * 0.7, cyy - r * 0.2), (px + r, cyy + r)])
        pic.outline(arch, 1, diagonal=True)
        pic.put(arch, colour)
    return pic


def knotted_rule(w, h):
    pic = Pic(w, h, 0)
    line_m = pa.rect(w, h, 0, h // 2 - 1, w, h // 2 + 1)
    pic.put(line_m, 11)
    pic.outline(line_m, 1)
    serpents(pic, 18, w - 18, h / 2, 6, 20, 3.5, GOLD[2:])
    d = pa.ellipse(w, h, w / 2, h / 2, 6, 6)
    pic.outline(d, 1)
    part(pic, d, GOLD, 1.5)
    return pic


# ---- full screens ----

def rune_w_total(mask):
    cols = np.where(mask.any(axis=0))[0]
    return int(cols.max()) + 2 if len(cols) else 0


def timber_frame(pic, inner, ramp_post):
    """Dark planks outside `inner`, with a carved wooden frame round it."""
    w, h = pic.w, pic.h
    X, Y = pic.x, pic.y
    col = np.floor(X / 40.0).astype(int)
    xx = X - col * 40
    grain = np.sin((xx + 2 * np.sin(Y / 31.0 + col)) * 2 * math.pi / 9.0 + col)
    shade = np.where(grain > 0.9, 0.35, 0.6)
    shade = np.where(xx < 2, 0.85, np.where(xx > 37, 0.3, shade))
    out = ~inner
    pic.paint(out, [1, (1, 4), 4, (4, 9)], shade)
    frame = pa.grow(pa.grow(pa.grow(pa.grow(pa.grow(pa.grow(inner)))))) & ~inner
    frame = pa.grow(pa.grow(frame)) & ~inner
    part(pic, frame, ramp_post, 2.0, gain=1.5)
    pic.outline(frame, 1)
    pic.put(inner & ~pa.shrink(inner), 1)
    return frame


def textscrn(w, h):
    pic = Pic(w, h, 7)
    inner = pa.rect(w, h, 112, 116, 632, 472)
    timber_frame(pic, inner, WOOD)
    # carved post on the left with interlace running down it
    post = pa.rect(w, h, 24, 20, 88, 470)
    part(pic, post, WOOD, 4)
    pic.outline(post, 1)
    core = pa.rect(w, h, 32, 60, 80, 430)
    pic.put(core, 4)
    pa.draw_knot(pic, core, 12, ["BA", "AB", "XX", "XX"], 5.5, COPPER, 1, 4, offset=(-2, 0))
    pic.outline(core, 1)
    for cy in (40, 450):
        knot_roundel(pic, 56, cy, 15)
    # the lintel across the top with runes carved in it
    lintel = pa.rect(w, h, 112, 30, 632, 84)
    part(pic, lintel, WOOD, 4)
    pic.outline(lintel, 1)
    rm = pa.rune_mask(w, h, "h e r : b e g i n s : th e : s a g a : o f : th e : w a r d",
                      0, 0, 20, 2.0)
    rw = rune_w_total(rm)
    shifted = np.zeros_like(rm)
    x0 = int(372 - rw / 2)
    shifted[46:46 + 22, x0:x0 + rw] = rm[0:22, 0:rw]
    pic.put(shifted & lintel, 4)
    pic.put(np.roll(shifted, 1, 0) & lintel & ~shifted, 11)
    return pic


def textscn(w, h):
    """The about pages: a dark panel for the titles, knotwork down the left, runes below."""
    pic = Pic(w, h, 1)
    X, Y = pic.x, pic.y
    top = pa.rect(w, h, 0, 0, w, 154)
    pic.paint(top, pa.smooth_ramp([1, 7]), np.clip(Y / 200.0, 0, 1))
    strip = pa.rect(w, h, 8, 0, 70, h)
    pic.put(strip, 4)
    pa.draw_knot(pic, strip, 14, ["BA", "AB", "XX", "XX"], 6, COPPER, 1, 4)
    pic.outline(strip, 1)
    rule = pa.rect(w, h, 78, 150, w, 156)
    part(pic, rule, GOLD, 1.5)
    pic.outline(rule, 1)
    bottom = pa.rect(w, h, 78, 434, w, h)
    pic.put(bottom, 1)
    rule2 = pa.rect(w, h, 78, 432, w, 436)
    part(pic, rule2, GOLD, 1.2)
    for x0, x1 in ((90, 222), (498, 630)):
        rm = pa.rune_mask(w, h, "r u n a : w a r d", 0, 0, 16, 1.6)
        rw = rune_w_total(rm)
        placed = np.zeros_like(rm)
        xs = int((x0 + x1) / 2 - rw / 2)
        placed[446:446 + 18, xs:xs + rw] = rm[0:18, 0:rw]
        pic.put(placed, 9)
    return pic


def skrttlab(w, h):
    pic = Pic(w, h, 0)
    lt.runeward(pic, 40, w / 2, 12)
    rm = pa.rune_mask(w, h, "th e : w a r d : o f : th e : k i n g", 0, 0, 14, 1.5)
    rw = rune_w_total(rm)
    placed = np.zeros_like(rm)
    xs = int(w / 2 - rw / 2)
    placed[66:66 + 16, xs:xs + rw] = rm[0:16, 0:rw]
    pic.outline(placed, 1, diagonal=True)
    pic.put(placed, 2)
    c = Carver(pic, woden.CLOAK, woden.EDGE, 8, woden.EDGE)
    woden.raven(c, 31, 74, 0.7, facing=1)
    woden.raven(c, w - 32, 74, 0.7, facing=-1)
    c.silhouette()
    return pic


def close(w, h):
    """Evening at sea: a longship rows out under a sunset; the quit question stands in the sky
    on the right."""
    pic = Pic(w, h, 7)
    X, Y = pic.x, pic.y
    horizon = 330
    skym = Y < horizon
    pic.paint(skym, pa.smooth_ramp([1, 7, 8, 13, 9, 11, 12]), np.clip((Y / horizon) ** 1.4, 0, 1))
    sun = pa.ellipse(w, h, 470, horizon, 40, 40) & skym
    pic.paint(sun, [12, (12, 14), 14], np.clip((Y - 290) / 40.0, 0, 1) * 0.4 + 0.6)
    # mountains on the far shore
    mtn = (Y > horizon - 40 - 30 * np.sin(X / 70.0) - 18 * np.sin(X / 23.0 + 1)) & skym & \
        (X < 330)
    pic.paint(mtn, [1, (1, 4), 4], np.clip((Y - 250) / 80.0, 0, 1) * 0.8)
    sea = ~skym
    pic.paint(sea, pa.smooth_ramp([8, 7, 1]), np.clip((Y - horizon) / 150.0, 0, 1))
    glint = sea & (np.abs(X - 470) < 30 + (Y - horizon) * 0.6) & \
        (np.sin(Y * 1.3 + np.sin(X / 5.0) * 2) > 0.55)
    pic.put(glint, 12)
    ripples = sea & (np.sin(Y * 0.9 + np.sin(X / 13.0) * 3) > 0.93)
    pic.put(ripples & ~glint, 2)
    longship(pic, 150, 372, 1.05, silhouette=None)
    oars = np.zeros((h, w), bool)
    for k in range(-4, 5):
        oars |= pa.thick_line(w, h, [(150 + k * 13, 364), (140 + k * 13, 392)], 1.4)
    pic.put(oars & ~pa.rect(w, h, 0, 0, w, 362), 4)
    wake = sea & (Y > 378) & (Y < 384) & (X < 60) & ((X + Y) % 3 == 0)
    pic.put(wake, 15)
    return pic
