// Presses that go down and come up within one frame (a touchpad's tap-to-click, a fast tap, a
// quick key), played from replay lines that share a frame, in the real level scenes: each one
// counts as a slower press would, on both halves of the shared screen and in the single-player
// level. A quick drag whose last move comes with the release ends where the pointer came up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SharedScene.h"
#include "engine/Replay.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "game/painting/painters/SharedModeCreateTilesScript.h"
#include "game/play/controls/KeyboardAndPadPlay.h"
#include "game/world/TileAssets.h"
#include "support/TestHost.h"

namespace {

using shared_test::SharedScene;

std::string at(engine::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// Plays replay lines that all come in the host's next frame, then a few frames more.
void playInOneFrame(testing_support::TestHost& host, const std::vector<std::string>& lines) {
    const int frame = host.engine().frameNumber() + 1;
    std::string text;
    for (const std::string& line : lines) text += std::to_string(frame) + " " + line + "\n";
    std::string error;
    auto replay = engine::Replay::parse(text, "quick.txt", error);
    ASSERT_TRUE(replay) << error;
    host.engine().setBeforeFrame(
        [&](int f) { EXPECT_TRUE(replay->run(f, host.engine(), host.backend(), error)) << error; });
    host.frame(5);
    host.engine().setBeforeFrame({});
}

const game::TileAssets& tiles() { return game::tileAssets(); }

TEST(QuickPress, AClickAndATapWithinOneFramePaintOnBothHalves) {
    SharedScene s;
    auto& painter = s.component<game::SharedModeCreateTilesScript>();
    for (const char* p : {"P1", "P2"}) {
        s.host.click(std::string(p) + "DrawModeToggle");
        s.host.click(std::string(p) + "PaletteSlot1");
    }
    ASSERT_NE(painter.p1ChosenTile, nullptr);
    ASSERT_NE(painter.p1ChosenTile, s.at("ground", 3, 2)) << "the slot must paint something new";
    playInOneFrame(s.host, {"mouse down " + at(s.cell(1, 3, 2)), "mouse up " + at(s.cell(1, 3, 2)),
                            "touch 7 began " + at(s.cell(2, -4, 1)), "touch 7 ended " + at(s.cell(2, -4, 1))});
    EXPECT_EQ(s.at("ground", 3, 2), painter.p1ChosenTile) << "player 1's quick click";
    EXPECT_EQ(s.at("ground", -4, 1), painter.p2ChosenTile) << "player 2's quick tap";
}

TEST(QuickPress, AClickAndATapWithinOneFrameTapDoorsOnBothHalves) {
    SharedScene s;
    // Taps come on once each player has been in and out of draw mode.
    for (const char* p : {"P1", "P2"})
        for (int k = 0; k < 2; ++k) s.host.click(std::string(p) + "DrawModeToggle");
    engine::CellLayer& collider = s.layer("collider");
    for (int x : {2, 5}) collider.set({x, 3, 0}, &tiles().rightHingeWoodenDoorClosedTile);
    playInOneFrame(s.host, {"touch 4 began " + at(s.cell(2, 5, 3)), "touch 4 ended " + at(s.cell(2, 5, 3)),
                            "mouse down " + at(s.cell(1, 2, 3)), "mouse up " + at(s.cell(1, 2, 3))});
    EXPECT_EQ(s.at("collider", 2, 3), &tiles().rightHingeWoodenDoorOpenTile) << "player 1's quick click";
    EXPECT_EQ(s.at("collider", 5, 3), &tiles().rightHingeWoodenDoorOpenTile) << "player 2's quick tap";

    // Down, up, down, up within one frame is two taps: a crop grows two stages.
    collider.set({2, 6, 0}, &tiles().crop(0, 0));
    const std::string p = at(s.cell(1, 2, 6));
    playInOneFrame(s.host, {"mouse down " + p, "mouse up " + p, "mouse down " + p, "mouse up " + p});
    EXPECT_EQ(s.at("collider", 2, 6), &tiles().crop(0, 2));
}

// A flick: pressed at one cell, then moved to another and let go within the next frame. The
// brushes paint the cell it came up on and the shapes end there, for the mouse and for a finger.
TEST(QuickPress, AFlickEndsWhereThePointerCameUp) {
    struct Case {
        const char* what;
        int scene;
        std::vector<const char*> buttons;
        const char* camera;
        bool finger;
        engine::CellCoord from, to;
        std::vector<engine::CellCoord> painted;  // sand after the flick
    };
    const Case cases[] = {
        {"the single player's brush",
         1,
         {"DrawModeToggle", "PaletteSlot1"},
         "DrawCamera",
         false,
         {0, 4},
         {4, 4},
         {{0, 4}, {4, 4}}},
        {"the single player's filled rectangle",
         1,
         {"DrawModeToggle", "PaletteSlot1", "BrushSizeRectFilled"},
         "DrawCamera",
         false,
         {0, 4},
         {3, 6},
         {{0, 4}, {3, 6}, {0, 6}, {3, 4}}},
        {"player 1's brush with the mouse",
         2,
         {"P1DrawModeToggle", "P1PaletteSlot1"},
         "P1Camera",
         false,
         {1, 2},
         {4, 2},
         {{1, 2}, {4, 2}}},
        {"player 2's line with a finger",
         2,
         {"P2DrawModeToggle", "P2PaletteSlot1", "P2BrushSizeLine"},
         "P2Camera",
         true,
         {-3, 1},
         {1, 1},
         {{-3, 1}, {-1, 1}, {1, 1}}},
        {"player 2's brush with a finger",
         2,
         {"P2DrawModeToggle", "P2PaletteSlot1"},
         "P2Camera",
         true,
         {-3, 1},
         {1, 1},
         {{-3, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestHost host;
        host.load(c.scene);
        host.wait(1.5);
        for (const char* b : c.buttons) host.click(b);
        const engine::CellLayer& ground = *host.scene().find("ground")->getComponent<engine::CellLayer>();
        const std::string a = at(host.cellToScreen(c.camera, c.from.x, c.from.y));
        const std::string b = at(host.cellToScreen(c.camera, c.to.x, c.to.y));
        if (c.finger)
            playInOneFrame(host, {"touch 5 began " + a, "touch 5 moved " + b, "touch 5 ended " + b});
        else
            playInOneFrame(host, {"mouse down " + a, "mouse move " + b, "mouse up " + b});
        for (const engine::CellCoord& cell : c.painted)
            EXPECT_EQ(ground.get(cell), &tiles().Sand) << "cell " << cell.x << ", " << cell.y;
    }
}

// The last letters of a name and the Return that ends it, typed within one frame (a fast
// typist, a phone keyboard's word and its Done): the field keeps every letter.
TEST(QuickPress, TextAndTheReturnAfterItWithinOneFrameKeepEveryLetter) {
    struct Case {
        int scene;
        std::vector<const char*> open;
        const char* field;
        const char* typed;
    };
    for (Case c : {Case{1, {"PauseMenuToggle"}, "lvlNameInputField", "Orchard"},
                   Case{0, {"JoinGameButton"}, "JoinCodeInputField", "424242"}}) {
        SCOPED_TRACE(c.field);
        testing_support::TestHost host;
        host.load(c.scene);
        host.wait(1.5);
        for (const char* b : c.open) host.click(b);
        host.click(c.field);
        auto* field = host.scene().find(c.field)->getComponent<engine::ui::InputField>();
        ASSERT_TRUE(field->isEditing());
        playInOneFrame(host, {std::string("type ") + c.typed, "key Return"});
        EXPECT_EQ(field->text(), c.typed);
        EXPECT_FALSE(field->isEditing()) << "the Return ended the edit";
    }
}

TEST(QuickPress, AQuickTapOfAZoomKeyZoomsOneStep) {
    struct Case {
        int scene;
        const char* key;
        const char* camera;
    };
    for (Case c : {Case{1, "Plus", "MainCamera"}, Case{2, "E", "P1Camera"}, Case{2, "Plus", "P2Camera"}}) {
        SCOPED_TRACE(std::string(c.key) + " in scene " + std::to_string(c.scene));
        testing_support::TestHost host;
        host.load(c.scene);
        host.wait(1.5);
        auto* camera = host.scene().find(c.camera)->getComponent<engine::Camera>();
        const float size = camera->orthographicSize;
        playInOneFrame(host, {std::string("key ") + c.key + " down", std::string("key ") + c.key + " up"});
        const float step = game::KeyboardAndPadPlay{}.zoomStepFactor;
        EXPECT_NEAR(camera->orthographicSize, size / step, 1e-3);
    }
}

}  // namespace
