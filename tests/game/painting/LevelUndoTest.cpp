// Undo, redo and the fill brush in the real single-player level, as a player uses them: the
// palette's buttons and the desktop's keys, a tap on a door that is play and no step, and a
// history that ends with the visit to the level.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "engine/scene/Scene.h"
#include "engine/tiles/CellLayer.h"
#include "engine/ui/Button.h"
#include "game/painting/painters/BrushOffsets.h"
#include "game/painting/painters/CreateTilesScript.h"
#include "game/painting/painters/StrokeHistory.h"
#include "game/world/TileAssets.h"
#include "game/world/TileLayer.h"
#include "support/TestHost.h"

namespace {

using engine::Key;
using Snapshot = std::map<std::tuple<int, int, int>, const engine::TileAsset*>;

// Plays level scene 1 through a test host and judges undo by comparing the tiles of all layers
// before and after. SetUp opens the level for each test, and openLevel can be called again in
// mid-test to return to it on the same host. A test picks a tile with the palette's buttons,
// paints through a named camera with tapCell, then walks the history with buttons or ctrl. Layers,
// buttons and the history are looked up anew at each call, so nothing found before a reload is
// used after it.
struct LevelUndo : ::testing::Test {
    testing_support::TestHost host;
    const game::TileAssets& tiles = game::tileAssets();

    void SetUp() override { openLevel(); }
    void openLevel() {
        host.load(1);
        host.wait(1.5);  // the black start panel lifts and the grass is laid
    }
    engine::CellLayer& layer(game::TileLayer l) {
        return *host.scene().find(game::tileLayerName(l))->getComponent<engine::CellLayer>();
    }
    // The key is layer index, x and y, and the value is the asset's address. Two snapshots are
    // therefore equal only when the same cells of the same layers hold the very same shared
    // assets.
    Snapshot snapshot() {
        Snapshot out;
        for (int i = 0; i < game::tileLayerCount; ++i)
            layer(static_cast<game::TileLayer>(i)).forEachInOrder([&](engine::CellCoord c, const engine::TileAsset* t) {
                out[{i, c.x, c.y}] = t;
            });
        return out;
    }
    game::StrokeHistory& history() { return *host.scene().findComponent<game::StrokeHistory>(); }
    bool interactable(const std::string& name) {
        return host.scene().find(name)->getComponent<engine::ui::Button>()->interactable();
    }
    // Press and release each get a frame of their own, so the game sees the button held before it
    // sees it lifted.
    void tapCell(const char* camera, int x, int y) {
        const engine::Vec2 p = host.cellToScreen(camera, x, y);
        host.mouseDown(p);
        host.frame();
        host.mouseUp(p);
        host.frame();
    }
    void keyDown(Key k) {
        host.keyDown(k);
        host.frame();
    }
    void keyUp(Key k) {
        host.keyUp(k);
        host.frame();
    }
    // The modifiers go down in earlier frames than the key and come up in later ones, so they are
    // already held when the key arrives.
    void ctrl(Key k, bool shift = false) {
        keyDown(Key::Control);
        if (shift) keyDown(Key::Shift);
        host.key(k);
        host.frame();
        if (shift) keyUp(Key::Shift);
        keyUp(Key::Control);
    }
};

TEST_F(LevelUndo, AFillIsUndoneAndRedoneByButtonsAndKeys) {
    host.click("DrawModeToggle");
    EXPECT_FALSE(interactable("UndoButton"));
    EXPECT_FALSE(interactable("RedoButton"));
    host.click("PaletteSlot1");  // sand
    host.click("BrushSizeFill");
    EXPECT_EQ(host.scene().findComponent<game::CreateTilesScript>()->brushSize, game::brush::fill);
    const Snapshot before = snapshot();
    // Read before the tap, because afterwards the cell holds sand and its old tile could no longer
    // be checked.
    const engine::TileAsset* pressed = layer(game::TileLayer::ground).get({0, 0, 0});
    tapCell("DrawCamera", 0, 0);
    const Snapshot after = snapshot();
    EXPECT_EQ(layer(game::TileLayer::ground).get({0, 0, 0}), &tiles.Sand);
    // The pressed cell's whole look went to sand: more than a brush could ever reach.
    int changed = 0;
    // Each differing cell adds 1. The at() call throws if a cell filled before is missing
    // afterwards, so a fill that emptied cells would fail here too.
    for (const auto& [key, tile] : before) changed += after.at(key) != tile;
    EXPECT_GT(changed, 1000);
    EXPECT_EQ(pressed, &tiles.Grass);
    EXPECT_TRUE(interactable("UndoButton"));

    host.click("UndoButton");
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(interactable("UndoButton"));
    EXPECT_TRUE(interactable("RedoButton"));
    host.click("RedoButton");
    EXPECT_EQ(snapshot(), after);

    ctrl(Key::Z);
    EXPECT_EQ(snapshot(), before);
    ctrl(Key::Y);
    EXPECT_EQ(snapshot(), after);
    ctrl(Key::Z);
    ctrl(Key::Z, /*shift=*/true);
    EXPECT_EQ(snapshot(), after);
}

TEST_F(LevelUndo, ATapOnADoorIsPlayNotAStep) {
    host.click("DrawModeToggle");
    host.click("PaletteSlot7");  // wooden door
    tapCell("DrawCamera", 2, 2);
    host.click("PaletteSlot1");  // sand
    // The second stroke lies away from the door, so undoing it can be told apart from undoing
    // anything at (2, 2).
    tapCell("DrawCamera", -2, -2);
    host.click("DrawModeToggle");
    ASSERT_EQ(history().undoSteps(), 2);

    tapCell("MainCamera", 2, 2);
    ASSERT_EQ(layer(game::TileLayer::collider).get({2, 2, 0}), &tiles.rightHingeWoodenDoorOpenTile);
    EXPECT_EQ(history().undoSteps(), 2) << "the tap is no step";

    host.click("DrawModeToggle");
    ctrl(Key::Z);
    EXPECT_EQ(layer(game::TileLayer::ground).get({-2, -2, 0}), &tiles.Grass) << "the last stroke, not the tap";
    EXPECT_EQ(layer(game::TileLayer::collider).get({2, 2, 0}), &tiles.rightHingeWoodenDoorOpenTile);
}

TEST_F(LevelUndo, TheHistoryEndsWithTheVisit) {
    host.click("DrawModeToggle");
    host.click("PaletteSlot1");
    tapCell("DrawCamera", 1, 1);
    ASSERT_EQ(layer(game::TileLayer::ground).get({1, 1, 0}), &tiles.Sand);
    host.click("PauseMenuToggle");
    host.click("SaveButton");
    host.wait(2);

    // The level again, from its file: nothing of the last visit can be undone.
    openLevel();
    ASSERT_EQ(layer(game::TileLayer::ground).get({1, 1, 0}), &tiles.Sand);
    host.click("DrawModeToggle");
    EXPECT_EQ(history().undoSteps(), 0);
    EXPECT_FALSE(interactable("UndoButton"));
    // With zero steps the key must do nothing; the sand it leaves alone came with the reloaded
    // level.
    ctrl(Key::Z);
    EXPECT_EQ(layer(game::TileLayer::ground).get({1, 1, 0}), &tiles.Sand);
}

}  // namespace
