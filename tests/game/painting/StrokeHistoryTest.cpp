// Undo and redo of whole strokes: every brush's stroke comes back cell for cell, walls and
// cliff faces included; a press to a release is one step; long histories; memory that grows
// with the cells changed; changes the history did not make are left alone; whole areas kept
// as runs; and two histories on the same layers, undone and redone in any order.
#include <gtest/gtest.h>

#include <random>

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
    history->byteLimit = 50;
    strokes(230, -1);
    EXPECT_EQ(history->undoSteps(), game::StrokeHistory::strokesAlwaysKept);
    EXPECT_EQ(history->changesKept(), 200u);

    history->byteLimit = std::size_t{1} << 30;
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

    // A cell that something else changed on one of the layers the stroke wrote there is left
    // alone on all of them: no grass comes back under lava that took the water's place.
    choose(&tiles.WaterBase, game::backgroundGroup, game::brush::oneCell);
    stroke({{-6, 6}});
    liquid->set({-6, 6, 0}, &tiles.LavaAniTile);
    history->UndoButton();
    EXPECT_FALSE(ground->has({-6, 6, 0}));
    EXPECT_EQ(liquid->get({-6, 6, 0}), &tiles.LavaAniTile);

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

// A whole area written at once (a pasted block, a cleared rectangle) is compared when it ends
// and kept as runs; what it wrote outside the area is recorded cell by cell. Undo and redo
// give back each cell, whatever each held.
TEST_F(History, AnAreaStepUndoesAndRedoesEveryCellItChanged) {
    const engine::CellRect area{{-6, -2, 0}, {5, 3, 0}};  // over grass, the pond and the waterfall
    const LayersSnapshot before = snapshot();
    {
        const game::StrokeHistory::AreaRecording recording(history, area);
        ground->fill(area, &tiles.SlateFloor);
        liquid->fill(area, nullptr);
        waterfall->fill(area, nullptr);
        collider->set({0, 0, 0}, &tiles.Chair);
        collider->set({7, 7, 0}, &tiles.Table);  // beyond the area
        ground->set({1, 1, 0}, &tiles.Sand);     // inside it, written twice
    }
    history->endStroke();
    const LayersSnapshot after = snapshot();
    ASSERT_EQ(history->undoSteps(), 1);
    // Grass to slate on 12 x 6 cells less the three pond cells (and one cell of sand), the
    // pond's water, the waterfall, the chair and the table.
    EXPECT_EQ(history->changesKept(), 72u + 3 + 1 + 2);
    history->UndoButton();
    EXPECT_EQ(snapshot(), before);
    history->RedoButton();
    EXPECT_EQ(snapshot(), after);
    EXPECT_EQ(ground->get({1, 1, 0}), &tiles.Sand);
    EXPECT_EQ(collider->get({7, 7, 0}), &tiles.Table);
}

// Player 2 takes back sand while player 1's finger is still down painting water over it: when
// player 1 then takes the water back, grass comes back, not the sand.
TEST_F(History, AStrokeStillBeingMadeLearnsOfAnUndoBeneathIt) {
    auto& other = cameraObject->addComponent<game::StrokeHistory>();
    const game::LevelLayers l = layers();
    other.layers.assign(l.begin(), l.end());
    history->shareOrderWith(other);
    other.beginStroke();
    {
        const game::StrokeHistory::Recording recording(&other);
        ground->set({0, 0, 0}, &tiles.Sand);
    }
    other.endStroke();
    history->beginStroke();
    {
        const game::StrokeHistory::Recording recording(history);
        ground->set({0, 0, 0}, nullptr);
        liquid->set({0, 0, 0}, &tiles.WaterBase);
    }
    other.UndoButton();
    EXPECT_EQ(liquid->get({0, 0, 0}), &tiles.WaterBase) << "the water stays while it is painted";
    {
        const game::StrokeHistory::Recording recording(history);
        liquid->set({1, 0, 0}, &tiles.WaterBase);
    }
    history->endStroke();
    history->UndoButton();
    EXPECT_EQ(ground->get({0, 0, 0}), &tiles.Grass);
    EXPECT_FALSE(liquid->has({0, 0, 0}));
    EXPECT_FALSE(liquid->has({1, 0, 0}));
}

// Two histories on the same layers (the two players of the shared screen): strokes, undos and
// redos of either, in any order, leave on each cell and layer what the last stroke still in
// force wrote there, or what the level held before any of them.
TEST_F(History, TwoHistoriesInAnyOrderLeaveWhatTheStrokesInForceWrote) {
    auto& other = cameraObject->addComponent<game::StrokeHistory>();
    const game::LevelLayers l = layers();
    other.layers.assign(l.begin(), l.end());
    history->shareOrderWith(other);
    game::StrokeHistory* const histories[2] = {history, &other};

    // What each kept stroke changed: (layer, x, y) to the tile it left.
    struct Kept {
        std::uint64_t order;
        LayersSnapshot left;
    };
    std::vector<Kept> undo[2], redo[2], pastUndoing;
    std::uint64_t strokes = 0;
    const LayersSnapshot start = snapshot();
    auto expected = [&] {
        std::vector<const Kept*> inForce;
        for (auto* steps : {&undo[0], &undo[1], &pastUndoing})
            for (const Kept& k : *steps) inForce.push_back(&k);
        std::sort(inForce.begin(), inForce.end(), [](auto* a, auto* b) { return a->order < b->order; });
        LayersSnapshot world = start;
        for (const Kept* k : inForce)
            for (const auto& [where, tile] : k->left) {
                if (tile)
                    world[where] = tile;
                else
                    world.erase(where);
            }
        return world;
    };

    std::mt19937 random(2024);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const engine::TileAsset* looks[] = {&tiles.Grass, &tiles.Sand, &tiles.WaterBase, nullptr, &tiles.Table};
    engine::CellLayer* written[] = {ground, liquid, collider};
    for (int turn = 0; turn < 2500; ++turn) {
        const int who = pick(2), what = pick(4);
        SCOPED_TRACE("turn " + std::to_string(turn));
        if (what < 2) {
            // A stroke of a few writes over a 6 x 3 patch, some cells twice.
            const LayersSnapshot was = snapshot();
            histories[who]->beginStroke();
            for (int w = 1 + pick(6); w > 0; --w) {
                const game::StrokeHistory::Recording recording(histories[who]);
                written[pick(3)]->set({pick(4), pick(2), 0}, looks[pick(5)]);
            }
            histories[who]->endStroke();
            const LayersSnapshot now = snapshot();
            Kept k{++strokes, {}};
            for (const auto& [where, tile] : now)
                if (!was.count(where) || was.at(where) != tile) k.left[where] = tile;
            for (const auto& [where, tile] : was)
                if (!now.count(where)) k.left[where] = nullptr;
            if (!k.left.empty()) {
                undo[who].push_back(k);
                redo[who].clear();
            }
            if (undo[who].size() > game::StrokeHistory::strokeLimit) {  // the oldest stays as it is
                pastUndoing.push_back(undo[who].front());
                undo[who].erase(undo[who].begin());
            }
        } else if (what == 2) {
            histories[who]->UndoButton();
            if (!undo[who].empty()) {
                redo[who].push_back(undo[who].back());
                undo[who].pop_back();
            }
        } else {
            histories[who]->RedoButton();
            if (!redo[who].empty()) {
                undo[who].push_back(redo[who].back());
                redo[who].pop_back();
            }
        }
        ASSERT_EQ(histories[who]->undoSteps(), static_cast<int>(undo[who].size()));
        ASSERT_EQ(histories[who]->redoSteps(), static_cast<int>(redo[who].size()));
        ASSERT_EQ(snapshot(), expected());
    }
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
