"""The program's icon: the rune stone of the splash, grey and outlined in black, with the rune
raidho cut into it in gold, on a clear background. Each size is drawn at that size (strokes
and outlines in whole pixels), never scaled from another, so that every size stays sharp."""

import numpy as np
from PIL import Image

import pixelart as pa
from pixelart import Pic

SIZES = (16, 32, 48, 64, 128, 192, 256, 512)

BLACK, SLATE_DARK, SLATE, GREY, WHITE = 1, 7, 8, 2, 15
GOLD_DARK, GOLD, GOLD_LIGHT = 11, 12, 15

# The stone's outline in a box 0..1 wide and high: a broad foot, the sides drawing in, a round
# head leaning a little to the right (the splash's stone, made stouter for a small square).
STONE = [(0.05, 1.0), (0.07, 0.80), (0.11, 0.52), (0.15, 0.30), (0.23, 0.14), (0.36, 0.04),
         (0.52, 0.0), (0.67, 0.03), (0.80, 0.12), (0.88, 0.30), (0.91, 0.52), (0.94, 0.80),
         (0.96, 1.0)]

# Raidho in a box 0..1: the stem, the bowl from its top to the middle, the leg to the foot.
RAIDHO = [[(0.0, 0.0), (0.0, 1.0)], [(0.0, 0.0), (0.62, 0.24), (0.0, 0.50)],
          [(0.0, 0.50), (0.70, 1.0)]]


# At 16 pixels the rune is placed by hand, a pixel wide: stroke by stroke it would blur into
# the stone. Rows from the top of the square; the stem stands in column 6.
RAIDHO_16 = {4: (6, 7), 5: (6, 8), 6: (6, 9), 7: (6, 8), 8: (6, 7), 9: (6, 8), 10: (6, 9),
             11: (6, 10)}


def rune_stone(size):
    """The icon at size x size: the picture of drawing colours and the mask of what it covers."""
    pic = Pic(size, size, 0)
    # The stone fills the square but for a pixel of margin (the outline goes there).
    margin = 1.0 if size < 64 else size / 40.0
    span = size - 2 * margin
    stone = pa.poly(size, size, [(margin + (0.5 + (x - 0.5) * 0.86) * span, margin + y * span)
                                 for x, y in STONE])
    # Lit from the top left: a flat light face, a shaded right flank; a rim of light on the left
    # where the stone is big enough to carry it.
    if size <= 32:
        # a grey rim of light on the left, the slate body, the right flank in shadow
        rim = stone & ~np.roll(stone, max(1, size // 16), 1)
        flank = stone & ~np.roll(stone, -max(1, size // 10), 1)
        pic.put(stone, SLATE)
        pic.put(flank, SLATE_DARK)
        pic.put(rim, GREY)
    else:
        sh = pa.relief(stone, size / 12.0, light=(-1.0, -0.6), gain=1.5)
        band = np.digitize(sh, [0.32, 0.44, 0.56, 0.72])
        checker = ((pic.x + pic.y) & 1).astype(bool)
        lo = np.array([SLATE_DARK, SLATE_DARK, SLATE, GREY, GREY], np.uint8)[band]
        hi = np.array([SLATE_DARK, SLATE, GREY, GREY, WHITE], np.uint8)[band]
        # checkerboards only between neighbouring tones, as a texture of the stone
        pic.px[stone] = np.where(checker, hi, lo)[stone]
    # The rune: thick gold strokes with a dark cut beside them (the groove's shadow side).
    height = span * 0.56
    width = max(1.0, round(size / 13.0))
    left = margin + span * 0.36
    top = margin + span * 0.28
    strokes = [[(left + x * height * 0.72, top + y * height) for x, y in line] for line in RAIDHO]
    rune = np.zeros((size, size), bool)
    if size == 16:
        for row, columns in RAIDHO_16.items():
            rune[row, list(columns)] = True
    else:
        for line in strokes:
            rune |= pa.thick_line(size, size, line, width)
    rune &= pa.shrink(stone)
    if size >= 48:
        cut = rune
        for _ in range(max(1, size // 64)):
            cut = pa.grow(cut, True)
        cut &= ~rune & stone
        pic.put(cut, BLACK)
        pic.put(rune, GOLD)
        # the light catches the groove's lower right edge, the upper left lies in shadow
        pic.put(rune & ~np.roll(rune, -1, 1) | rune & ~np.roll(rune, -1, 0), GOLD_LIGHT)
        pic.put(rune & ~np.roll(rune, 1, 1) & ~np.roll(rune, 1, 0), GOLD_DARK)
    else:
        pic.put(rune, GOLD)
    # The outline in the darkest colour, all round.
    outline = stone
    for _ in range(max(1, size // 64)):
        outline = pa.grow(outline, size >= 48)
    outline &= ~stone
    pic.put(outline, BLACK)
    return pic, stone | outline


def save_rgba(pic, covered, path):
    """Writes the icon as an RGBA PNG: the base colours, clear where nothing is drawn."""
    rgb = np.array([[(c << 2) | (c >> 4) for c in colour] for colour in pa.BASE], np.uint8)
    pixels = np.zeros((pic.h, pic.w, 4), np.uint8)
    pixels[..., :3] = rgb[pic.px]
    pixels[..., 3] = np.where(covered, 255, 0)
    Image.fromarray(pixels, "RGBA").save(path, optimize=False)


def draw_icons(out_dir):
    for size in SIZES:
        pic, covered = rune_stone(size)
        name = "runeward-%d.png" % size
        save_rgba(pic, covered, "%s/%s" % (out_dir, name))
        print("drew icons/" + name)
