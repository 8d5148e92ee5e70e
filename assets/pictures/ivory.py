"""The two carved ivory chessmen of a northern set: the king on his throne (options screen) and
the warder with shield and sword (flashed in on the settings and contacting screens).

Each is carved in parts, front to back: every part is rounded by a height field lit from the
top left and cut into a few flat tones of its ramp (a checkerboard only between two tones),
lonely pixels are cleaned away, and incised lines are cut as a dark groove with a lit lower
lip. One ramp per figure keeps the whole piece of one material."""


import numpy as np

import lettering as lt
import pixelart as pa
from pixelart import Pic

# Walrus ivory: brown in the deepest cuts, grey shade, creamy light, white highlights.
IVORY = [4, (4, 2), 2, (2, 15), (15, 12), 15]
IVORY_CUT, IVORY_LIP, IVORY_EDGE = 4, 15, 1
# The warder is drawn in colours 2, 3 and 5 alone (3 black and 5 white once he has appeared).
WARDER = [3, (3, 2), 2, (2, 5), 5]
WARDER_CUT, WARDER_LIP, WARDER_EDGE = 3, 5, 3


class Carver:
    def __init__(self, pic, ramp, cut, lip, edge, lift=0.0):
        self.pic, self.ramp, self.cut, self.lip, self.edge = pic, ramp, cut, lip, edge
        self.lift = lift
        self.w, self.h = pic.w, pic.h
        self.done = np.zeros((pic.h, pic.w), bool)

    def P(self, pts):
        return pa.poly(self.w, self.h, pts)

    def E(self, cx, cy, rx, ry):
        return pa.ellipse(self.w, self.h, cx, cy, rx, ry)

    def part(self, mask, soft=4.0, gain=1.3, lift=0.0, outline=True, light=(-1.0, -1.2),
             ramp=None):
        """A rounded part laid over what is carved already, with a dark edge round it."""
        shade = np.clip(pa.relief(mask, soft, light=light, gain=gain) + lift + self.lift, 0,
                        0.999)
        self.pic.paint(mask, ramp or self.ramp, shade)
        if outline:
            self.pic.outline(mask, self.edge, where=self.done)
        lt.despeckle(self.pic, mask)
        self.done |= mask
        return mask

    def groove(self, segs, width=1.2, clip=None, lip=True, cut=None, lip_colour=None):
        """Lines cut into the surface: dark, with the light catching their lower right lip."""
        m = np.zeros((self.h, self.w), bool)
        for pts in segs:
            m |= pa.thick_line(self.w, self.h, pts, width)
        if clip is not None:
            m &= clip
        if lip:
            below = np.roll(np.roll(m, 1, 0), 1, 1) & ~m
            if clip is not None:
                below &= clip
            self.pic.put(below, self.lip if lip_colour is None else lip_colour)
        self.pic.put(m, self.cut if cut is None else cut)
        return m

    def silhouette(self):
        """The outer edge of the whole figure."""
        self.pic.outline(self.done, self.edge, diagonal=True)


def knot_panel(c, panel, cell):
    """A carved interlace panel sunk into the surface."""
    pic = c.pic
    pic.put(panel, c.cut)
    pa.draw_knot(pic, panel, cell, ["XA", "BX"], cell * 0.5,
                 [r for r in c.ramp[2:]], c.cut, c.cut, offset=(0, 3))
    lt.despeckle(pic, panel)


# ---- the king ----

def ivory_king(w, h, bg=7):
    pic = Pic(w, h, bg)
    c = Carver(pic, IVORY, IVORY_CUT, IVORY_LIP, IVORY_EDGE, lift=0.08)
    cx = w / 2
    # the plinth
    c.part(c.P([(10, 370), (w - 10, 370), (w - 6, 396), (6, 396)]), 3, lift=0.05)
    c.groove([[(12, 378), (w - 12, 378)]], 1.0)
    # the throne's high back, round-topped, with a sunk border
    back = (c.P([(16, 110), (w - 16, 110), (w - 16, 372), (16, 372)]) |
            c.E(cx, 112, w / 2 - 16, 84)) & ~pa.rect(w, h, 0, 0, w, 24)
    c.part(back, 6, gain=1.0, lift=0.08)
    inner = pa.shrink(pa.shrink(pa.shrink(pa.shrink(back, True), True), True), True)
    border = inner & ~pa.shrink(inner, True)
    pic.put(border, IVORY_CUT)
    pic.put(np.roll(np.roll(border, 1, 0), 1, 1) & ~border & inner, IVORY_LIP)
    # interlace panels down the throne's sides
    for x0 in (24, w - 52):
        panel = pa.rect(w, h, x0, 150, x0 + 28, 360)
        knot_panel(c, panel, 9.9)
        pic.outline(panel, IVORY_EDGE)
    # a scroll of foliage in the round top
    for side in (-1, 1):
        pts = pa.bezier([(cx + side * 20, 46), (cx + side * 60, 40), (cx + side * 82, 76),
                         (cx + side * 70, 104)], 20)
        c.groove([pts], 1.6, clip=inner)
    # the robe, a bell from the shoulders to the feet, with deep pleats
    robe = c.P([(cx - 52, 166), (cx + 52, 166), (cx + 70, 356), (cx - 70, 356)])
    c.part(robe, 8, gain=1.1, lift=0.08)
    for k in range(-3, 4):
        x0 = cx + k * 17
        c.groove([[(x0 + k * 0.5, 292), (x0 + k * 3.2, 352)]], 1.4, clip=robe)
    # the feet peeping out under the hem
    for fx in (cx - 22, cx + 22):
        c.part(c.E(fx, 360, 12, 6) & pa.rect(w, h, 0, 352, w, h), 2.0, lift=0.05)
    # the knees, and the sword across them
    knees = c.E(cx - 27, 270, 33, 22) | c.E(cx + 27, 270, 33, 22)
    c.part(knees, 6, lift=0.1)
    c.groove([[(cx, 256), (cx, 290)]], 1.2, clip=knees)
    blade = c.P([(50, 247), (w - 34, 247), (w - 20, 253), (w - 34, 259), (50, 259)])
    c.part(blade, 2.0, gain=1.6, lift=0.1)
    c.groove([[(56, 253), (w - 36, 253)]], 1.0, clip=blade, lip=False)
    grip = c.P([(24, 248), (50, 248), (50, 258), (24, 258)])
    c.part(grip, 2.0, lift=0.0)
    c.groove([[(30 + k * 5, 248), (33 + k * 5, 258)] for k in range(4)], 1.0, clip=grip,
             lip=False)
    c.part(c.P([(48, 232), (58, 232), (58, 274), (48, 274)]), 2.0, lift=0.1)  # guard
    c.part(c.E(17, 253, 8, 9), 2.5, lift=0.1)  # pommel
    # the arms, elbows out, hands on hilt and blade
    for side in (-1, 1):
        arm = c.P([(cx + side * 44, 170), (cx + side * 62, 182), (cx + side * 66, 226),
                   (cx + side * 50, 250), (cx + side * 28, 246), (cx + side * 40, 214)])
        c.part(arm, 5, lift=0.05)
        c.groove([[(cx + side * 56, 190), (cx + side * 58, 222)]], 1.2, clip=arm)
    for hx in (62, w - 66):
        hand = c.E(hx, 251, 15, 12)
        c.part(hand, 3, lift=0.1)
        c.groove([[(hx - 9 + k * 6, 243), (hx - 8 + k * 6, 258)] for k in range(4)], 1.0,
                 clip=hand, lip=False)
    # the hair falling in plaits to the shoulders, behind the face
    hair = c.E(cx, 112, 44, 52) | c.P([(cx - 46, 110), (cx + 46, 110), (cx + 54, 176),
                                      (cx - 54, 176)])
    c.part(hair, 5, lift=-0.05)
    for side in (-1, 1):
        for k in range(4):
            x0 = cx + side * (30 + k * 5.5)
            c.groove([[(x0 - side * 4, 100 + k * 6), (x0 + side * 1, 138),
                       (x0 + side * 2, 174)]], 1.3, clip=hair)
        for k in range(5):  # the plaits' crossings
            yy = 132 + k * 9
            c.groove([[(cx + side * 36, yy), (cx + side * 50, yy + 5)]], 1.0, clip=hair)
    # the beard, long and combed into locks, over the chest
    beard = c.P([(cx - 34, 140), (cx + 34, 140), (cx + 30, 196), (cx + 12, 220), (cx, 224),
                 (cx - 12, 220), (cx - 30, 196)])
    c.part(beard, 5, lift=0.05)
    for k in range(-3, 4):
        c.groove([[(cx + k * 8, 150), (cx + k * 8.5, 180), (cx + k * 6, 214)]], 1.2,
                 clip=beard)
    # the face: a long oval, big staring eyes under a heavy brow, long nose, drooping moustache
    face = c.E(cx, 118, 30, 40)
    c.part(face, 6, gain=1.0, lift=0.12)
    for ex in (cx - 13, cx + 13):
        eye = c.E(ex, 108, 9, 6)
        pic.put(eye, 15)
        pic.outline(eye, IVORY_CUT)
        pic.put(c.E(ex, 108, 3.2, 3.2), IVORY_EDGE)
    c.groove([[(cx - 27, 98), (cx - 14, 95), (cx - 3, 99)],
              [(cx + 3, 99), (cx + 14, 95), (cx + 27, 98)]], 2.0)
    nose = c.P([(cx - 3, 100), (cx + 3, 100), (cx + 7, 128), (cx - 7, 128)])
    c.part(nose, 2.0, lift=0.15, outline=False)
    c.groove([[(cx + 4, 102), (cx + 7, 127)], [(cx - 6, 129), (cx + 6, 129)]], 1.0, lip=False)
    moustache = c.P([(cx - 24, 146), (cx - 4, 134), (cx, 137), (cx + 4, 134), (cx + 24, 146),
                     (cx + 18, 150), (cx, 142), (cx - 18, 150)])
    c.part(moustache, 2.0, lift=0.05)
    c.groove([[(cx - 6, 146), (cx + 6, 146)]], 1.0, lip=False)
    # the crown: a band with three trefoil points
    band = c.P([(cx - 36, 72), (cx + 36, 72), (cx + 35, 88), (cx - 35, 88)])
    points = np.zeros((h, w), bool)
    for px in (cx - 24, cx, cx + 24):
        points |= c.P([(px - 8, 74), (px, 52), (px + 8, 74)]) | c.E(px, 52, 5, 5) | \
            c.E(px - 6, 58, 3.5, 3.5) | c.E(px + 6, 58, 3.5, 3.5)
    c.part(points | band, 2.5, lift=0.12)
    c.groove([[(cx - 34, 80), (cx + 34, 80)]], 1.0, clip=band)
    for gx in (cx - 24, cx, cx + 24):
        pic.put(c.E(gx, 80, 2.2, 2.2) & band, IVORY_CUT)
    c.silhouette()
    return pic


# ---- the warder ----

def warder(w, h):
    pic = Pic(w, h, 7)
    c = Carver(pic, WARDER, WARDER_CUT, WARDER_LIP, WARDER_EDGE)
    cx = w / 2 + 2
    c.part(c.P([(12, 272), (w - 12, 272), (w - 8, 296), (8, 296)]), 3, lift=0.05)
    c.groove([[(14, 280), (w - 14, 280)]], 1.0)
    # the long robe falling in pleats
    robe = c.P([(cx - 32, 112), (cx + 32, 112), (cx + 54, 276), (cx - 54, 276)])
    c.part(robe, 8, gain=1.1, lift=0.05)
    for k in range(-3, 4):
        c.groove([[(cx + k * 13, 200), (cx + k * 15.5, 272)]], 1.3, clip=robe)
    # the sword held upright in his right hand
    blade = c.P([(w - 31, 34), (w - 24, 16), (w - 17, 34), (w - 17, 150), (w - 31, 150)])
    c.part(blade, 1.8, gain=1.6, lift=0.1)
    c.groove([[(w - 24, 30), (w - 24, 146)]], 1.0, clip=blade, lip=False)
    c.part(c.P([(w - 42, 150), (w - 6, 150), (w - 6, 158), (w - 42, 158)]), 1.5, lift=0.1)
    arm = c.P([(cx + 24, 114), (cx + 40, 118), (w - 20, 162), (w - 36, 178), (cx + 22, 152)])
    c.part(arm, 4, lift=0.05)
    fist = c.E(w - 24, 168, 12, 12)
    c.part(fist, 2.5, lift=0.1)
    c.groove([[(w - 33 + k * 6, 161), (w - 32 + k * 6, 175)] for k in range(3)], 1.0,
             clip=fist, lip=False)
    # the head: beard, face with staring eyes, conical helmet with a nose guard
    beard = c.P([(cx - 24, 86), (cx + 24, 86), (cx + 18, 118), (cx, 128), (cx - 18, 118)])
    c.part(beard, 3, lift=0.05)
    for k in range(-2, 3):
        c.groove([[(cx + k * 7, 96), (cx + k * 6, 122)]], 1.1, clip=beard)
    face = c.E(cx, 76, 23, 26)
    c.part(face, 5, lift=0.12)
    for ex in (cx - 10, cx + 10):
        eye = c.E(ex, 76, 6.5, 4.2)
        pic.put(eye, 5)
        pic.outline(eye, 3)
        pic.put(c.E(ex, 76, 2.4, 2.6), 3)
    c.groove([[(cx - 15, 92), (cx - 3, 89)], [(cx + 3, 89), (cx + 15, 92)]], 1.6)
    c.groove([[(cx - 7, 97), (cx + 7, 97)]], 1.2, lip=False)
    helmet = c.P([(cx - 28, 64), (cx - 25, 40), (cx, 6), (cx + 25, 40), (cx + 28, 64)])
    c.part(helmet, 3, lift=0.15, light=(-1.0, -0.6))
    c.groove([[(cx - 26, 57), (cx + 26, 57)], [(cx, 12), (cx, 55)]], 1.4, clip=helmet)
    c.part(c.P([(cx - 3, 60), (cx + 3, 60), (cx + 3, 88), (cx - 3, 88)]), 1.0, lift=0.2)
    # the kite shield before him: a round top narrowing to a point, a sunk rim, a boss and a
    # carved cross
    sx, top = 46, 118
    shield = c.E(sx, top + 30, 40, 30) | c.P([(sx - 40, top + 30), (sx + 40, top + 30),
                                               (sx + 6, 262), (sx - 2, 262)])
    c.part(shield, 8, gain=0.9, lift=0.1)
    ring = pa.shrink(pa.shrink(pa.shrink(pa.shrink(shield, True), True), True), True)
    rim_line = ring & ~pa.shrink(ring)
    pic.put(rim_line, WARDER_CUT)
    pic.put(np.roll(np.roll(rim_line, 1, 0), 1, 1) & ring & ~rim_line, WARDER_LIP)
    boss_y = top + 40
    c.groove([[(sx, top + 8), (sx, boss_y - 12)], [(sx, boss_y + 12), (sx + 2, 246)],
              [(sx - 34, boss_y), (sx - 12, boss_y)], [(sx + 12, boss_y), (sx + 34, boss_y)]],
             2.0, clip=ring)
    c.part(c.E(sx, boss_y, 10, 10), 2.5, lift=0.15)
    c.silhouette()
    return pic
