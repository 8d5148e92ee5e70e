#!/usr/bin/python3
"""The picture program: draws every picture of rsys/ into indexed PNG files of the sixteen
drawing colours (drawn/NAME.png), at the sizes pictures.txt gives. The build turns each into
the game's image-file or PCX format. It also draws the program's icon at every size the
desktop asks for (icons/runeward-SIZE.png, installed with the game). Run by `make pictures`;
the same run gives the same bytes.

    draw_pictures.py [--only NAME ...]      (the name "icons" draws the icons)"""

import math
import os
import sys

import numpy as np

import icons
import ivory
import woden
import lettering as lt
import pixelart as pa
import scenes
import splash
from pixelart import Pic

HERE = os.path.dirname(os.path.abspath(__file__))

# Ramps, darkest first (see pixelart.quantize).
OAK_LIGHT = [(4, 9), (2, 9), (2, 11), (2, 12)]
OAK_DARK = [1, (1, 4), 4, (4, 9)]
IRON = [1, 8, (8, 2), 2]


def table():
    """The sizes of the pictures: file name -> (width, height)."""
    sizes = {}
    with open(os.path.join(HERE, "pictures.txt")) as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                parts = line.split()
                sizes[parts[0]] = (int(parts[4]), int(parts[5]))
    return sizes


# ---------------------------------------------------------------------------------------------
# Lettering

def gilded_title(pic, s, fnt, x, y, anchor="la", shadow=2):
    """Font lettering in bevelled gold, outlined in black with a drop shadow."""
    m = lt.text_mask_hi(pic.w, pic.h, s, fnt, x, y, anchor, stroke=0.6)
    return lt.carve(pic, m, lt.GOLD, max(1.5, fnt.size * 0.06), shadow=(shadow, shadow))


def title_runeward(w, h, bg, cap, tones=None, shadow=(2, 2)):
    """RUNEWARD in the hand-shaped capitals, bevelled, centred in the picture."""
    pic = Pic(w, h, bg)
    lt.runeward(pic, cap, w / 2, (h - cap) / 2 - 1, tones or lt.GOLD, shadow)
    return pic


def draw_skrttlF4_ima(w, h):
    return title_runeward(w, h, 7, 44)


def draw_skrttlF4_pcx(w, h):
    pic = Pic(w, h, 0)
    # a dark plaque under the letters, so they read over the interlace
    plaque = pa.poly(w, h, [(8, 4), (w - 9, 4), (w - 2, h // 2), (w - 9, h - 5), (8, h - 5),
                            (1, h // 2)])
    pic.put(plaque, 1)
    inner = pa.shrink(pa.shrink(plaque, True), True)
    pic.put(plaque & ~inner, 8)
    pic.put(pa.shrink(plaque) & ~inner, 2)
    t = title_runeward(w, h, 1, 42)
    m = inner & (t.px != 1)
    pic.px[m] = t.px[m]
    return pic


def draw_skrttlG5(w, h):
    return title_runeward(w, h, 7, 28)


def draw_artofbld(w, h):
    pic = Pic(w, h, 0)
    fnt = pa.font("JunicodeTwoBeta-BoldItalic.otf", 38)
    gilded_title(pic, "The Art of the Siege", fnt, w / 2, h / 2, anchor="mm", shadow=2)
    return pic


def draw_finnsbld(w, h):
    pic = Pic(w, h, 0)
    fnt = pa.font("JunicodeTwoBeta-BoldItalic.otf", 32)
    gilded_title(pic, "The Fight at Finnsburg", fnt, w / 2, h / 2, anchor="mm", shadow=2)
    return pic


# ---------------------------------------------------------------------------------------------
# Interlace tile and boards

CELT_PATTERN = ["BABA", "AXXX", "BXXX", "AXXX"]


def draw_celtknot(w, h):
    pic = Pic(w, h, 7)
    cell = 160 / (math.sqrt(2) * 4)
    pa.draw_knot(pic, np.ones((h, w), bool), cell, CELT_PATTERN, 12.0, [1, 4, (4, 9), 9], 1, 7,
                 midline=1)
    return pic


def oak(w, h, scale, ramp, plank):
    """Planks running across, with grain: deterministic waves, no noise."""
    pic = Pic(w, h, 0)
    x = pic.x / scale
    y = pic.y / scale
    row = np.floor(y / plank).astype(int)
    phase = (row * 2.399) % (2 * math.pi)
    wobble = 3.0 * np.sin(x / 37.0 + phase) + 1.6 * np.sin(x / 11.0 + 2 * phase)
    yy = y - row * plank
    grain = np.sin((yy + wobble) * 2 * math.pi / (plank / 4.5) + phase)
    shade = np.full(x.shape, 0.62)
    shade = np.where(grain > 0.93, 0.4, shade)
    shade = np.where(grain < -0.97, 0.9, shade)
    shade = np.where(yy < 1.0 / scale * 1.01, 0.1, shade)
    shade = np.where((yy >= 1.0 / scale * 1.01) & (yy < 2.0 / scale * 1.01), 0.9, shade)
    pic.paint(np.ones((h, w), bool), ramp, shade)
    return pic


def board(size):
    return oak(size, size, size / 384.0, OAK_LIGHT, 64)


def draw_brd0(w, h):
    return board(256)


def draw_brd1(w, h):
    return Pic.__new__(Pic) if False else crop(board(384), 0, 0, 384, 192)


def draw_brd2(w, h):
    return crop(board(384), 0, 192, 384, 192)


def crop(pic, x, y, w, h):
    out = Pic(w, h)
    out.px = pic.px[y:y + h, x:x + w].copy()
    return out


def draw_tutbg(w, h):
    pic = Pic(w, h, 1)
    x, y = pic.x, pic.y
    plank = 48.75  # four planks across; two copies side by side keep the rhythm
    col = np.floor(x / plank).astype(int)
    xx = x - col * plank
    phase = (col * 1.7) % (2 * math.pi)
    wob = 2.5 * np.sin(y / 41.0 + phase) + 1.2 * np.sin(y / 13.0 + 2 * phase)
    grain = np.sin((xx + wob) * 2 * math.pi / 9.0 + phase)
    shade = np.full(x.shape, 0.6)
    shade = np.where(grain > 0.9, 0.35, shade)
    shade = np.where(xx < 3, 0.85, shade)
    shade = np.where(xx > plank - 3, 0.35, shade)
    pic.paint(np.ones((h, w), bool), OAK_DARK, shade)
    pic.put(xx < 1, 1)
    # iron bands with rivets, top and bottom
    for top in (14, h - 34):
        band = pa.rect(w, h, 0, top, w, top + 18)
        pic.paint(band, IRON, np.clip(0.75 - (pic.y - top) / 18.0 * 0.7, 0, 1))
        pic.put(pa.rect(w, h, 0, top - 1, w, top), 1)
        pic.put(pa.rect(w, h, 0, top + 18, w, top + 19), 1)
        for cx in np.arange(plank / 2, w, plank):
            r = pa.ellipse(w, h, cx, top + 9, 3.2, 3.2)
            pic.paint(r, IRON, pa.relief(r, 1.0, gain=2.0) * 0.6 + 0.4)
            pic.outline(r, 1)
    return pic


def draw_blkttl1(w, h):
    # on the settings screen colour 3 is black and 5 white; black pieces are colour 4
    return scenes.label(w, h, "BLACK", 3, 2, (4, 4))


def draw_whtttl1(w, h):
    return scenes.label(w, h, "WHITE", 5, 3, (15, 14))


# Pictures drawn by the modules, by the file's base name.
DRAWINGS = {
    "lewis1a": ivory.ivory_king,
    "lewis2b": ivory.warder,
    "woden": woden.woden,
    "dogline": scenes.frieze,
    "options": scenes.shield_emblem,
    "intro": scenes.intro_banner,
    "skrttlre": scenes.knotted_rule,
    "splshscn": splash.splash,
    "textscrn": scenes.textscrn,
    "textscn": scenes.textscn,
    "close": scenes.close,
    "skrttlab": scenes.skrttlab,
}

# ---------------------------------------------------------------------------------------------

def main():
    sizes = table()
    only = sys.argv[sys.argv.index("--only") + 1:] if "--only" in sys.argv else None
    out_dir = os.path.join(HERE, "drawn")
    os.makedirs(out_dir, exist_ok=True)
    for name, (w, h) in sizes.items():
        if only and name.split(".")[0] not in only and name not in only:
            continue
        base, ext = name.split(".")
        fn = (globals().get("draw_%s_%s" % (base, ext)) or globals().get("draw_" + base) or
              DRAWINGS.get(base))
        if fn is None:
            print("no drawing for", name)
            continue
        pic = fn(w, h)
        assert pic.px.shape == (h, w), (name, pic.px.shape)
        pic.save(os.path.join(out_dir, name + ".png"))
        print("drew", name)
    if not only or "icons" in only:
        icon_dir = os.path.join(HERE, "icons")
        os.makedirs(icon_dir, exist_ok=True)
        icons.draw_icons(icon_dir)


if __name__ == "__main__":
    main()
