// The fill brush: the region of the pressed cell's look on the layers of the chosen group,
// bounded by other looks and by the world's edge, painted with the one-cell placement rules
// (a cliff face still keeps background off, walls go on the collider layer), as one undo step.
#include <gtest/gtest.h>

#include "UndoPaintWorld.h"
#include "game/painting/painters/BrushOffsets.h"

using namespace painting_test;

namespace {

struct Fill : ::testing::Test, UndoPaintWorld {
    void SetUp() override { buildWithHistory(); }
    void fillWith(const game::LevelTile* tile, int group, int x, int y) {
        painter->chosenTile = tile;
        painter->tilesLayer = group;
        painter->brushSize = game::brush::fill;
        lookAt(x, y);
        tap(x, y);
    }
    // Grass in the square -4..4 with a ring of sand round its edge: 49 cells of grass inside.
    void fencedMeadow() {
        for (int x = -4; x <= 4; ++x)
            for (int y = -4; y <= 4; ++y)
                ground->set({x, y, 0}, std::abs(x) == 4 || std::abs(y) == 4 ? &tiles.Sand : &tiles.Grass);
    }
};

TEST_F(Fill, ABoundedRegionIsFilledAndNothingBeyondIt) {
    fencedMeadow();
    cliffFace->set({1, 1, 0}, &tiles.CliffFace);  // ground under a cliff face stays as it is
    const LayersSnapshot before = snapshot();
    fillWith(&tiles.WaterBase, game::backgroundGroup, 0, 0);
    EXPECT_EQ(cellsOf(*liquid).size(), 48u);
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y) {
            const bool blocked = x == 1 && y == 1;
            EXPECT_EQ(liquid->get({x, y, 0}), blocked ? nullptr : &tiles.WaterBase) << x << ", " << y;
            EXPECT_EQ(ground->get({x, y, 0}), blocked ? &tiles.Grass : nullptr) << x << ", " << y;
        }
    EXPECT_EQ(ground->get({4, 0, 0}), &tiles.Sand);
    EXPECT_FALSE(liquid->has({5, 0, 0}));
    EXPECT_EQ(history->undoSteps(), 1);
    history->UndoButton();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Fill, ARegionTouchingTheWorldsEdgeStopsThere) {
    for (int y = -100; y <= 100; ++y) ground->set({90, y, 0}, &tiles.Sand);
    fillWith(&tiles.DirtFloor, game::backgroundGroup, 100, 100);
    EXPECT_EQ(ground->tileCount(), 201 + 10 * 201) << "the sand line and the ten columns east of it";
    EXPECT_EQ(ground->get({91, -100, 0}), &tiles.DirtFloor);
    EXPECT_EQ(ground->get({100, 0, 0}), &tiles.DirtFloor);
    EXPECT_FALSE(ground->has({101, 100, 0}));
    EXPECT_FALSE(ground->has({95, 101, 0}));
    EXPECT_EQ(ground->get({90, 7, 0}), &tiles.Sand);
    EXPECT_FALSE(ground->has({89, 7, 0}));
}

TEST_F(Fill, TheWholeWorldIsOneStep) {
    const LayersSnapshot empty = snapshot();
    fillWith(&tiles.Grass, game::backgroundGroup, 0, 0);
    EXPECT_EQ(ground->tileCount(), 201 * 201);
    EXPECT_FALSE(ground->has({-101, 0, 0}));
    EXPECT_FALSE(ground->has({0, 101, 0}));
    const LayersSnapshot grass = snapshot();
    EXPECT_EQ(history->undoSteps(), 1);
    EXPECT_EQ(history->changesKept(), 201u * 201u);
    history->UndoButton();
    EXPECT_EQ(snapshot(), empty);
    history->RedoButton();
    EXPECT_EQ(snapshot(), grass);
}

TEST_F(Fill, WallsFillTheColliderRegionAndADragFillsNothingMore) {
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y)
            if (std::abs(x) == 3 || std::abs(y) == 3) collider->set({x, y, 0}, &tiles.Table);
    ground->set({0, 0, 0}, &tiles.Grass);  // another layer's look does not bound a collider fill
    painter->chosenTile = &tiles.GreyWallPlaceholderTile;
    painter->tilesLayer = game::colliderGroup;
    painter->brushSize = game::brush::fill;
    press(0, 0);
    dragTo(5, 5);  // outside the tables: a drag does not fill again
    dragTo(6, 5);
    release();
    EXPECT_EQ(cellsOf(*collider).size(), 24u + 25u);
    for (int x = -2; x <= 2; ++x)
        for (int y = -2; y <= 2; ++y) EXPECT_EQ(collider->get({x, y, 0}), &tiles.GreyWallRuleTile);
    EXPECT_EQ(collider->get({3, 0, 0}), &tiles.Table);
    EXPECT_FALSE(collider->has({5, 5, 0}));
    EXPECT_EQ(history->undoSteps(), 1);
}

}  // namespace
