#!/usr/bin/env python3
"""Writes the three showcase levels of the README's screenshots (a garden with a pond and a
house, a lava field, a cliff with a waterfall) as slot files into tests/fixtures/levels/."""
import os
import random

OUT = os.path.join(os.path.dirname(__file__), "..", "tests", "fixtures", "levels")

GRASS, FLOWERY, SPARSE, SOME = 11, 12, 64, 65
SAND, DIRT, SLATE, WOOD_V, WOOD_D, STONE = 10, 72, 73, 16, 8, 14
WATER, LAVA, WATERFALL, CLIFF = 13, 74, 21, 15
UPPER, LOWER, LEFT, RIGHT = 25, 41, 32, 34
GREY_WALL, RED_WALL, FENCE = 0, 1, 51
ROUND_TREE, POINTY_TREE, TWO_TREES, BUSH, ROCKS, POTTERY = 38, 30, 77, 20, 58, 112
TABLE, CHAIR, BED1, BED2, DRAWER, FIREPLACE, DOOR = 54, 46, 45, 53, 55, 120, 100


class Level:
    def __init__(self):
        self.layers = {k: {} for k in ("ground", "liquid", "waterfall", "cliffFace", "cliffEdge", "collider")}

    def put(self, layer, x, y, code):
        self.layers[layer][(x, y)] = code

    def ground(self, x, y, code):
        self.put("ground", x, y, code)
        self.layers["liquid"].pop((x, y), None)

    def liquid(self, x, y, code):
        self.put("liquid", x, y, code)
        self.layers["ground"].pop((x, y), None)

    def text(self, name, desc, spawn):
        parts = []
        for layer in ("ground", "liquid", "waterfall", "cliffFace", "cliffEdge", "collider"):
            cells = self.layers[layer]
            for (x, y) in sorted(cells, key=lambda c: (c[1], c[0])):
                parts.append("%d.%d.%d" % (cells[(x, y)], x, y))
        return "%s|%s|%sQ%sQ-10|15|%s," % (name, desc, spawn[0], spawn[1], ",".join(parts))


def blob(cx, cy, rx, ry, rnd, rough=0.25):
    cells = []
    for y in range(int(cy - ry - 2), int(cy + ry + 3)):
        for x in range(int(cx - rx - 2), int(cx + rx + 3)):
            d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
            if d < 1 + rnd.uniform(-rough, rough):
                cells.append((x, y))
    return cells


def garden():
    rnd = random.Random(27)
    lv = Level()
    for y in range(-30, 31):
        for x in range(-24, 25):
            lv.ground(x, y, GRASS)
    for cx, cy, code in ((-9, 16, FLOWERY), (9, -14, SOME), (-10, -10, SPARSE), (9, 17, FLOWERY)):
        for c in blob(cx, cy, 5, 4, rnd, 0.4):
            lv.ground(*c, code)
    # A pond with a sandy shore, below the house.
    for c in blob(1, -8, 7, 4.5, rnd, 0.3):
        lv.ground(*c, SAND)
    for c in blob(1, -8, 5, 3, rnd, 0.2):
        lv.liquid(*c, WATER)
    # A dirt path from the house's door down to the pond.
    for y in range(-3, 3):
        lv.ground(-1, y, DIRT)
        lv.ground(0 if y % 3 else -2, y, DIRT)
    # A house: wooden and slate floors inside grey walls, its door on the south side.
    for y in range(4, 11):
        for x in range(-5, 3):
            lv.ground(x, y, WOOD_V if x < -1 else SLATE)
    for y in range(3, 12):
        for x in range(-6, 4):
            if x in (-6, 3) or y in (3, 11):
                lv.put("collider", x, y, GREY_WALL)
    lv.layers["collider"].pop((-1, 3), None)
    lv.put("collider", -1, 3, DOOR)
    for (x, y, code) in ((-5, 10, FIREPLACE), (0, 7, TABLE), (-1, 7, CHAIR), (1, 7, CHAIR),
                         (-5, 6, BED1), (-5, 5, BED2), (2, 10, DRAWER), (-4, 10, POTTERY)):
        lv.put("collider", x, y, code)
    # Trees, bushes, rocks and a fence round a little field.
    for (x, y, code) in ((-7, -1, ROUND_TREE), (5, 1, POINTY_TREE), (-6, 14, TWO_TREES), (6, 12, ROUND_TREE),
                         (7, 6, POINTY_TREE), (-8, 7, BUSH), (7, -12, ROCKS), (-6, -13, ROUND_TREE),
                         (4, -2, BUSH), (-8, -6, POINTY_TREE), (8, -4, ROUND_TREE)):
        lv.put("collider", x, y, code)
    for x in range(-4, 5):
        for y in (-16, -22):
            lv.put("collider", x, y, FENCE)
    for y in range(-22, -15):
        lv.put("collider", -4, y, FENCE)
        lv.put("collider", 4, y, FENCE)
    for y in range(-21, -16):
        for x in range(-3, 4):
            lv.ground(x, y, DIRT)
            if (x + y) % 2 == 0:
                lv.put("collider", x, y, (283, 295, 301)[x % 3])
    return lv.text("Garden", "A pond and a house", (0.5, -1.5))


def lava():
    rnd = random.Random(74)
    lv = Level()
    for y in range(-30, 31):
        for x in range(-24, 25):
            lv.liquid(x, y, LAVA)
    for cx, cy, rx, ry in ((0, 0, 5, 4), (-12, 9, 4, 3), (11, -8, 5, 3), (13, 12, 3, 3), (-10, -14, 4, 4)):
        for c in blob(cx, cy, rx, ry, rnd, 0.35):
            lv.ground(*c, DIRT)
        for c in blob(cx, cy, rx * 0.5, ry * 0.5, rnd, 0.3):
            lv.ground(*c, STONE if rx > 4 else SAND)
    for (x, y, code) in ((1, 1, ROCKS), (-12, 9, BUSH), (11, -8, POTTERY), (-1, -1, FIREPLACE), (13, 12, ROCKS)):
        lv.put("collider", x, y, code)
    return lv.text("Lava field", "Islands in the lava", (0, 0))


def cliffs():
    rnd = random.Random(15)
    lv = Level()
    for y in range(-30, 31):
        for x in range(-24, 25):
            lv.ground(x, y, GRASS)
    # The cliff face from y = -3 to 4, a rim along its top, a stream over it falling into a pool.
    for y in range(-3, 5):
        for x in range(-24, 25):
            lv.layers["ground"].pop((x, y), None)
            if x not in (2, 3):
                lv.put("cliffFace", x, y, CLIFF)
    for x in range(-24, 25):
        if x not in (2, 3):
            lv.put("cliffEdge", x, 5, LOWER)
    for y in range(-3, 6):
        for x in (2, 3):
            lv.put("waterfall", x, y, WATERFALL)
            lv.layers["ground"].pop((x, y), None)
    for y in range(6, 31):
        for x in (2, 3) if y < 9 else (1 + (y // 5) % 2, 2 + (y // 5) % 2, 3 + (y // 5) % 2):
            lv.liquid(x, y, WATER)
    for c in blob(2.5, -7, 5, 3, rnd, 0.25):
        lv.ground(*c, SAND)
    for c in blob(2.5, -7, 3.5, 2, rnd, 0.2):
        lv.liquid(*c, WATER)
    for y in range(-6, -3):
        for x in (2, 3):
            lv.liquid(x, y, WATER)
    for (x, y, code) in ((-6, 9, ROUND_TREE), (8, 10, POINTY_TREE), (-5, -12, TWO_TREES), (7, -11, ROUND_TREE),
                         (-3, 8, BUSH), (6, 7, ROCKS), (-7, -5, POINTY_TREE), (8, -6, BUSH), (-2, -15, ROCKS)):
        lv.put("collider", x, y, code)
    for c in blob(-10, 9, 4, 2, rnd, 0.4):
        lv.ground(*c, FLOWERY)
    return lv.text("Cliffs", "A waterfall down the cliff", (2.5, -4.5))


if __name__ == "__main__":
    for name, text in (("showcase_garden.txt", garden()), ("showcase_lava.txt", lava()),
                       ("showcase_cliffs.txt", cliffs())):
        with open(os.path.join(OUT, name), "w") as f:
            f.write(text)
