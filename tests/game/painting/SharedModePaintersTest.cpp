// The shared screen's two painters on a small world seen by two cameras, player 1's on the
// bottom half and player 2's on the top half: every touch paints for the player of its half
// with that player's settings, as long as it lands or moves.
#include <gtest/gtest.h>

#include "PaintWorld.h"
#include "game/painting/painters/PainterTiles.h"
#include "game/painting/painters/SharedModeCreateTilesScript.h"
#include "game/painting/painters/StrokeHistory.h"
#include "game/unplaced/SharedModeAutoPickCreateTilesScript.h"
#include "game/world/LevelTiles.h"
#include "game/world/TileInfoAsset.h"
#include "game/world/TileType.h"
#include "scenes/common/UiFactory.h"

using namespace painting_test;

namespace {

using K = engine::RawEvent::Kind;

// The world with the painter under test and player 2's camera over the top half.
template <class Painter>
struct SharedPaintWorld : PaintWorld {
    Painter* painter = nullptr;
    engine::Camera* camera2 = nullptr;

    SharedPaintWorld() {
        build([this](engine::SceneObject& cam) {
            camera->viewport = {0, 0, 1, 0.5f};
            engine::SceneObject& cam2 = cam.scene().createObject("P2Camera");
            cam2.setPosition({0, 0, -10});
            camera2 = &cam2.addComponent<engine::Camera>();
            camera2->orthographicSize = 15;
            camera2->viewport = {0, 0.5f, 1, 0.5f};
            painter = &cam.scene().createObject("Painter").template addComponent<Painter>();
            game::connectToLayers(*painter, grid, layers());
            game::useCatalogueTiles(*painter);
            painter->p1BaseCamera = camera;
            painter->p2BaseCamera = camera2;
            // A control at the left edge of both halves, as a palette would be.
            engine::SceneObject& root = scenes::ui::makeCanvasRoot(cam.scene());
            scenes::ui::button(root, "Strip", {0, 0, 100, 1920}, "");
        });
        host.frame();
    }
    // Screen pixels of a cell in player 1's (1) or player 2's (2) view.
    engine::Vec2 at(int player, int x, int y) {
        return host.cellToScreen(player == 1 ? "DrawCamera" : "P2Camera", x, y);
    }
    void down(int finger, engine::Vec2 p) { host.touch(finger, K::TouchDown, p); }
    void move(int finger, engine::Vec2 p) { host.touch(finger, K::TouchMove, p); }
    void up(int finger, engine::Vec2 p) { host.touch(finger, K::TouchUp, p); }
};

struct SharedPalettePainter : ::testing::Test, SharedPaintWorld<game::SharedModeCreateTilesScript> {
    // A second set of tiles with the catalogue's codes: the painter must lay the very tile chosen.
    game::LevelTile myWater, myCliff;

    void SetUp() override {
        myWater.Type = game::code(game::TileType::WaterBase);
        myCliff.Type = game::code(game::TileType::CliffFace);
        painter->p1DrawEnabled = painter->p2DrawEnabled = true;
        painter->setPlayerTile(game::SharedPlayer::one, &tiles.Sand, game::backgroundGroup);
        painter->setPlayerBrush(game::SharedPlayer::one, 1);
        painter->setPlayerTile(game::SharedPlayer::two, &tiles.Grass, game::backgroundGroup);
        painter->setPlayerBrush(game::SharedPlayer::two, 1);
    }
};

TEST_F(SharedPalettePainter, DrawingStartsOffForBoth) {
    SharedPaintWorld<game::SharedModeCreateTilesScript> fresh;
    EXPECT_FALSE(fresh.painter->p1DrawEnabled);
    EXPECT_FALSE(fresh.painter->p2DrawEnabled);
}

TEST_F(SharedPalettePainter, EachHalfPaintsWithItsPlayersSettingsAndNeverTheOthers) {
    // Both players touch in one frame: each paints their own tile in their own view.
    down(1, at(1, 2, 2));
    down(2, at(2, -3, 1));
    host.frame();
    EXPECT_EQ(ground->get({2, 2, 0}), &tiles.Sand);
    EXPECT_EQ(ground->get({-3, 1, 0}), &tiles.Grass);
    EXPECT_EQ(painter->p1TileCoordinate, (engine::CellCoord{2, 2, 0}));
    EXPECT_EQ(painter->p2TileCoordinate, (engine::CellCoord{-3, 1, 0}));
    up(1, at(1, 2, 2));
    up(2, at(2, -3, 1));
    host.frame();

    // Player 1 stops drawing: their half paints nothing, and the touch is not handed to player 2.
    painter->p1DrawEnabled = false;
    down(3, at(1, 5, 5));
    host.frame();
    EXPECT_EQ(ground->get({5, 5, 0}), nullptr);
    EXPECT_EQ(painter->p2TileCoordinate, (engine::CellCoord{-3, 1, 0}));
}

TEST_F(SharedPalettePainter, AFingerPaintsWhenItLandsOrMovesNotWhileItRests) {
    const engine::Vec2 p = at(2, 4, 4);
    down(1, p);
    host.frame();
    const std::uint64_t landed = allVersions();
    EXPECT_EQ(ground->get({4, 4, 0}), &tiles.Grass);
    host.frame(5);
    EXPECT_EQ(allVersions(), landed) << "resting";
    ground->set({4, 4, 0}, nullptr);
    move(1, {p.x + 2, p.y});  // still the same cell: painted again
    host.frame();
    EXPECT_EQ(ground->get({4, 4, 0}), &tiles.Grass);
    up(1, {p.x + 2, p.y});
    host.frame();
}

TEST_F(SharedPalettePainter, TwoFingersOfOnePlayerBothPaintWithThatPlayersSettings) {
    down(1, at(1, 1, 1));
    down(2, at(1, 3, 1));
    host.frame();
    EXPECT_EQ(ground->get({1, 1, 0}), &tiles.Sand);
    EXPECT_EQ(ground->get({3, 1, 0}), &tiles.Sand);
}

TEST_F(SharedPalettePainter, NoWorldEdgeTheChosenWaterItselfAndTheCliffFaceByItsCode) {
    // Twenty points at (100, 0): all twenty cells, also those past the edge of the world.
    painter->setPlayerBrush(game::SharedPlayer::two, 3);
    lookAt(100, 0);
    camera2->object().setPosition(cameraObject->position());
    down(1, at(2, 100, 0));
    host.frame();
    up(1, at(2, 100, 0));
    host.frame();
    EXPECT_EQ(ground->tileCount(), 20);
    EXPECT_EQ(ground->get({102, 0, 0}), &tiles.Grass);
    EXPECT_EQ(logCount("starting SetWhicheverBackgroundTile()"), 0);

    // Water: the tile chosen, not the catalogue's water.
    painter->setPlayerTile(game::SharedPlayer::one, &myWater, game::backgroundGroup);
    down(2, at(1, 99, -2));
    host.frame();
    EXPECT_EQ(liquid->get({99, -2, 0}), &myWater);
    EXPECT_EQ(ground->get({99, -2, 0}), nullptr);
    up(2, at(1, 99, -2));
    host.frame();

    // A cliff face known by its code clears the water under it.
    painter->setPlayerTile(game::SharedPlayer::one, &myCliff, game::cliffGroup);
    down(3, at(1, 99, -2));
    host.frame();
    EXPECT_EQ(cliffFace->get({99, -2, 0}), &myCliff);
    EXPECT_EQ(liquid->get({99, -2, 0}), nullptr);
    EXPECT_EQ(cliffEdge->tileCount(), 0);
}

TEST_F(SharedPalettePainter, WhileTheFirstFingerRestsOnAControlNobodyPaints) {
    down(1, {20, 100});  // on the strip, in player 1's half
    host.frame();
    down(2, at(2, 3, 3));
    down(3, at(1, 3, 3));
    host.frame();
    move(2, at(2, 4, 3));
    host.frame();
    EXPECT_EQ(ground->tileCount(), 0);
    up(1, {20, 100});
    host.frame();
    move(2, at(2, 5, 3));
    host.frame();
    EXPECT_EQ(ground->get({5, 3, 0}), &tiles.Grass) << "the control is let go: painting goes on";
}

struct SharedAutoPick : ::testing::Test, SharedPaintWorld<game::SharedModeAutoPickCreateTilesScript> {
    void SetUp() override { painter->p1DrawEnabled = painter->p2DrawEnabled = true; }
};

// The one sequence is handed out as touches land, whoever's they are; each player keeps their
// stroke while their finger moves.
TEST_F(SharedAutoPick, StrokesGoToThePlayersInTheOrderTheirTouchesLand) {
    down(1, at(1, 0, 0));
    host.frame();
    EXPECT_EQ(liquid->get({0, 1, 0}), &tiles.WaterBase) << "stroke 1: five points of water";
    EXPECT_EQ(painter->drawStrokeCounter, 1);

    down(2, at(2, 10, 0));
    host.frame();
    EXPECT_EQ(ground->get({11, 0, 0}), &tiles.DiagonalWoodFloor) << "stroke 2: the diagonal floor";

    move(1, at(1, 3, 0));
    host.frame();
    EXPECT_EQ(liquid->get({4, 0, 0}), &tiles.WaterBase) << "player 1 still paints water";
    up(1, at(1, 3, 0));
    host.frame();
    EXPECT_EQ(painter->drawStrokeCounter, 2) << "a lifted finger does not advance the sequence";

    down(3, at(1, 0, -5));
    host.frame();
    EXPECT_EQ(collider->get({0, -5, 0}), &tiles.GreyWallRuleTile) << "stroke 3: a grey wall";
    move(2, at(2, 12, 0));
    host.frame();
    EXPECT_EQ(ground->get({12, 0, 0}), &tiles.DiagonalWoodFloor);
    EXPECT_EQ(painter->drawStrokeCounter, 3);
}

TEST_F(SharedAutoPick, AfterTwentyOneStrokesALandingTouchPaintsNothing) {
    painter->drawStrokeCounter = 21;
    const std::uint64_t before = allVersions();
    down(1, at(1, 0, 0));
    host.frame();
    move(1, at(1, 2, 0));
    host.frame();
    EXPECT_EQ(allVersions(), before);
}

// Each player's guided strokes are steps of that player's own history.
TEST_F(SharedAutoPick, EachPlayersStrokesAreUndoneOnTheirOwn) {
    game::StrokeHistory& h1 = cameraObject->addComponent<game::StrokeHistory>();
    game::StrokeHistory& h2 = cameraObject->addComponent<game::StrokeHistory>();
    for (game::StrokeHistory* h : {&h1, &h2}) {
        const game::LevelLayers l = layers();
        h->layers.assign(l.begin(), l.end());
    }
    painter->p1StrokeHistory = &h1;
    painter->p2StrokeHistory = &h2;
    const LayersSnapshot start = snapshot();
    down(1, at(1, 0, 0));  // stroke 1, water, for player 1
    host.frame();
    move(1, at(1, 2, 0));
    host.frame();
    down(2, at(2, 10, 0));  // stroke 2, the diagonal floor, for player 2
    host.frame();
    up(1, at(1, 2, 0));
    up(2, at(2, 10, 0));
    host.frame();
    EXPECT_EQ(h1.undoSteps(), 1);
    EXPECT_EQ(h2.undoSteps(), 1);
    h1.UndoButton();
    EXPECT_FALSE(liquid->has({2, 0, 0}));
    EXPECT_EQ(ground->get({10, 0, 0}), &tiles.DiagonalWoodFloor) << "player 2's floor stays";
    h2.UndoButton();
    EXPECT_EQ(snapshot(), start);
}

}  // namespace
