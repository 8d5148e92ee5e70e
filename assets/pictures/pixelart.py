"""Drawing tools for the game's pictures: masks at high resolution reduced to whole pixels,
shading by ramps of the sixteen drawing colours (flat steps, checkerboards and ordered dither),
outlines, lettering and interlace. Everything is deterministic: no random numbers, no clocks."""

import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

# The base colours (6-bit), drawing colour i on colour-table entry i.
BASE = [(0, 0, 0), (0, 0, 0), (43, 43, 43), (43, 43, 43), (33, 22, 22), (33, 22, 22),
        (33, 22, 22), (22, 22, 33), (25, 25, 40), (55, 24, 2), (58, 30, 6), (63, 34, 10),
        (63, 45, 0), (60, 7, 26), (56, 56, 6), (63, 63, 63)]

SS = 4  # supersampling of masks

BAYER4 = (np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]) + 0.5) / 16

FONT_DIR = "/usr/share/fonts/opentype/junicode/"
DEJAVU = "/usr/share/fonts/truetype/dejavu/"


def font(name, size):
    path = (FONT_DIR if name.startswith("Junicode") else DEJAVU) + name
    return ImageFont.truetype(path, size)


class Pic:
    """A picture of drawing colours, row by row."""

    def __init__(self, w, h, fill=0):
        self.w, self.h = w, h
        self.px = np.full((h, w), fill, np.uint8)
        self.y, self.x = np.mgrid[0:h, 0:w]

    def put(self, mask, colour):
        self.px[mask] = colour

    def paint(self, mask, ramp, shade):
        """Colours the mask from the ramp by shade 0..1 (array or number)."""
        shade = np.broadcast_to(np.asarray(shade, float), mask.shape)
        self.px[mask] = quantize(shade, ramp, self.x, self.y)[mask]

    def outline(self, mask, colour, where=None, diagonal=False):
        """Pixels just outside the mask become the colour (only where `where` allows)."""
        edge = grow(mask, diagonal) & ~mask
        if where is not None:
            edge &= where
        self.px[edge] = colour

    def save(self, path):
        img = Image.fromarray(self.px, "P")
        pal = []
        for r, g, b in BASE:
            pal += [(r << 2) | (r >> 4), (g << 2) | (g >> 4), (b << 2) | (b >> 4)]
        img.putpalette(pal)
        img.save(path, optimize=False)


def grow(mask, diagonal=False):
    out = mask.copy()
    out[1:, :] |= mask[:-1, :]
    out[:-1, :] |= mask[1:, :]
    out[:, 1:] |= mask[:, :-1]
    out[:, :-1] |= mask[:, 1:]
    if diagonal:
        out[1:, 1:] |= mask[:-1, :-1]
        out[1:, :-1] |= mask[:-1, 1:]
        out[:-1, 1:] |= mask[1:, :-1]
        out[:-1, :-1] |= mask[1:, 1:]
    return out


def shrink(mask, diagonal=False):
    return ~grow(~mask, diagonal)


def quantize(shade, ramp, x, y):
    """Ramp entries, darkest first: a colour, (a, b) a checkerboard of two colours, or
    ('d', a, b) an ordered dither whose share of b follows the shade inside the step."""
    n = len(ramp)
    v = np.clip(shade, 0, 0.9999) * n
    idx = v.astype(int)
    frac = v - idx
    out = np.zeros(shade.shape, np.uint8)
    checker = ((x + y) & 1).astype(bool)
    thr = BAYER4[y & 3, x & 3]
    for i, e in enumerate(ramp):
        m = idx == i
        if isinstance(e, int):
            out[m] = e
        elif len(e) == 2:
            out[m & ~checker] = e[0]
            out[m & checker] = e[1]
        else:
            hi = frac > thr
            out[m & ~hi] = e[1]
            out[m & hi] = e[2]
    return out


def smooth_ramp(colours):
    """A ramp that dithers in order between neighbouring colours."""
    return [("d", a, b) for a, b in zip(colours, colours[1:])]


# ---- masks ----

def _canvas(w, h):
    img = Image.new("L", (w * SS, h * SS), 0)
    return img, ImageDraw.Draw(img)


def _reduce(img, w, h, threshold=0.5):
    a = np.asarray(img, np.float32).reshape(h, SS, w, SS).mean(axis=(1, 3)) / 255.0
    return a >= threshold


def poly(w, h, points, threshold=0.5):
    img, d = _canvas(w, h)
    d.polygon([(px * SS, py * SS) for px, py in points], fill=255)
    return _reduce(img, w, h, threshold)


def polys(w, h, shapes, threshold=0.5):
    img, d = _canvas(w, h)
    for pts in shapes:
        d.polygon([(px * SS, py * SS) for px, py in pts], fill=255)
    return _reduce(img, w, h, threshold)


def ellipse(w, h, cx, cy, rx, ry, threshold=0.5):
    img, d = _canvas(w, h)
    d.ellipse([(cx - rx) * SS, (cy - ry) * SS, (cx + rx) * SS, (cy + ry) * SS], fill=255)
    return _reduce(img, w, h, threshold)


def rect(w, h, x0, y0, x1, y1):
    m = np.zeros((h, w), bool)
    m[max(0, y0):max(0, y1), max(0, x0):max(0, x1)] = True
    return m


def thick_line(w, h, points, width, threshold=0.5):
    img, d = _canvas(w, h)
    d.line([(px * SS, py * SS) for px, py in points], fill=255, width=int(width * SS),
           joint="curve")
    r = width * SS / 2
    for px, py in (points[0], points[-1]):
        d.ellipse([px * SS - r, py * SS - r, px * SS + r, py * SS + r], fill=255)
    return _reduce(img, w, h, threshold)


def text(w, h, s, fnt, x, y, anchor="la", threshold=0.5, stroke=0):
    """Lettering: the font drawn SS times larger and reduced; x, y place the anchor."""
    big = ImageFont.truetype(fnt.path, fnt.size * SS)
    img, d = _canvas(w, h)
    d.text((x * SS, y * SS), s, font=big, fill=255, anchor=anchor, stroke_width=stroke * SS,
           stroke_fill=255)
    return _reduce(img, w, h, threshold)


def text_size(s, fnt):
    l, t, r, b = fnt.getbbox(s)
    return r - l, b - t


def bezier(points, n=60):
    """Points along a cubic Bezier curve (or a chain of them: 1 + 3k control points)."""
    out = []
    for k in range(0, len(points) - 1, 3):
        p0, p1, p2, p3 = [np.array(p, float) for p in points[k:k + 4]]
        for i in range(n + 1):
            t = i / n
            q = ((1 - t) ** 3) * p0 + 3 * ((1 - t) ** 2) * t * p1 + 3 * (1 - t) * t * t * p2 + \
                t ** 3 * p3
            out.append((float(q[0]), float(q[1])))
    return out


def dist_to_polyline(pic, points):
    """Distance of every pixel centre to the polyline."""
    px = pic.x + 0.5
    py = pic.y + 0.5
    best = np.full(px.shape, 1e9)
    pts = np.array(points, float)
    for (ax, ay), (bx, by) in zip(pts[:-1], pts[1:]):
        dx, dy = bx - ax, by - ay
        ll = dx * dx + dy * dy
        if ll == 0:
            continue
        t = np.clip(((px - ax) * dx + (py - ay) * dy) / ll, 0, 1)
        d = np.hypot(px - (ax + t * dx), py - (ay + t * dy))
        np.minimum(best, d, out=best)
    return best


# ---- shading ----

def relief(mask, soft=3.0, light=(-1.0, -1.0), gain=1.0):
    """Shade 0..1 of a carved, rounded shape lit from one side: the mask blurred into a height
    field, lit by the slope; the middle of a flat area is 0.5."""
    img = Image.fromarray((mask * 255).astype(np.uint8))
    hgt = np.asarray(img.filter(ImageFilter.GaussianBlur(soft)), np.float32) / 255.0
    gy, gx = np.gradient(hgt)
    lx, ly = light
    n = math.hypot(lx, ly)
    s = 0.5 - gain * soft * (gx * lx + gy * ly) / n
    return np.clip(s, 0, 1)


def dome(mask, soft=6.0):
    """0 at the edge rising to 1 inside: how far a pixel lies within the shape."""
    img = Image.fromarray((mask * 255).astype(np.uint8))
    return np.asarray(img.filter(ImageFilter.GaussianBlur(soft)), np.float32) / 255.0


# ---- runes ----

# Younger-style rune shapes as strokes in a box 0..1 wide, 0..1 high.
RUNES = {
    "f": [((0, 0), (0, 1)), ((0, 0.15), (0.6, 0)), ((0, 0.4), (0.6, 0.25))],
    "u": [((0, 0), (0, 1)), ((0, 0), (0.6, 0.3)), ((0.6, 0.3), (0.6, 1))],
    "th": [((0, 0), (0, 1)), ((0, 0.3), (0.5, 0.5)), ((0.5, 0.5), (0, 0.7))],
    "a": [((0.2, 0), (0.2, 1)), ((0.2, 0.35), (0.7, 0.1))],
    "r": [((0, 0), (0, 1)), ((0, 0), (0.5, 0.2)), ((0.5, 0.2), (0, 0.45)), ((0, 0.45), (0.55, 1))],
    "k": [((0, 0), (0, 1)), ((0, 0.3), (0.55, 0))],
    "h": [((0, 0), (0, 1)), ((0.6, 0), (0.6, 1)), ((0, 0.35), (0.6, 0.6))],
    "n": [((0.3, 0), (0.3, 1)), ((0, 0.35), (0.6, 0.6))],
    "i": [((0.2, 0), (0.2, 1))],
    "s": [((0, 0.1), (0, 0.5)), ((0, 0.5), (0.5, 0.5)), ((0.5, 0.5), (0.5, 0.9))],
    "t": [((0.3, 0), (0.3, 1)), ((0.3, 0), (0, 0.3)), ((0.3, 0), (0.6, 0.3))],
    "b": [((0, 0), (0, 1)), ((0, 0), (0.5, 0.25)), ((0.5, 0.25), (0, 0.5)),
          ((0, 0.5), (0.5, 0.75)), ((0.5, 0.75), (0, 1))],
    "m": [((0, 0), (0, 1)), ((0.6, 0), (0.6, 1)), ((0, 0.1), (0.6, 0.5)), ((0.6, 0.1), (0, 0.5))],
    "l": [((0, 0), (0, 1)), ((0, 0), (0.5, 0.3))],
    "e": [((0, 0), (0, 1)), ((0.6, 0), (0.6, 1)), ((0, 0), (0.3, 0.3)), ((0.3, 0.3), (0.6, 0))],
    "o": [((0.3, 0), (0, 0.3)), ((0.3, 0), (0.6, 0.3)), ((0, 0.3), (0.6, 0.7)),
          ((0.6, 0.3), (0, 0.7)), ((0, 0.7), (0, 1)), ((0.6, 0.7), (0.6, 1))],
    "d": [((0, 0), (0, 1)), ((0.8, 0), (0.8, 1)), ((0, 0), (0.8, 1)), ((0.8, 0), (0, 1))],
    "g": [((0, 0), (0.6, 1)), ((0.6, 0), (0, 1))],
    "w": [((0, 0), (0, 1)), ((0, 0), (0.45, 0.2)), ((0.45, 0.2), (0, 0.45))],
    ":": [],
}


def rune_strokes(word, x, y, height, gap=0.35):
    """Line segments that write the rune names in `word` (space-separated) from (x, y)."""
    segs = []
    cx = x
    for name in word.split():
        if name == ":":
            segs.append(("dot", (cx + height * 0.1, y + height * 0.35)))
            segs.append(("dot", (cx + height * 0.1, y + height * 0.7)))
            cx += height * 0.45
            continue
        strokes = RUNES[name]
        wmax = max([max(a[0], b[0]) for a, b in strokes] + [0.2])
        for (ax, ay), (bx, by) in strokes:
            segs.append(((cx + ax * height, y + ay * height), (cx + bx * height, y + by * height)))
        cx += (wmax + gap) * height
    return segs, cx - x


def rune_mask(w, h, word, x, y, height, width=1.6, gap=0.35):
    img, d = _canvas(w, h)
    segs, _ = rune_strokes(word, x, y, height, gap)
    for s in segs:
        if s[0] == "dot":
            cx, cy = s[1]
            r = width * SS * 0.7
            d.ellipse([cx * SS - r, cy * SS - r, cx * SS + r, cy * SS + r], fill=255)
        else:
            (ax, ay), (bx, by) = s
            d.line([(ax * SS, ay * SS), (bx * SS, by * SS)], fill=255, width=int(width * SS))
    return _reduce(img, w, h, 0.45)


def rune_width(word, height, gap=0.35):
    return rune_strokes(word, 0, 0, height, gap)[1]


# ---- interlace ----

def knot_field(x, y, cell, pattern, width):
    """Interlace on a grid turned by 45 degrees. pattern[j][i] is 'X' (a crossing), 'A' or 'B'
    (two turns instead of a crossing); it repeats. Returns (over, under): distances from each
    pixel to the strand lying on top and to the one beneath, and a 0..1 position across."""
    u = (x + y) / math.sqrt(2)
    v = (y - x) / math.sqrt(2)
    n_v = len(pattern)
    n_u = len(pattern[0])
    i = np.floor(u / cell).astype(int)
    j = np.floor(v / cell).astype(int)
    a = u - i * cell
    b = v - j * cell
    kind = np.array([[ord(c) for c in row] for row in pattern])[j % n_v, i % n_u]
    half = cell / 2
    d_h = np.abs(b - half)
    d_v = np.abs(a - half)
    par = ((i + j) & 1).astype(bool)
    over = np.where(par, d_h, d_v)
    under = np.where(par, d_v, d_h)
    da = np.minimum(np.abs(np.hypot(a, b) - half), np.abs(np.hypot(a - cell, b - cell) - half))
    db = np.minimum(np.abs(np.hypot(a - cell, b) - half), np.abs(np.hypot(a, b - cell) - half))
    turn = np.where(kind == ord("A"), da, db)
    is_turn = kind != ord("X")
    over = np.where(is_turn, turn, over)
    under = np.where(is_turn, 1e9, under)
    return over, under


def draw_knot(pic, region, cell, pattern, width, ramp, outline, gap_colour, offset=(0, 0),
              midline=None):
    """Paints interlace into the region: strands `width` wide shaded across by the ramp, a
    one-pixel outline, and a gap in gap_colour where a strand passes under another."""
    x = pic.x + 0.5 + offset[0]
    y = pic.y + 0.5 + offset[1]
    over, under = knot_field(x, y, cell, pattern, width)
    hw = width / 2
    in_over = over < hw + 1
    in_under = (under < hw + 1) & ~(over < hw + 2)
    for dist, m in ((under, in_under), (over, in_over)):
        body = m & (dist < hw) & region
        edge = m & (dist >= hw) & region
        shade = 1 - (dist / hw) * 0.9
        pic.paint(body, ramp, shade)
        pic.put(edge, outline)
        if midline is not None:
            pic.put(m & (dist < 0.75) & region, midline)
    gap = region & ~in_over & (under < hw + 1) & (over < hw + 2)
    pic.put(gap, gap_colour)
    return in_over | in_under
