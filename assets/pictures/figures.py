"""The carving helpers and ramps the ornaments use."""

import numpy as np

import pixelart as pa

GOLD = [4, 9, (9, 10), 10, 11, (11, 12), 12, (12, 15), 15]
WOOD = [4, (4, 9), 9, 10, 11]
IRON = [1, 8, (8, 2), 2]


def part(pic, mask, ramp, soft=3.0, gain=1.2, lift=0.0, outline=None, where=None):
    """Paints one carved part: rounded by relief, lit from the top left."""
    shade = np.clip(pa.relief(mask, soft, gain=gain) + lift, 0, 1)
    pic.paint(mask, ramp, shade)
    if outline is not None:
        pic.outline(mask, outline, where)
    return mask
