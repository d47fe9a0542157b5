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
    for cx, cy, code in ((-12, 14, FLOWERY), (10, -14, SOME), (-14, -12, SPARSE), (14, 16, FLOWERY)):
        for c in blob(cx, cy, 5, 4, rnd, 0.4):
            lv.ground(*c, code)
    # A pond with a sandy shore.
    for c in blob(7, -1, 7, 5, rnd, 0.3):
        lv.ground(*c, SAND)
    for c in blob(7, -1, 5, 3.5, rnd, 0.2):
        lv.liquid(*c, WATER)
    # A dirt path from the house to the pond.
    for x in range(-6, 1):
        lv.ground(x, 1, DIRT)
        lv.ground(x, 2 if x % 3 else 1, DIRT)
    # A house: slate and wooden floors inside grey walls, a door on the east.
    for y in range(-4, 7):
        for x in range(-17, -7):
            lv.ground(x, y, WOOD_V if x < -12 else SLATE)
    for y in range(-5, 8):
        for x in range(-18, -6):
            if x in (-18, -7) or y in (-5, 7):
                lv.put("collider", x, y, GREY_WALL)
    lv.layers["collider"].pop((-7, 1), None)
    lv.put("collider", -7, 1, DOOR)
    for (x, y, code) in ((-16, 6, FIREPLACE), (-11, 3, TABLE), (-12, 3, CHAIR), (-10, 3, CHAIR),
                         (-16, 0, BED1), (-16, -1, BED2), (-9, 6, DRAWER), (-15, 6, POTTERY)):
        lv.put("collider", x, y, code)
    # Trees, bushes, rocks and a fence round a little field.
    for (x, y, code) in ((-3, 10, ROUND_TREE), (2, 12, POINTY_TREE), (-6, 15, TWO_TREES), (16, 6, ROUND_TREE),
                         (19, 2, POINTY_TREE), (0, -9, BUSH), (15, -6, ROCKS), (-2, -12, ROUND_TREE),
                         (4, 9, BUSH), (-21, 10, POINTY_TREE), (20, -10, ROUND_TREE)):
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
    return lv.text("Garden", "A pond and a house", (5, -1))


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
    # The cliff face from y = -3 to 8, a rim along its top, a waterfall down it into a pool.
    for y in range(-3, 9):
        for x in range(-24, 25):
            lv.layers["ground"].pop((x, y), None)
            if x not in (2, 3):
                lv.put("cliffFace", x, y, CLIFF)
    for x in range(-24, 25):
        lv.put("cliffEdge", x, 9, LOWER)
    for y in range(-3, 10):
        for x in (2, 3):
            lv.put("waterfall", x, y, WATERFALL)
    for x in (2, 3):
        lv.layers["cliffEdge"].pop((x, 9), None)
        lv.layers["ground"].pop((x, 9), None)
    for c in blob(2.5, -7, 5, 3, rnd, 0.25):
        lv.ground(*c, SAND)
    for c in blob(2.5, -7, 3.5, 2, rnd, 0.2):
        lv.liquid(*c, WATER)
    for y in range(-6, -3):
        for x in (2, 3):
            lv.liquid(x, y, WATER)
    for (x, y, code) in ((-8, 12, ROUND_TREE), (9, 13, POINTY_TREE), (-12, -9, TWO_TREES), (12, -10, ROUND_TREE),
                         (-4, 14, BUSH), (14, 11, ROCKS)):
        lv.put("collider", x, y, code)
    for c in blob(-14, 16, 4, 3, rnd, 0.4):
        lv.ground(*c, FLOWERY)
    return lv.text("Cliffs", "A waterfall down the cliff", (6, -7))


if __name__ == "__main__":
    for name, text in (("showcase_garden.txt", garden()), ("showcase_lava.txt", lava()),
                       ("showcase_cliffs.txt", cliffs())):
        with open(os.path.join(OUT, name), "w") as f:
            f.write(text)
