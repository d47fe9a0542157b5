// Undo and redo of whole strokes: every brush's stroke comes back cell for cell, walls and
// cliff faces included; a press to a release is one step; long histories; memory that grows
// with the cells changed; and changes the history did not make are left alone.
#include <gtest/gtest.h>

#include "UndoPaintWorld.h"
#include "game/painting/painters/BrushOffsets.h"
#include "game/unplaced/AutoPickCreateTilesScripts.h"

using namespace painting_test;

namespace {

struct History : ::testing::Test, UndoPaintWorld {
    void SetUp() override {
        buildWithHistory();
        // A little level to paint over: grass with a pond, a table and a wall.
        for (int x = -8; x <= 8; ++x)
            for (int y = -8; y <= 8; ++y) ground->set({x, y, 0}, &tiles.Grass);
        for (int x = 2; x <= 4; ++x) {
            ground->set({x, 2, 0}, nullptr);
            liquid->set({x, 2, 0}, &tiles.WaterBase);
        }
        waterfall->set({3, 3, 0}, &tiles.Waterfall);
        collider->set({-3, -3, 0}, &tiles.Table);
        collider->set({-1, 4, 0}, &tiles.GreyWallRuleTile);
    }
    void choose(const game::LevelTile* tile, int group, int brushSize) {
        painter->chosenTile = tile;
        painter->tilesLayer = group;
        painter->brushSize = brushSize;
    }
    void stroke(std::initializer_list<Cell> cells) {
        auto it = cells.begin();
        press(it->first, it->second);
        for (++it; it != cells.end(); ++it) dragTo(it->first, it->second);
        release();
    }
};

TEST_F(History, EveryBrushsStrokeUndoesAndRedoesCellForCell) {
    struct Case {
        const char* what;
        const game::LevelTile* tile;
        int group, brush;
        std::initializer_list<Cell> cells;
    };
    const Case cases[] = {
        {"a one-cell drag of sand", &tiles.Sand, game::backgroundGroup, game::brush::oneCell, {{0, 0}, {1, 0}, {2, 0}}},
        {"five-point water over floor and pond",
         &tiles.WaterBase,
         game::backgroundGroup,
         game::brush::fivePoint,
         {{3, 1}, {3, 3}}},
        {"twenty-point walls joining the wall there",
         &tiles.GreyWallPlaceholderTile,
         game::colliderGroup,
         game::brush::twentyPoint,
         {{0, 4}, {1, 5}}},
        {"cliff faces over the pond and the waterfall",
         &tiles.CliffFace,
         game::cliffGroup,
         game::brush::fivePoint,
         {{3, 2}, {3, 3}}},
        {"a cliff edge", &tiles.CliffLowerEdge, game::cliffGroup, game::brush::oneCell, {{5, 5}}},
        {"the collider eraser over the table and a wall",
         nullptr,
         game::colliderGroup,
         game::brush::twentyPoint,
         {{-3, -3}, {-1, 3}}},
        {"a fill of slate", &tiles.SlateFloor, game::backgroundGroup, game::brush::fill, {{-5, -5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LayersSnapshot before = snapshot();
        choose(c.tile, c.group, c.brush);
        stroke(c.cells);
        const LayersSnapshot after = snapshot();
        ASSERT_NE(after, before) << "the stroke changed nothing";
        EXPECT_EQ(history->undoSteps(), 1);
        history->UndoButton();
        EXPECT_EQ(snapshot(), before);
        history->RedoButton();
        EXPECT_EQ(snapshot(), after);
        history->UndoButton();
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(History, APressToAReleaseIsOneStepAndStepsComeBackInOrder) {
    choose(&tiles.Sand, game::backgroundGroup, game::brush::oneCell);
    const LayersSnapshot start = snapshot();
    stroke({{0, 0}, {1, 0}, {2, 0}, {2, 1}});
    const LayersSnapshot one = snapshot();
    choose(&tiles.DirtFloor, game::backgroundGroup, game::brush::fivePoint);
    stroke({{1, 0}, {1, 1}});
    EXPECT_EQ(history->undoSteps(), 2);
    history->UndoButton();
    EXPECT_EQ(snapshot(), one);
    history->UndoButton();
    EXPECT_EQ(snapshot(), start);
    history->UndoButton();  // nothing left: changes nothing
    EXPECT_EQ(snapshot(), start);
    EXPECT_EQ(history->redoSteps(), 2);

    // A new stroke after undoing drops what could have been redone.
    history->RedoButton();
    choose(&tiles.Sand, game::backgroundGroup, game::brush::oneCell);
    stroke({{-6, -6}});
    EXPECT_EQ(history->redoSteps(), 0);
    EXPECT_EQ(history->undoSteps(), 2);

    // A press that changes nothing (the tile is there already) is no step.
    stroke({{-6, -6}});
    EXPECT_EQ(history->undoSteps(), 2);
}

TEST_F(History, TwoHundredStrokesUndoAndMemoryFollowsTheCellsChanged) {
    // Back and forth over three cells many times: the step holds those three cells, once each.
    choose(&tiles.Sand, game::backgroundGroup, game::brush::oneCell);
    press(-7, -7);
    for (int k = 0; k < 60; ++k) dragTo(-7 + (k + 1) % 3, -7);
    release();
    EXPECT_EQ(history->changesKept(), 3u) << "ground of three cells, grass to sand";
    history->UndoButton();

    // 210 strokes over a 10 x 10 patch: dirt, then sand over it, then dirt again.
    LayersSnapshot afterTen;
    for (int i = 0; i < 210; ++i) {
        choose(i / 100 % 2 ? &tiles.Sand : &tiles.DirtFloor, game::backgroundGroup, game::brush::oneCell);
        stroke({{i % 10, i / 10 % 10}});
        if (i == 9) afterTen = snapshot();
    }
    ASSERT_EQ(history->undoSteps(), 210);
    for (int i = 0; i < 200; ++i) history->UndoButton();
    EXPECT_EQ(snapshot(), afterTen) << "back to the level after the tenth stroke";
}

// However many cells strokes changed, the newest two hundred stay; past the change limit only
// older ones go, and past the step limit the oldest go whatever their size.
TEST_F(History, TheNewestTwoHundredStrokesStayHoweverManyCellsTheyChanged) {
    // Every stroke changes one cell: dirt over a 10 x 10 patch of grass away from the pond,
    // then sand over it, then dirt.
    auto strokes = [&](int n, int row) {
        for (int i = 0; i < n; ++i) {
            const int cells = row < 0 ? 100 : 10;
            choose(i / cells % 2 ? &tiles.Sand : &tiles.DirtFloor, game::backgroundGroup, game::brush::oneCell);
            stroke({{-8 + i % 10, row < 0 ? -8 + i / 10 % 10 : row}});
        }
    };
    history->changeLimit = 50;
    strokes(230, -1);
    EXPECT_EQ(history->undoSteps(), game::StrokeHistory::strokesAlwaysKept);
    EXPECT_EQ(history->changesKept(), 200u);

    history->changeLimit = std::size_t{1} << 30;
    strokes(100, -8);
    EXPECT_EQ(history->undoSteps(), game::StrokeHistory::strokeLimit);
}

TEST_F(History, ChangesTheHistoryDidNotMakeAreLeftAlone) {
    choose(&tiles.Sand, game::backgroundGroup, game::brush::fivePoint);
    stroke({{0, 0}});
    // Something else writes over two of the stroke's cells (a tap, a load, the other player).
    ground->set({1, 0, 0}, &tiles.SlateFloor);
    ground->set({0, 1, 0}, nullptr);
    liquid->set({0, 1, 0}, &tiles.WaterBase);
    history->UndoButton();
    EXPECT_EQ(ground->get({0, 0, 0}), &tiles.Grass);
    EXPECT_EQ(ground->get({-1, 0, 0}), &tiles.Grass);
    EXPECT_EQ(ground->get({1, 0, 0}), &tiles.SlateFloor) << "not the stroke's to take back";
    EXPECT_EQ(liquid->get({0, 1, 0}), &tiles.WaterBase);
    EXPECT_FALSE(ground->has({0, 1, 0}));

    // Redo likewise only where the cells still hold what the stroke found.
    ground->set({0, -1, 0}, &tiles.DirtFloor);
    history->RedoButton();
    EXPECT_EQ(ground->get({0, 0, 0}), &tiles.Sand);
    EXPECT_EQ(ground->get({0, -1, 0}), &tiles.DirtFloor);

    // Writes outside a stroke (between frames) are never taken for part of one.
    choose(&tiles.Sand, game::backgroundGroup, game::brush::oneCell);
    press(-5, -5);
    collider->set({6, 6, 0}, &tiles.Chair);
    dragTo(-4, -5);
    release();
    history->UndoButton();
    EXPECT_EQ(collider->get({6, 6, 0}), &tiles.Chair);
    EXPECT_EQ(ground->get({-5, -5, 0}), &tiles.Grass);
}

TEST_F(History, AutoPickStrokesAreUndoneToo) {
    auto& autoPick = cameraObject->addComponent<game::AutoPickCreateTilesScripts>();
    game::connectToLevel(autoPick, camera, grid, layers());
    game::useCatalogueTiles(autoPick);
    autoPick.strokeHistory = history;
    painter->setEnabled(false);
    const LayersSnapshot start = snapshot();
    stroke({{0, 0}, {1, 1}});  // five-point water twice
    const LayersSnapshot water = snapshot();
    stroke({{-2, -2}});  // a five-point wooden floor
    ASSERT_NE(snapshot(), water);
    EXPECT_EQ(history->undoSteps(), 2);
    history->UndoButton();
    EXPECT_EQ(snapshot(), water);
    history->UndoButton();
    EXPECT_EQ(snapshot(), start);
    EXPECT_EQ(autoPick.drawStrokeCounter, 2) << "the guided build goes on with its next stroke";
}

}  // namespace
