"""Lettering: the capitals of RUNEWARD shaped by hand (stems, bowls and wedge serifs on a grid
100 units high), and a chiselled bevel that lights any lettering as a carved prism from the
top left in a few flat tones, crisp at its own size."""

import math

import numpy as np
from PIL import Image, ImageDraw

import pixelart as pa

HI = 8  # supersampling of the letter masks

# Tones of the bevel, darkest face first: gold, and white edged in red for the splash.
GOLD = [9, 10, 11, 12, 15]


def _serifs(x0, x1, top=True, bottom=True, left=True, right=True, s=7, h=12):
    """Wedge serifs on a stem from x0 to x1 (units), at its top and foot."""
    out = []
    l, r = (x0 - s if left else x0), (x1 + s if right else x1)
    if top:
        out.append(("p", [(l, 0), (r, 0), (x1, h), (x0, h)], 1))
    if bottom:
        out.append(("p", [(x0, 100 - h), (x1, 100 - h), (r, 100), (l, 100)], 1))
    return out


def _rect(x0, y0, x1, y1, fill=1):
    return ("p", [(x0, y0), (x1, y0), (x1, y1), (x0, y1)], fill)


# Each letter: its advance and the shapes that draw it, in order (fill 1 adds, 0 cuts).
LETTERS = {
    "R": (84, [("e", (10, 0, 74, 56), 1), _rect(-10, 0, 34, 56, 0),
               ("e", (20, 11, 58, 45), 0), _rect(4, 0, 40, 11), _rect(4, 45, 40, 56),
               _rect(4, 0, 24, 100),
               ("p", [(30, 50), (48, 50), (80, 100), (60, 100)], 1),
               ("p", [(58, 92), (86, 92), (88, 100), (56, 100)], 1)] +
     _serifs(4, 24, top=True, bottom=True, right=False) + _serifs(4, 24, top=False, left=False)),
    "U": (82, [("e", (4, 32, 76, 100), 1), ("e", (24, 46, 62, 86), 0),
               _rect(24, -2, 62, 66, 0), _rect(4, 0, 24, 66), _rect(62, 0, 76, 66)] +
     _serifs(4, 24, bottom=False) + _serifs(62, 76, bottom=False, s=6)),
    "N": (84, [_rect(4, 0, 15, 100), _rect(65, 0, 76, 100),
               ("p", [(4, 0), (26, 0), (76, 100), (54, 100)], 1)] +
     _serifs(4, 15, top=False, s=6) + _serifs(65, 76, bottom=False, s=6) +
     [("p", [(-3, 0), (26, 0), (20, 12), (4, 12)], 1)]),
    "E": (72, [_rect(4, 0, 24, 100), _rect(4, 0, 62, 12), _rect(4, 88, 66, 100),
               _rect(4, 44, 50, 56),
               ("p", [(52, 0), (64, 0), (64, 26), (58, 12)], 1),
               ("p", [(56, 88), (60, 74), (68, 72), (68, 100)], 1),
               ("p", [(50, 38), (54, 38), (54, 62), (50, 62)], 1)] +
     _serifs(4, 24, right=False)),
    "W": (116, [("p", [(0, 0), (22, 0), (44, 100), (28, 100)], 1),
                ("p", [(30, 100), (42, 100), (64, 0), (56, 0)], 1),
                ("p", [(44, 0), (66, 0), (88, 100), (72, 100)], 1),
                ("p", [(74, 100), (86, 100), (110, 0), (102, 0)], 1),
                ("p", [(-6, 0), (26, 0), (24, 10), (0, 10)], 1),
                ("p", [(40, 0), (70, 0), (66, 10), (44, 10)], 1),
                ("p", [(96, 0), (116, 0), (112, 10), (100, 10)], 1)]),
    "A": (90, [("p", [(0, 100), (12, 100), (46, 4), (38, 0)], 1),
               ("p", [(34, 0), (54, 0), (86, 100), (62, 100)], 1),
               _rect(20, 60, 70, 71),
               ("p", [(-6, 100), (0, 90), (14, 90), (20, 100)], 1),
               ("p", [(56, 100), (62, 88), (80, 88), (92, 100)], 1)]),
    "D": (88, [("e", (-24, 0, 84, 100), 1), _rect(-30, -2, 4, 102, 0),
               ("e", (-6, 13, 64, 87), 0), _rect(4, 0, 24, 100), _rect(4, 0, 34, 13),
               _rect(4, 87, 34, 100)] + _serifs(4, 24, right=False)),
}


def word_mask(w, h, word, cap, x, y, spacing=6, hi=HI):
    """The word in the hand-shaped capitals, cap pixels high, top-left at (x, y); the mask at
    hi times the picture's size."""
    img = Image.new("L", (w * hi, h * hi), 0)
    d = ImageDraw.Draw(img)
    k = cap / 100.0 * hi
    cx = x * hi
    for ch in word:
        adv, shapes = LETTERS[ch]
        letter = Image.new("L", img.size, 0)
        ld = ImageDraw.Draw(letter)
        for kind, geo, fill in shapes:
            if kind == "p":
                ld.polygon([(cx + px * k, y * hi + py * k) for px, py in geo], fill=255 * fill)
            else:
                x0, y0, x1, y1 = geo
                ld.ellipse([cx + x0 * k, y * hi + y0 * k, cx + x1 * k, y * hi + y1 * k],
                           fill=255 * fill)
        img.paste(255, mask=letter)
        cx += (adv + spacing) * k
    del d
    return np.asarray(img) > 127


def word_width(word, cap, spacing=6):
    units = sum(LETTERS[ch][0] + spacing for ch in word) - spacing
    return units * cap / 100.0


def runeward(pic, cap, cx, top, tones=GOLD, shadow=(2, 2), outline=1, shadow_colour=1):
    """RUNEWARD in the hand-shaped capitals, bevelled, centred on cx with its top at top."""
    m = word_mask(pic.w, pic.h, "RUNEWARD", cap, cx - word_width("RUNEWARD", cap) / 2, top)
    return carve(pic, m, tones, max(1.5, cap * 0.09), outline=outline, shadow=shadow,
                 shadow_colour=shadow_colour)


def text_mask_hi(w, h, s, fnt, x, y, anchor="la", hi=HI, stroke=0.0):
    """Font lettering at hi times the picture's size, made bolder by stroke pixels."""
    from PIL import ImageFont
    big = ImageFont.truetype(fnt.path, fnt.size * hi)
    img = Image.new("L", (w * hi, h * hi), 0)
    ImageDraw.Draw(img).text((x * hi, y * hi), s, font=big, fill=255, anchor=anchor,
                             stroke_width=int(stroke * hi), stroke_fill=255)
    return np.asarray(img) > 127


def _distance(mask, limit):
    """Steps from each inside point to the outside (alternating square and diamond steps,
    close to round), up to limit."""
    d = np.zeros(mask.shape, np.float32)
    cur = mask.copy()
    for i in range(int(limit)):
        if not cur.any():
            break
        d += cur
        cur = pa.shrink(cur, diagonal=(i % 2 == 1))
    return d


def reduce(mask_hi, hi=HI, threshold=0.5):
    h, w = mask_hi.shape[0] // hi, mask_hi.shape[1] // hi
    return mask_hi.reshape(h, hi, w, hi).mean(axis=(1, 3)) >= threshold


def bevel(mask_hi, width_px, hi=HI, light=(-1.0, -1.3)):
    """Shade -1..1 of lettering carved as a bevelled prism: each face lit by how it turns to
    the light from the top left; the flat top (farther in than width_px) is 0."""
    d = _distance(mask_hi, width_px * hi + 2)
    d = np.minimum(d, width_px * hi)
    # soften the steps a little so the faces' directions are clean
    img = Image.fromarray(np.clip(d * (255.0 / max(1, width_px * hi)), 0, 255).astype(np.uint8))
    from PIL import ImageFilter
    ds = np.asarray(img.filter(ImageFilter.BoxBlur(hi // 2)), np.float32)
    gy, gx = np.gradient(ds)
    n = np.hypot(gx, gy) + 1e-6
    lx, ly = light
    ln = math.hypot(lx, ly)
    # the faces rise inwards: the slope's uphill direction is (gx, gy); a face is lit when its
    # uphill side points away from the light
    facing = -(gx * lx + gy * ly) / (n * ln)
    flat = n < 1.0
    s = np.where(flat, 0.0, facing)
    h, w = mask_hi.shape[0] // hi, mask_hi.shape[1] // hi
    cover = mask_hi.reshape(h, hi, w, hi)
    sm = (s * mask_hi).reshape(h, hi, w, hi).sum(axis=(1, 3))
    cnt = cover.sum(axis=(1, 3))
    return np.where(cnt > 0, sm / np.maximum(cnt, 1), 0.0)


def carve(pic, mask_hi, tones, width_px, outline=1, shadow=None, shadow_colour=1,
          hi=HI, cuts=(-0.55, -0.15, 0.25, 0.7)):
    """Paints the lettering: tones (darkest first, five of them) by the bevel's light, cut into
    flat bands; a one-pixel outline and a drop shadow of (dx, dy)."""
    m = reduce(mask_hi, hi)
    s = bevel(mask_hi, width_px, hi)
    if shadow is not None:
        dx, dy = shadow
        sh = np.zeros_like(m)
        sh[dy:, dx:] = m[:m.shape[0] - dy, :m.shape[1] - dx]
        pic.put(pa.grow(sh, True) & ~m, shadow_colour)
    if outline is not None:
        pic.outline(m, outline, diagonal=True)
    band = np.digitize(s, cuts)
    out = np.asarray(tones, np.uint8)[band]
    pic.px[m] = out[m]
    despeckle(pic, m)
    return m


def despeckle(pic, region):
    """A pixel of the region whose colour none of its four neighbours shares takes the colour
    most of its neighbours inside the region have."""
    px = pic.px
    p = np.pad(px, 1, mode="edge")
    r = np.pad(region, 1)
    nb = np.stack([p[:-2, 1:-1], p[2:, 1:-1], p[1:-1, :-2], p[1:-1, 2:]])
    inside = np.stack([r[:-2, 1:-1], r[2:, 1:-1], r[1:-1, :-2], r[1:-1, 2:]])
    lonely = region & np.all(nb != px, axis=0)
    ys, xs = np.nonzero(lonely)
    for y, x in zip(ys, xs):
        vals = nb[:, y, x][inside[:, y, x]]
        if len(vals) == 0:
            continue
        u, counts = np.unique(vals, return_counts=True)
        px[y, x] = u[counts == counts.max()].min()
