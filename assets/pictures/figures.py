"""The small raven of the about title, and the carving helpers the ornaments use."""

import numpy as np

import pixelart as pa

GOLD = [4, 9, (9, 10), 10, 11, (11, 12), 12, (12, 15), 15]
WOOD = [4, (4, 9), 9, 10, 11]
IRON = [1, 8, (8, 2), 2]
RAVEN = [1, (1, 8), 8]


def part(pic, mask, ramp, soft=3.0, gain=1.2, lift=0.0, outline=None, where=None):
    """Paints one carved part: rounded by relief, lit from the top left."""
    shade = np.clip(pa.relief(mask, soft, gain=gain) + lift, 0, 1)
    pic.paint(mask, ramp, shade)
    if outline is not None:
        pic.outline(mask, outline, where)
    return mask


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
