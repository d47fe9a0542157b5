// The guided painter: each stroke takes the next entry of its 21-stroke sequence, whatever the
// palette says, and paints without the world's edge.
#include <gtest/gtest.h>

#include "PaintWorld.h"
#include "engine/ui/Button.h"
#include "game/painting/painters/PainterTiles.h"
#include "game/unplaced/AutoPickCreateTilesScripts.h"
#include "game/world/LevelReach.h"
#include "scenes/common/UiFactory.h"

using namespace painting_test;

namespace {

// Drives the guided painter with presses, drags and releases, then reads the outcome from the tile
// layers, the log and drawStrokeCounter. SetUp puts the painter on the camera object and connects
// it to the level, so a test can paint at once. A press paints with the entry at index
// drawStrokeCounter and the release moves that counter on, so what a tap paints depends on the
// strokes before it in the same test.
struct AutoPick : ::testing::Test, PaintWorld {
    game::AutoPickCreateTilesScripts* painter = nullptr;
    int stripClicks = 0;

    // The painter needs its camera, grid, layers and tiles before the first press. The button lets
    // a test see whether a press also reaches a control; stripClicks counts its clicks.
    void SetUp() override {
        build([this](engine::SceneObject& cam) {
            painter = &cam.addComponent<game::AutoPickCreateTilesScripts>();
            game::connectToLevel(*painter, camera, grid, layers());
            game::useCatalogueTiles(*painter);
            // A control along the bottom of the screen, as the palette would be.
            engine::SceneObject& root = scenes::ui::makeCanvasRoot(cam.scene());
            auto& button = scenes::ui::button(root, "Strip", {0, 0, 1080, 300}, "Strip");
            button.onClick.push_back([this] { ++stripClicks; });
        });
    }
};

TEST_F(AutoPick, TheFirstStrokeStampsFivePointsOfWater) {
    // These three cells lie under the first stamp and hold ground and waterfall, so the zero
    // counts below show that water clears both layers beneath its points.
    for (auto c : {engine::CellCoord{0, 0, 0}, {1, 0, 0}, {0, -1, 0}}) {
        ground->set(c, &tiles.Grass);
        waterfall->set(c, &tiles.Waterfall);
    }
    press(0, 0);
    EXPECT_EQ(cellsOf(*liquid), (CellSet{{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}));
    EXPECT_EQ(liquid->get({0, 1, 0}), &tiles.WaterBase);
    EXPECT_EQ(ground->tileCount(), 0);
    EXPECT_EQ(waterfall->tileCount(), 0);
    EXPECT_EQ(logCount("Chosen tile is waterBaseTile"), 5);

    dragTo(3, 0);  // the drag keeps stamping water
    // A stamp centred on (3, 0) puts its right-hand point on (4, 0). The log grows from 5 to 10,
    // one line per point, so the drag added a single stamp.
    EXPECT_EQ(liquid->get({4, 0, 0}), &tiles.WaterBase);
    EXPECT_EQ(logCount("Chosen tile is waterBaseTile"), 10);
    release();
    EXPECT_EQ(painter->drawStrokeCounter, 1);
    press(0, 8);
    EXPECT_EQ(ground->get({0, 8, 0}), &tiles.DiagonalWoodFloor);
    EXPECT_EQ(logCount("Chosen tile is diagonalWoodFloor"), 5);
}

TEST_F(AutoPick, TheSequenceRunsThroughAllTwentyOneStrokes) {
    struct Stroke {
        const engine::CellLayer* layer;
        const engine::TileAsset* centre;
        int cells;  // cells the stroke writes on that layer
    };
    const Stroke strokes[21] = {
        {liquid, &tiles.WaterBase, 5},
        {ground, &tiles.DiagonalWoodFloor, 5},
        {collider, &tiles.GreyWallRuleTile, 1},
        {collider, &tiles.GreyWallRuleTile, 1},
        {collider, &tiles.rightHingeWoodenDoorClosedTile, 1},
        {collider, &tiles.rightHingeWoodenDoorClosedTile, 1},
        {ground, &tiles.Sand, 1},
        {ground, &tiles.VerticalWoodFloor, 1},
        {cliffFace, &tiles.CliffFace, 5},
        {cliffFace, &tiles.CliffFace, 1},
        {cliffFace, &tiles.CliffFace, 5},
        {cliffFace, &tiles.CliffFace, 1},
        {waterfall, &tiles.Waterfall, 1},
        {collider, &tiles.BedPart1, 1},
        {collider, &tiles.BedPart2, 1},
        {collider, &tiles.FireplaceFullAniTile, 1},
        {ground, &tiles.SlateFloor, 1},
        {collider, &tiles.Chair, 1},
        {collider, &tiles.Drawer, 1},
        {collider, &tiles.Table, 1},
        {collider, &tiles.Table, 1},
    };
    for (int i = 0; i < 21; ++i) {
        SCOPED_TRACE("stroke " + std::to_string(i + 1));
        // Spreads the taps so that no stamp touches another: columns are 3 apart and rows 5, while
        // a five-point stamp reaches one cell from its centre. For i = 7 this gives x = 0, y = -7.
        const int x = -6 + (i % 5) * 3, y = -12 + (i / 5) * 5;
        const int before = strokes[i].layer->tileCount();
        host.log().clear();
        tap(x, y);
        EXPECT_EQ(strokes[i].layer->get({x, y, 0}), strokes[i].centre);
        EXPECT_EQ(strokes[i].layer->tileCount() - before, strokes[i].cells);
        if (i == 7) {
            EXPECT_TRUE(host.log().texts().empty()) << "the vertical floor logs nothing";
        }
    }
    EXPECT_EQ(painter->drawStrokeCounter, 21);
    EXPECT_EQ(cliffEdge->version(), 0u) << "this painter never places cliff edges";

    // The sequence is used up: presses and drags paint nothing from now on.
    const auto before = allVersions();
    press(7, 13);
    dragTo(6, 13);
    release();
    EXPECT_EQ(allVersions(), before);
    // The release still raises the counter, which therefore runs past the length of the sequence.
    EXPECT_EQ(painter->drawStrokeCounter, 22);
}

TEST_F(AutoPick, APressAndReleaseWithinOneFrameIsAWholeStroke) {
    // The release is seen a frame after the press, as a slower click's would be: the stroke
    // paints and uses up its entry.
    host.mouseDown(screenOf(0, 0));
    host.mouseUp(screenOf(0, 0));
    host.frame();
    EXPECT_EQ(liquid->tileCount(), 5);
    EXPECT_EQ(painter->drawStrokeCounter, 0);
    host.frame();
    EXPECT_EQ(painter->drawStrokeCounter, 1);
    tap(0, 6);
    EXPECT_EQ(ground->get({0, 6, 0}), &tiles.DiagonalWoodFloor) << "the next entry";
    EXPECT_EQ(painter->drawStrokeCounter, 2);
}

TEST_F(AutoPick, APressOnAControlPaintsUnderItAndUsesUpAStroke) {
    const engine::Vec2 p = host.screenRectOf("Strip")->center();
    host.mouseDown(p);
    host.frame();
    host.mouseUp(p);
    host.frame();
    EXPECT_EQ(stripClicks, 1);
    const engine::Vec3 w = camera->screenToWorld({p.x, p.y, 0});
    const engine::CellCoord under = engine::Grid::worldToCell(w);
    EXPECT_EQ(liquid->get(under), &tiles.WaterBase);
    EXPECT_EQ(painter->drawStrokeCounter, 1);
}

TEST_F(AutoPick, TheWorldsEdgeDoesNotStopIt) {
    lookAt(150, 100);
    tap(150, 100);
    // x = 150 lies beyond 100, where the draw-mode painter stops, yet the five points are there.
    EXPECT_EQ(cellsOf(*liquid), (CellSet{{150, 100}, {151, 100}, {149, 100}, {150, 101}, {150, 99}}));
}

TEST_F(AutoPick, WhatNoSlotFileCouldHoldIsLeftOut) {
    // A stamp on the last column and row a level can reach: the points past it are not
    // painted, the others are, so the level saved afterwards loads whole.
    lookAt(game::levelReach, game::levelReach);
    tap(game::levelReach, game::levelReach);
    const int r = game::levelReach;
    // A point that is left out does not end the stamp: (r + 1, r) and (r, r + 1) are missing, the
    // other three are painted.
    EXPECT_EQ(cellsOf(*liquid), (CellSet{{r, r}, {r - 1, r}, {r, r - 1}}));
}

TEST_F(AutoPick, CliffStrokesNeedACliffFaceTileOfTheCliffFaceCode) {
    // This member is the tile the cliff strokes paint with; the cliffFace checked below is the
    // layer. Counter 8 selects the ninth entry, a five-point cliff stroke, and the second tap
    // takes the tenth, a one-cell one.
    painter->cliffFace = &tiles.Sand;
    painter->drawStrokeCounter = 8;
    tap(0, 0);
    tap(5, 0);
    EXPECT_EQ(cliffFace->tileCount(), 0);
    EXPECT_EQ(ground->tileCount(), 0);
}

TEST_F(AutoPick, ADragUnderWayWhenItAppearsPaintsWithTheSceneSettings) {
    cameraObject->setActive(false);
    // The painter is switched off during this press, so no entry is taken and the press cell stays
    // empty. The drag then paints with the three fields set below.
    press(0, 0);
    cameraObject->setActive(true);
    painter->chosenTileTileType = game::code(game::TileType::Sand);
    painter->tilesLayer = 1;
    painter->brushSize = 1;
    dragTo(2, 0);
    EXPECT_EQ(cellsOf(*ground), (CellSet{{2, 0}}));
    EXPECT_EQ(ground->get({2, 0, 0}), &tiles.Sand);
}

}  // namespace
