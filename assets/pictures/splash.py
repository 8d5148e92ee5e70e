"""The splash: a rune stone on a hill at night, a hall burning beyond it, fir woods and a storm.

It is shown in colour stages, and each stage brings a layer:
  1. red 6 and white 15: the title, the runes glowing on the stone, the fire and its sparks;
  2. green 5 and 9 and grey 2: the hills, the fir trees and the far woods, the stone itself;
  3. slate 7 and 8 with 1 and 9 black: the storm sky; the far woods (9) turn to a black
     silhouette and the smoke shows black against the clouds;
  4. grey 3: the lightning, and its light on the clouds' rims and the stone's edge.
Colours 0, 1, 4 and 10 to 14 are black throughout; the picture uses no others."""

import math

import numpy as np

import lettering as lt
import pixelart as pa
from pixelart import Pic

BLACK, GREY, FLASH, GREEN, RED, SLATE, SLATE_HI, WOODS, WHITE = 1, 2, 3, 5, 6, 7, 8, 9, 15


def jitter(k, salt=0):
    """A fixed pseudo-random number 0..1 for the integer k (no random state)."""
    v = (k * 2654435761 + salt * 40503 + 12345) & 0xFFFFFFFF
    v ^= v >> 13
    v = (v * 1274126177) & 0xFFFFFFFF
    return ((v >> 8) & 0xFFFF) / 65535.0


def dither(pic, mask, lo, hi, share):
    """Ordered dither of two colours: share (0..1, array or number) of the pixels are hi."""
    share = np.broadcast_to(np.asarray(share, float), mask.shape)
    thr = pa.BAYER4[pic.y & 3, pic.x & 3]
    pic.put(mask & (share > thr), hi)
    pic.put(mask & ~(share > thr), lo)


def fir(w, h, x, base, height, width, salt=0):
    """A fir tree: tiers of drooping, ragged boughs narrowing to a spire, a short trunk.
    Returns (tree, shadow): the whole shape and the shaded parts under each tier and on the
    right."""
    tiers = max(4, int(height / 11))
    shapes, shade = [], []
    top = base - height
    trunk_h = height * 0.08
    for i in range(tiers):
        t = (i + 1) / tiers
        y0 = top + (height - trunk_h) * (i / tiers) ** 1.1 - 2
        y1 = top + (height - trunk_h) * t ** 1.1
        r = width / 2 * (0.18 + 0.82 * t)
        pts = [(x, y0)]
        # right flank down to the drooping tip, a ragged lower edge, the left flank back up
        pts.append((x + r * 0.55, y0 + (y1 - y0) * 0.55))
        pts.append((x + r, y1 + 2 + jitter(i, salt) * 2))
        teeth = max(3, int(r / 3))
        for k in range(teeth, -teeth - 1, -1):
            px = x + r * k / (teeth + 0.5)
            dip = 3 if k % 2 else 0
            pts.append((px, y1 - dip + jitter(i * 31 + k, salt) * 2))
        pts.append((x - r, y1 + 2 + jitter(i + 7, salt) * 2))
        pts.append((x - r * 0.55, y0 + (y1 - y0) * 0.55))
        shapes.append(pts)
        # the tier's underside and right half lie in shadow
        shade.append([(x + 1, y0 + (y1 - y0) * 0.3), (x + r * 0.55, y0 + (y1 - y0) * 0.6),
                      (x + r, y1 + 3), (x - r * 0.2, y1 + 1)])
        shade.append([(x - r, y1 - 1.5), (x + r, y1 - 1.5), (x + r, y1 + 4), (x - r, y1 + 4)])
    shapes.append([(x - 2, base - trunk_h - 3), (x + 2, base - trunk_h - 3), (x + 2.5, base),
                   (x - 2.5, base)])
    tree = pa.polys(w, h, shapes)
    shadow = pa.polys(w, h, shade) & tree
    return tree, shadow


def storm_sky(pic, horizon):
    """Storm clouds in slate over a black zenith: a smooth field of cloud masses cut into flat
    layers, with a checkerboard between neighbouring layers. Returns (sky, rims): the rims
    are the clouds' upper edges, which the lightning lights."""
    w = pic.w
    X, Y = pic.x.astype(float), pic.y.astype(float)
    sky = pic.y < horizon
    field = np.clip((Y - 10) / (horizon - 10.0), 0, 1) * 0.55
    for k in range(16):
        bx = jitter(k, 21) * (w + 200) - 100
        by = 70 + jitter(k, 22) * 170
        rx = 70 + jitter(k, 23) * 110
        ry = 16 + jitter(k, 24) * 22
        field += 0.42 * np.exp(-(((X - bx) / rx) ** 2 + ((Y - by) / ry) ** 2))
    # wind-torn streaks
    field += 0.07 * np.sin(X / 37.0 + 3 * np.sin(Y / 19.0)) + 0.04 * np.sin(Y / 5.0 + X / 90.0)
    levels = [(0.30, BLACK, BLACK), (0.40, BLACK, SLATE), (0.62, SLATE, SLATE),
              (0.74, SLATE, SLATE_HI), (9.0, SLATE_HI, SLATE_HI)]
    checker = ((pic.x + pic.y) & 1).astype(bool)
    lo_edge = 0.0
    for edge, a, b in levels:
        m = sky & (field >= lo_edge) & (field < edge)
        pic.put(m & ~checker, a)
        pic.put(m & checker, b)
        lo_edge = edge
    bright = sky & (field >= 0.74)
    rims = bright & ~np.roll(bright, 2, 0) & ~np.roll(bright, 1, 0)
    return sky, rims


def hall(w, h, x0, x1, eave, ridge_y, ground):
    """A longhouse with a sagging ridge and crossed gable boards; returns (body, roof line)."""
    mid = (x0 + x1) / 2
    roof = []
    n = 24
    for i in range(n + 1):
        t = i / n
        xx = x0 - 8 + (x1 - x0 + 16) * t
        sag = 5 * math.sin(math.pi * t)
        roof.append((xx, ridge_y + sag - (1 - math.sin(math.pi * t)) * 4))
    body = pa.poly(w, h, roof + [(x1 + 12, eave), (x1 + 4, eave + 2), (x1 + 4, ground),
                                 (x0 - 4, ground), (x0 - 4, eave + 2), (x0 - 12, eave)])
    # crossed gable boards rising beyond the ridge's ends, curling like beasts' necks
    boards = pa.thick_line(w, h, [(x0 - 4, ridge_y + 4), (x0 - 14, ridge_y - 14),
                                  (x0 - 10, ridge_y - 20)], 3) | \
        pa.thick_line(w, h, [(x0 + 6, ridge_y + 2), (x0 - 6, ridge_y - 10)], 2.4) | \
        pa.thick_line(w, h, [(x1 + 4, ridge_y + 4), (x1 + 14, ridge_y - 14),
                             (x1 + 10, ridge_y - 20)], 3) | \
        pa.thick_line(w, h, [(x1 - 6, ridge_y + 2), (x1 + 6, ridge_y - 10)], 2.4)
    return body | boards, roof, mid


def flames(w, h, roof, salt):
    """Tongues of fire of all heights standing along the roof, bent left by the wind, merging
    into one blaze: (flame, core)."""
    fl, core = [], []
    n = len(roof)
    for k in range(2, n - 2):
        rx, ry = roof[k]
        t = math.sin(math.pi * k / (n - 1))
        fh = (14 + 46 * jitter(k, salt) ** 1.5) * (0.5 + 0.5 * t)
        lean = -(4 + 10 * jitter(k + 3, salt)) * fh / 40.0
        fw = 5 + 5 * jitter(k + 9, salt)
        for scale, out in ((1.0, fl), (0.5, core)):
            hh = fh * scale
            left = pa.bezier([(rx - fw * scale, ry + 3), (rx - fw * scale, ry - hh * 0.5),
                              (rx + lean * 0.2, ry - hh * 0.6), (rx + lean, ry - hh)], 8)
            right = pa.bezier([(rx + lean, ry - hh), (rx + lean * 0.1 + fw * 0.3, ry - hh * 0.5),
                               (rx + fw * scale, ry - hh * 0.3), (rx + fw * scale, ry + 3)], 8)
            out.append(left + right)
    return pa.polys(w, h, fl), pa.polys(w, h, core)


def valknut(w, h, cx, cy, r, width):
    """Three interlocked triangles, as grooves: the mask of the lines."""
    m = np.zeros((h, w), bool)
    for k in range(3):
        ox = cx + r * 0.2 * math.cos(math.pi / 2 + k * 2 * math.pi / 3)
        oy = cy + r * 0.2 * math.sin(math.pi / 2 + k * 2 * math.pi / 3) + r * 0.1
        pts = [(ox + r * 0.6 * math.cos(math.pi / 2 + j * 2 * math.pi / 3),
                oy - r * 0.6 * math.sin(math.pi / 2 + j * 2 * math.pi / 3)) for j in range(4)]
        m |= pa.thick_line(w, h, pts, width)
    return m


def splash(w, h):
    pic = Pic(w, h, 0)
    X, Y = pic.x, pic.y
    horizon = 300
    sky, cloud_rims = storm_sky(pic, horizon)

    # far woods along the horizon: colour 9, green at first, black once the storm comes
    ridge = horizon - 14 + 8 * np.sin(X / 71.0) + 5 * np.sin(X / 23.0 + 1)
    far = Y > ridge
    for k in range(74):
        tx = k * 9 + jitter(k, 3) * 6
        th = 12 + jitter(k, 4) * 16
        by = horizon - 12 + 8 * math.sin(tx / 71.0) + 5 * math.sin(tx / 23.0 + 1)
        far |= pa.poly(w, h, [(tx, by - th), (tx + 1.5, by - th * 0.6), (tx + 4.5, by + 2),
                              (tx - 4.5, by + 2), (tx - 1.5, by - th * 0.6)])
    pic.put(far, WOODS)

    # the hill of the hall on the right and the near hill of the stone: lit crests darkening
    # down the slopes (ordered dither of green on black)
    top_r = 318 - 34 * np.exp(-((X - 500) / 120.0) ** 2) + 3 * np.sin(X / 17.0)
    top_l = 334 - 24 * np.exp(-((X - 160) / 150.0) ** 2) + 2 * np.sin(X / 13.0 + 2)
    hill_r = Y > top_r
    hill_l = Y > top_l
    dither(pic, hill_r, BLACK, GREEN, np.round(np.clip(1.0 - (Y - top_r) / 60.0, 0, 1) * 4) / 4)
    dither(pic, hill_l, BLACK, GREEN, np.round(np.clip(1.0 - (Y - top_l) / 50.0, 0, 1) * 4) / 4)
    crest = 380 + 8 * np.sin(X / 90.0 + 1)
    front = Y > crest
    pic.put(front, BLACK)
    # tufts of grass along the front crest
    for k in range(40):
        gx = 6 + k * 16 + jitter(k, 30) * 8
        gy = 380 + 8 * math.sin(gx / 90.0 + 1) + 1
        for j, dx in enumerate((-4, -1, 2, 5)):
            tip = (gx + dx * 1.6, gy - 5 - 4 * jitter(k * 4 + j, 31))
            pic.put(pa.thick_line(w, h, [(gx + dx * 0.6, gy + 2), tip], 1.0), GREEN)

    # the hall on the right hill, black against the sky, burning
    hx0, hx1 = 450, 558
    body, roof, mid = hall(w, h, hx0, hx1, 314, 280, 328)
    fire, core = flames(w, h, roof, 5)
    # smoke driven to the left, black against the clouds, thinning as it goes
    smoke = np.zeros((h, w), bool)
    for k in range(16):
        t = k / 15.0
        sx = mid - 20 - t * 260 + 10 * math.sin(t * 9)
        sy = 236 - t * 130 - 8 * jitter(k, 8)
        r = 9 + t * 26
        smoke |= pa.ellipse(w, h, sx, sy, r * 1.5, r * 0.55)
    smoke &= sky & (Y < 250)
    # solid near the fire, breaking into a checkerboard and then wisps as it drifts off
    thin = np.clip(1.2 - (mid - X) / 200.0, 0, 1)
    holes = pa.BAYER4[Y & 3, X & 3] > np.round(thin * 2) / 2
    pic.put(smoke & ~holes, BLACK)
    pic.put(body, BLACK)
    pic.put(fire, RED)
    pic.put(core, WHITE)
    pic.put(core & ~pa.shrink(core) & ((X + Y) % 2 == 0), RED)
    # firelight: the door, the gaps in the wall staves, under the eaves
    pic.put(pa.rect(w, h, 498, 314, 510, 328), RED)
    pic.put(pa.rect(w, h, 501, 318, 507, 328), WHITE)
    for k in range(8):
        sx = hx0 + 3 + k * 14
        if abs(sx - 504) > 9:
            pic.put(pa.rect(w, h, sx, 318, sx + 1, 327), RED)
    # sparks whirling up on the wind
    for k in range(50):
        t = jitter(k, 11)
        sx = int(mid + 20 - t * 190 + 14 * math.sin(k * 1.7))
        sy = int(250 - t * 130 - jitter(k, 12) * 40)
        if 0 <= sx < w and 0 <= sy < h and sky[sy, sx] and not fire[sy, sx]:
            pic.px[sy, sx] = WHITE if k % 4 == 0 else RED

    # fir trees: a stand on the left behind the stone, others round the hall
    firs = [(22, 360, 128, 46), (58, 352, 100, 38), (92, 356, 76, 30), (122, 352, 56, 22),
            (190, 336, 40, 16), (598, 334, 104, 40), (632, 340, 78, 30), (420, 326, 44, 18)]
    for k, (fx, fb, fh, fw) in enumerate(firs):
        tree, shadow = fir(w, h, fx, fb, fh, fw, salt=k)
        pic.put(tree, GREEN)
        pic.put(shadow, BLACK)
        pic.outline(tree, BLACK, where=~sky)

    # the rune stone in the foreground, leaning a little
    stone = pa.poly(w, h, [(212, 452), (216, 400), (224, 330), (230, 262), (244, 212),
                           (266, 182), (294, 168), (322, 166), (344, 178), (358, 206),
                           (366, 262), (374, 336), (382, 404), (390, 452)])
    sh = pa.relief(stone, 16, light=(-1.0, -0.5), gain=1.6)
    # mottled weathering nudges the light a little
    sh = sh + 0.05 * np.sin(X / 9.0 + np.sin(Y / 13.0) * 2) * np.sin(Y / 11.0)
    # flat grey on the lit face, a checkerboard into slate in the half shade (black until the
    # sky comes), black in the deep shade on the right
    band_of = np.digitize(sh, [0.30, 0.40, 0.47, 0.53])
    checker = ((X + Y) & 1).astype(bool)
    lo = np.array([BLACK, SLATE, SLATE_HI, SLATE_HI, GREY], np.uint8)[band_of]
    hi = np.array([BLACK, SLATE, SLATE_HI, GREY, GREY], np.uint8)[band_of]
    pic.px[stone] = np.where(checker, hi, lo)[stone]
    pic.outline(stone, BLACK, diagonal=True)
    # cracks and weathering
    for pts in ([(250, 250), (258, 262), (255, 280)], [(352, 330), (344, 348), (349, 370)],
                [(236, 400), (246, 410)], [(330, 190), (336, 204)]):
        pic.put(pa.thick_line(w, h, pts, 1.0) & stone, BLACK)
    # the serpent band carved up the stone, carrying the runes
    band_path = pa.bezier([(236, 452), (236, 330), (236, 226), (300, 190), (362, 230),
                           (362, 330), (366, 452)], 60)
    d = pa.dist_to_polyline(pic, band_path)
    band = (d < 10) & stone
    inner = band & (d < 8.5)
    pic.put(band & ~inner, BLACK)
    pic.put(inner, SLATE_HI)
    pic.put(inner & ~np.roll(inner, 1, 1) & ~np.roll(inner, 1, 0), GREY)
    # runes glowing red up both legs
    strip = pa.rune_mask(200, 16, "r u n a : w a r d", 2, 2, 12, 1.8)
    cols = np.where(strip.any(axis=0))[0]
    vertical = np.rot90(strip[:, :int(cols.max()) + 2])  # reads upwards
    vh, vw = vertical.shape
    rn = np.zeros((h, w), bool)
    for x_leg in (237, 363):
        rn[440 - vh:440, x_leg - vw // 2:x_leg - vw // 2 + vw] |= vertical
    pic.put(rn & inner, RED)
    # the valknut carved in the head of the stone
    knot = valknut(w, h, 300, 262, 50, 3.2) & stone
    pic.put(pa.grow(knot) & stone & ~knot, BLACK)
    pic.put(knot, RED)
    pic.put(knot & ~np.roll(knot, 1, 0) & ~np.roll(knot, 1, 1), WHITE)

    # the lightning from the clouds to the far hill, with a fork
    bolt_pts = [(436, 92), (426, 128), (440, 148), (416, 196), (428, 210), (402, 258),
                (408, 270), (396, 300)]
    bolt = pa.thick_line(w, h, bolt_pts, 2.6)
    fork = pa.thick_line(w, h, [(416, 196), (392, 222), (396, 236), (378, 262)], 1.5)
    pic.put(bolt | fork, FLASH)
    # its light on the cloud rims nearby and on the stone's right edge
    near = np.hypot(X - 430, Y - 160) < 170
    pic.put(cloud_rims & near, FLASH)
    edge = stone & ~np.roll(stone, -2, 1) & (Y < 430)
    pic.put(edge & ((Y % 2) == 0), FLASH)

    # the title in white, its shaded faces red, and the runes under it
    lt.runeward(pic, 62, w / 2, 24, tones=[RED, RED, WHITE, WHITE, WHITE], shadow=(3, 3),
                shadow_colour=RED, outline=BLACK)
    sub = pa.rune_mask(w, h, "th e : s i e g e : o f : th e : k i n g", 0, 0, 12, 1.4)
    cols = np.where(sub.any(axis=0))[0]
    sw = int(cols.max()) + 2
    x0 = int(w / 2 - sw / 2)
    sm = np.zeros((h, w), bool)
    sm[106:120, x0:x0 + sw] = sub[0:14, 0:sw]
    pic.put(pa.grow(sm, True) & ~sm, BLACK)
    pic.put(sm, RED)
    return pic
