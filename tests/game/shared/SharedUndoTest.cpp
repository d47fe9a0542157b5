// Undo and the fill brush in the shared-screen scene: each player fills with their own fill
// brush and undoes only their own strokes, with their own palette's buttons, never the other
// player's painting, and never brings back what the other player took back.
#include <gtest/gtest.h>

#include "SharedScene.h"
#include "engine/ui/Button.h"
#include "game/painting/painters/BrushOffsets.h"
#include "game/painting/painters/SharedModeCreateTilesScript.h"
#include "game/painting/painters/StrokeHistory.h"
#include "game/world/TileAssets.h"

namespace {

using shared_test::K;
using shared_test::SharedScene;

struct SharedUndo : ::testing::Test {
    SharedScene s;
    game::SharedModeCreateTilesScript& painter = s.component<game::SharedModeCreateTilesScript>();

    void SetUp() override {
        // A sand-ringed meadow of 7 x 7 grass cells, x -1..5, y 0..6.
        for (int x = -2; x <= 6; ++x)
            for (int y = -1; y <= 7; ++y) {
                const bool ring = x == -2 || x == 6 || y == -1 || y == 7;
                s.layer("ground").set({x, y, 0}, ring ? &game::tileAssets().Sand : &game::tileAssets().Grass);
            }
        s.host.click("P1DrawModeToggle");
        s.host.click("P2DrawModeToggle");
    }
    int steps(int player) { return (player == 1 ? painter.p1StrokeHistory : painter.p2StrokeHistory)->undoSteps(); }
    // Ctrl and a key, pressed and released a frame apart.
    void ctrl(engine::Key k) {
        engine::RawEvent down{K::KeyDown};
        down.key = engine::Key::Control;
        s.host.push(down);
        s.host.frame();
        s.host.key(k);
        s.host.frame();
        engine::RawEvent up{K::KeyUp};
        up.key = engine::Key::Control;
        s.host.push(up);
        s.host.frame();
    }
};

TEST_F(SharedUndo, EachPlayerFillsAndUndoesOnlyTheirOwnStrokes) {
    s.host.click("P1PaletteSlot4");  // diagonal wooden floor
    s.host.click("P1BrushSizeFill");
    EXPECT_EQ(painter.p1BrushSize, game::brush::fill);
    EXPECT_NE(painter.p2BrushSize, game::brush::fill) << "player 2's brush is their own";
    s.tap(1, s.cell(1, 2, 3));
    for (int x = -1; x <= 5; ++x)
        for (int y = 0; y <= 6; ++y)
            ASSERT_EQ(s.at("ground", x, y), &game::tileAssets().DiagonalWoodFloor) << x << ", " << y;
    EXPECT_EQ(s.at("ground", 6, 3), &game::tileAssets().Sand) << "the ring bounds the fill";

    // Player 2 paints water on one cell of player 1's floor, with two fingers that overlap.
    s.host.click("P2PaletteSlot2");  // water
    s.touch(7, K::TouchDown, s.cell(2, 3, 3));
    s.host.frame();
    s.touch(8, K::TouchDown, s.cell(2, 4, 3));
    s.host.frame();
    s.touch(7, K::TouchUp, s.cell(2, 3, 3));
    s.host.frame();
    s.touch(8, K::TouchUp, s.cell(2, 4, 3));
    s.host.frame();
    ASSERT_EQ(s.at("liquid", 3, 3), &game::tileAssets().WaterBase);
    ASSERT_EQ(s.at("liquid", 4, 3), &game::tileAssets().WaterBase);
    EXPECT_EQ(steps(1), 1);
    EXPECT_EQ(steps(2), 1) << "one stroke from the first finger down to the last one up";

    // Player 1's undo takes back the floor, not player 2's water, nor the floor under it.
    s.host.click("P1UndoButton");
    EXPECT_EQ(s.at("ground", 0, 0), &game::tileAssets().Grass);
    EXPECT_EQ(s.at("ground", 5, 6), &game::tileAssets().Grass);
    EXPECT_EQ(s.at("liquid", 3, 3), &game::tileAssets().WaterBase);
    EXPECT_EQ(s.at("liquid", 4, 3), &game::tileAssets().WaterBase);
    EXPECT_EQ(steps(2), 1);

    s.host.click("P2UndoButton");
    EXPECT_FALSE(s.layer("liquid").has({3, 3, 0}));
    EXPECT_FALSE(s.layer("liquid").has({4, 3, 0}));
    s.host.click("P2RedoButton");
    EXPECT_EQ(s.at("liquid", 3, 3), &game::tileAssets().WaterBase);
    s.host.click("P1RedoButton");
    EXPECT_EQ(s.at("ground", 0, 0), &game::tileAssets().DiagonalWoodFloor);
}

TEST_F(SharedUndo, AFingerDraggedWithTheFillBrushFillsOnce) {
    s.host.click("P2PaletteSlot1");  // sand
    s.host.click("P2BrushSizeFill");
    s.touch(3, K::TouchDown, s.cell(2, 2, 2));
    s.host.frame();
    // Onto the sand ring and beyond it: no second fill of the grass outside.
    for (int x = 3; x <= 9; ++x) {
        s.touch(3, K::TouchMove, s.cell(2, x, 2));
        s.host.frame();
    }
    s.touch(3, K::TouchUp, s.cell(2, 9, 2));
    s.host.frame();
    EXPECT_EQ(s.at("ground", 2, 2), &game::tileAssets().Sand);
    EXPECT_NE(s.at("ground", 9, 2), &game::tileAssets().Sand);
    EXPECT_EQ(steps(2), 1);
    EXPECT_EQ(steps(1), 0);
}

// At a desktop Ctrl+Z and Ctrl+Y take back and bring back the strokes of the player whose half
// the mouse is over, and only while that player draws.
TEST_F(SharedUndo, TheKeyboardUndoesThePlayerUnderTheMouse) {
    s.host.click("P1PaletteSlot1");  // sand
    s.host.click("P2PaletteSlot2");  // water
    s.tap(1, s.cell(1, 0, 0));
    s.tap(2, s.cell(2, 1, 1));
    ASSERT_EQ(steps(1), 1);
    ASSERT_EQ(steps(2), 1);
    s.host.mouseMove({270, 900});  // over player 2's half
    s.host.frame();
    ctrl(engine::Key::Z);
    EXPECT_EQ(steps(2), 0);
    EXPECT_EQ(steps(1), 1);
    EXPECT_FALSE(s.layer("liquid").has({1, 1, 0}));
    ctrl(engine::Key::Y);
    EXPECT_EQ(s.at("liquid", 1, 1), &game::tileAssets().WaterBase);

    s.host.mouseMove({270, 100});  // over player 1's half, who then leaves draw mode
    s.host.frame();
    s.host.click("P1DrawModeToggle");
    s.host.mouseMove({270, 100});
    s.host.frame();
    ctrl(engine::Key::Z);
    EXPECT_EQ(steps(1), 1) << "a player who is not drawing keeps their strokes";
    EXPECT_EQ(steps(2), 1);
}

// Player 2 paints sand, player 1 paints water over part of it; whatever order the two then
// undo and redo in, a cell shows what the strokes still in force left there: an undo never
// brings back what the other player took back, and a redo brings a stroke back whole.
TEST_F(SharedUndo, UndoAndRedoNeverBringBackWhatTheOtherPlayerTookBack) {
    // Row y = 3 of the meadow, x = 0..4: G grass, S sand, W water (no ground under it).
    auto row = [&] {
        std::string shown;
        for (int x = 0; x <= 4; ++x) {
            const engine::TileAsset *g = s.at("ground", x, 3), *l = s.at("liquid", x, 3);
            shown += !l && g == &game::tileAssets().Grass       ? 'G'
                     : !l && g == &game::tileAssets().Sand      ? 'S'
                     : !g && l == &game::tileAssets().WaterBase ? 'W'
                                                                : '?';
        }
        return shown;
    };
    auto stroke = [&](int player, int x0, int x1) {
        const int finger = 10 + player;
        s.touch(finger, K::TouchDown, s.cell(player, x0, 3));
        s.host.frame();
        for (int x = x0 + 1; x <= x1; ++x) {
            s.touch(finger, K::TouchMove, s.cell(player, x, 3));
            s.host.frame();
        }
        s.touch(finger, K::TouchUp, s.cell(player, x1, 3));
        s.host.frame();
    };
    // Player 1 takes back and brings back with the keys, the mouse over their half; player 2
    // with their buttons.
    auto act = [&](const std::string& what) {
        if (what == "P2 sand") stroke(2, 0, 3);
        if (what == "P1 water") stroke(1, 2, 4);
        if (what == "P1 Ctrl+Z" || what == "P1 Ctrl+Y") {
            s.host.mouseMove({270, 100});
            s.host.frame();
            ctrl(what == "P1 Ctrl+Z" ? engine::Key::Z : engine::Key::Y);
        }
        if (what == "P2 undo") s.host.click("P2UndoButton");
        if (what == "P2 redo") s.host.click("P2RedoButton");
    };
    struct Step {
        const char* action;
        const char* row;  // the row after it
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"player 2 undoes first",
         {{"P2 sand", "SSSSG"},
          {"P1 water", "SSWWW"},
          {"P2 undo", "GGWWW"},
          {"P1 Ctrl+Z", "GGGGG"},  // no sand comes back under the water
          {"P1 Ctrl+Y", "GGWWW"},
          {"P2 redo", "SSWWW"},  // the sand goes back under the water
          {"P1 Ctrl+Z", "SSSSG"},
          {"P2 undo", "GGGGG"}}},
        {"player 1 undoes first",
         {{"P2 sand", "SSSSG"},
          {"P1 water", "SSWWW"},
          {"P1 Ctrl+Z", "SSSSG"},
          {"P2 undo", "GGGGG"},
          {"P1 Ctrl+Y", "GGWWW"},  // the water whole, with no grass left under it
          {"P2 redo", "SSWWW"},
          {"P2 undo", "GGWWW"},
          {"P1 Ctrl+Z", "GGGGG"}}},
    };
    s.host.click("P2PaletteSlot1");  // sand
    s.host.click("P1PaletteSlot2");  // water
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(row(), "GGGGG");
        for (const Step& step : c.steps) {
            act(step.action);
            EXPECT_EQ(row(), step.row) << "after " << step.action;
        }
        EXPECT_EQ(s.at("ground", -1, 3), &game::tileAssets().Grass);
        EXPECT_EQ(s.at("ground", 5, 3), &game::tileAssets().Grass);
    }
}

}  // namespace
