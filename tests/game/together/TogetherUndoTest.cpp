// Undo in a game played together: the host and every guest take back only their own strokes,
// and, as on the shared screen, an undo never brings back what another player took back. Each
// player hears their own strokes and undos on their own device, and nobody else's.
#include <gtest/gtest.h>

#include <fstream>

#include "TogetherWorld.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "game/painting/painters/PlayerTools.h"
#include "game/painting/painters/TileClipboard.h"
#include "game/sound/GameSound.h"
#include "game/world/TileAssets.h"
#include "game/world/TileLayer.h"

namespace together_test {
namespace {

class TogetherUndo : public TogetherWorld {
protected:
    // Row y = 8, x = 0..4 of a game's level: G grass, S sand, W water (no ground under it).
    std::string row(TestHost& h) {
        std::string shown;
        for (int x = 0; x <= 4; ++x) {
            const engine::TileAsset* g = layerOf(h, game::TileLayer::ground).get({x, 8, 0});
            const engine::TileAsset* l = layerOf(h, game::TileLayer::liquid).get({x, 8, 0});
            shown += !l && g == &tiles.Grass       ? 'G'
                     : !l && g == &tiles.Sand      ? 'S'
                     : !g && l == &tiles.WaterBase ? 'W'
                                                   : '?';
        }
        return shown;
    }
    void grassRow() {
        for (int x = -1; x <= 5; ++x) layerOf(host, game::TileLayer::ground).set({x, 8, 0}, &tiles.Grass);
    }
    // A stroke along row 8 from x0 to x1 with the one-cell brush, through the draw camera.
    void stroke(TestHost& h, int x0, int x1) {
        h.mouseDown(h.cellToScreen("DrawCamera", x0, 8));
        frames(1);
        for (int x = x0 + 1; x <= x1; ++x) {
            h.mouseMove(h.cellToScreen("DrawCamera", x, 8));
            frames(1);
        }
        h.mouseUp(h.cellToScreen("DrawCamera", x1, 8));
        frames(1);
    }
    void ctrl(TestHost& h, engine::Key k) {
        h.keyDown(engine::Key::Control);
        frames(1);
        h.key(k);
        frames(2);
        h.keyUp(engine::Key::Control);
        frames(1);
    }
    // The names of the effects a game's sound log holds, in order (footsteps, birds and beds
    // left out).
    static void listen(TestHost& h) {
        game::setUpGameSound(h.rt());
        ASSERT_TRUE(h.rt().audio.setLogFile(h.path("sounds.txt")));
    }
    static std::vector<std::string> heard(TestHost& h) {
        std::vector<std::string> names;
        std::ifstream in(h.path("sounds.txt"));
        std::string frame, name, volume;
        while (in >> frame >> name >> volume)
            if (name.rfind("step-", 0) && name.rfind("bird-", 0) && name.rfind("ambience-", 0) && name != "splash")
                names.push_back(name);
        return names;
    }
    bool undoable(TestHost& h) {
        return h.scene().find("UndoButton")->getComponent<engine::ui::Button>()->interactable();
    }
};

// The sequence of the shared screen's undo fault, played by a guest and the host: the guest's
// sand, the host's water over part of it, the guest's undo, then the host's Ctrl+Z.
TEST_F(TogetherUndo, TheHostsUndoNeverBringsBackWhatAGuestTookBack) {
    grassRow();
    TestHost& ada = join("Ada");
    ASSERT_TRUE(until([&] { return row(ada) == "GGGGG"; }));
    ada.click("DrawModeToggle");
    ada.click("PaletteSlot1");  // sand
    host.click("DrawModeToggle");
    host.click("PaletteSlot2");  // water
    frames(2);

    stroke(ada, 0, 3);
    // One stroke after the other, as on the shared screen: the host paints once Ada's stroke
    // has ended here, not only once its cells have come.
    ASSERT_TRUE(until([&] { return row(host) == "SSSSG" && !session->guestStrokeOpen(); })) << row(host);
    stroke(host, 2, 4);
    ASSERT_EQ(row(host), "SSWWW");
    ASSERT_TRUE(until([&] { return row(ada) == "SSWWW" && undoable(ada); })) << row(ada);

    ada.click("UndoButton");
    ASSERT_TRUE(until([&] { return row(host) == "GGWWW"; })) << row(host);
    ctrl(host, engine::Key::Z);
    EXPECT_EQ(row(host), "GGGGG") << "no sand comes back under the water";
    ctrl(host, engine::Key::Y);
    EXPECT_EQ(row(host), "GGWWW");
    ASSERT_TRUE(until([&] { return row(ada) == "GGWWW" && sameLevel(ada); })) << row(ada);
}

// The host's own strokes stay undoable when a guest joins, and a guest's undo is its own.
TEST_F(TogetherUndo, AGuestJoiningLeavesTheHostsHistoryWhole) {
    grassRow();
    host.click("DrawModeToggle");
    host.click("PaletteSlot1");  // sand
    frames(2);
    stroke(host, 0, 1);
    ASSERT_EQ(row(host), "SSGGG");
    TestHost& ada = join("Ada");
    ASSERT_TRUE(until([&] { return row(ada) == "SSGGG"; }));
    EXPECT_TRUE(undoable(host)) << "the host's stroke is still there to take back";
    ctrl(host, engine::Key::Z);
    EXPECT_EQ(row(host), "GGGGG");
    ASSERT_TRUE(until([&] { return row(ada) == "GGGGG"; }));
}

// A house the host built, copied by a guest and pasted turned beside it: walls, an open door, a
// lit fireplace and a crop at its stage land on the host as one step, and the guest's undo takes
// the whole of it back everywhere.
TEST_F(TogetherUndo, AGuestsPastedHouseLandsOnTheHostTileByTileAndIsUndoneWhole) {
    game::builderClipboard(0).clear();
    engine::CellLayer &ground = layerOf(host, game::TileLayer::ground),
                      &collider = layerOf(host, game::TileLayer::collider);
    for (int x = 2; x <= 6; ++x)
        for (int y = 8; y <= 11; ++y) {
            ground.set({x, y, 0}, &tiles.DiagonalWoodFloor);
            if (x == 2 || x == 6 || y == 8 || y == 11) collider.set({x, y, 0}, &tiles.GreyWallRuleTile);
        }
    collider.set({4, 8, 0}, &tiles.rightHingeWoodenDoorOpenTile);
    collider.set({3, 10, 0}, &tiles.FireplaceAlmostGoneAniTile);
    collider.set({5, 9, 0}, &tiles.crop(0, 2));
    TestHost& ada = join("Ada");
    ASSERT_TRUE(until([&] { return sameLevel(ada); }));
    const std::string before = entriesOf(host);

    ada.click("DrawModeToggle");
    ada.click("SelectButton");
    auto drag = [&](engine::CellCoord from, engine::CellCoord to) {
        ada.mouseDown(ada.cellToScreen("DrawCamera", from.x, from.y));
        frames(1);
        ada.mouseMove(ada.cellToScreen("DrawCamera", to.x, to.y));
        frames(1);
        ada.mouseUp(ada.cellToScreen("DrawCamera", to.x, to.y));
        frames(1);
    };
    drag({2, 8, 0}, {6, 11, 0});
    ada.click("CopyButton");
    ada.click("PasteButton");
    drag({-5, 8, 0}, {-5, 8, 0});  // brought under the finger
    ada.click("RotateButton");
    ada.click("PlaceButton");
    ASSERT_TRUE(until([&] { return entriesOf(host) != before && sameLevel(ada); }));
    int doors = 0, fires = 0, crops = 0, walls = 0;
    collider.forEachInOrder([&](engine::CellCoord c, const engine::TileAsset* t) {
        if (c.x >= 0) return;  // the pasted copy only
        doors += t == &tiles.rightHingeWoodenDoorOpenTile || t == &tiles.leftHingeWoodenDoorOpenTile;
        fires += t == &tiles.FireplaceAlmostGoneAniTile;
        crops += t == &tiles.crop(0, 2);
        walls += t == &tiles.GreyWallRuleTile;
    });
    EXPECT_EQ(doors, 1) << "the door, still open";
    EXPECT_EQ(fires, 1) << "the fireplace, burning as it was";
    EXPECT_EQ(crops, 1) << "the turnip, at its stage";
    EXPECT_EQ(walls, 13) << "the walls";

    ASSERT_TRUE(until([&] { return undoable(ada); }));
    auto* tools = ada.scene().findComponent<game::PlayerTools>();
    ASSERT_TRUE(tools->pasteTool().showing()) << "kept in hand for more copies";
    ada.click("UndoButton");
    // The paste still in hand is put away, so Ada sees the cells go back.
    EXPECT_FALSE(tools->pasteTool().showing());
    for (int l = 0; l < game::ToolPreview::layerCount; ++l)
        EXPECT_EQ(tools->shownPreview().layer(l)->tileCount(), 0) << l;
    ASSERT_TRUE(until([&] { return entriesOf(host) == before && sameLevel(ada); })) << "the whole paste taken back";
}

TEST_F(TogetherUndo, EachPlayerHearsTheirOwnStrokesAndUndosAndNoOneElses) {
    grassRow();
    TestHost& ada = join("Ada");
    listen(host);
    listen(ada);
    ada.click("DrawModeToggle");
    ada.click("PaletteSlot1");  // sand
    frames(2);
    stroke(ada, 0, 0);
    ASSERT_TRUE(until([&] { return row(host) == "SGGGG" && undoable(ada); })) << row(host);
    ada.click("UndoButton");
    ASSERT_TRUE(until([&] { return row(host) == "GGGGG"; }));
    ada.click("RedoButton");
    ASSERT_TRUE(until([&] { return row(host) == "SGGGG"; }));
    const std::vector<std::string> ofAda = heard(ada);
    EXPECT_EQ(ofAda, (std::vector<std::string>{"ui-press", "ui-press", "paint-ground", "paint-undo", "paint-redo"}));
    EXPECT_EQ(heard(host), std::vector<std::string>{}) << "the host did nothing";
    ada.rt().audio.setLogFile("");
    host.rt().audio.setLogFile("");
}

}  // namespace
}  // namespace together_test
