// Shared-screen play in the real scene: each player's draw mode and more-tiles panel switch only
// that player's drag, taps and painting; the pause menu stops everything; a finger dragged over
// doors taps each once; the drag moves an avatar only while its finger moves; a cliff pulls only
// the avatar on it.
#include <gtest/gtest.h>

#include <cmath>

#include "SharedScene.h"
#include "engine/physics/Body.h"
#include "game/painting/painters/SharedModeCreateTilesScript.h"
#include "game/play/modes/SharedModeToggleDrawingScript.h"
#include "game/play/movement/SharedModeJustPan.h"
#include "game/play/taps/SharedModeInteractWithTilemapScript.h"
#include "game/play/terrain/SharedModeCliffTilemapInterxnScript.h"
#include "game/world/TileAssets.h"
#include "game/world/TileType.h"

namespace {

using shared_test::K;
using shared_test::SharedScene;

struct SharedPlay : ::testing::Test {
    SharedScene s;
    game::SharedModeToggleDrawingScript& modes = s.component<game::SharedModeToggleDrawingScript>();
    game::SharedModeJustPan& pan = s.component<game::SharedModeJustPan>();
    game::SharedModeInteractWithTilemapScript& taps = s.component<game::SharedModeInteractWithTilemapScript>();
    game::SharedModeCreateTilesScript& painter = s.component<game::SharedModeCreateTilesScript>();

    // A player's (drag, taps, painting) flags.
    struct Flags {
        bool drag, taps, paint;
        bool operator==(const Flags&) const = default;
    };
    Flags p1() { return {pan.p1PanEnabled, taps.p1PanEnabled, painter.p1DrawEnabled}; }
    Flags p2() { return {pan.p2PanEnabled, taps.p2PanEnabled, painter.p2DrawEnabled}; }
    int codeAt(int x, int y) {
        const auto* t = dynamic_cast<const game::LevelTile*>(s.at("collider", x, y));
        return t ? static_cast<int>(t->Type) : -1;
    }
};

// The state table of a player, and the other player untouched by it.
TEST_F(SharedPlay, EachPlayersModesSwitchOnlyThatPlayersFlags) {
    const Flags started{true, false, false}, play{true, true, false}, drawing{false, false, true},
        panel{false, false, false}, panelWhileDrawing{false, false, true};
    EXPECT_EQ(p1(), started);
    EXPECT_EQ(p2(), started);

    s.host.click("P1DrawModeToggle");
    EXPECT_EQ(p1(), drawing);
    EXPECT_TRUE(s.shown("P1DrawModeText") && s.shown("P1Palette"));
    EXPECT_EQ(p2(), started);
    EXPECT_FALSE(s.shown("P2Palette"));

    s.host.click("P1MoreTilesPanelToggle");
    EXPECT_EQ(p1(), panelWhileDrawing);
    EXPECT_TRUE(s.shown("P1MoreTilesPanel") && s.shown("P1CoverScreenPanel"));
    s.host.click("P1MoreTilesPanelToggle");
    EXPECT_EQ(p1(), drawing) << "still drawing: the panel gives nothing back";
    s.host.click("P1DrawModeToggle");
    EXPECT_EQ(p1(), play);
    EXPECT_FALSE(s.shown("P1Palette"));
    EXPECT_EQ(p2(), started);

    // Player 2 comes to play by the panel instead of draw mode.
    s.host.click("P2MoreTilesPanelToggle");
    EXPECT_EQ(p2(), panel);
    EXPECT_TRUE(s.shown("P2Palette")) << "pictures are dropped onto its slots";
    s.host.click("P2MoreTilesPanelToggle");
    EXPECT_EQ(p2(), play);
    EXPECT_EQ(p1(), play);
}

TEST_F(SharedPlay, LeavingDrawModeGivesBackTheOneCellBrushOfThatPlayerOnly) {
    s.host.click("P1DrawModeToggle");
    s.host.click("P2DrawModeToggle");
    s.host.click("P1BrushSize3");
    s.host.click("P2BrushSize2");
    s.host.click("P1DrawModeToggle");
    EXPECT_EQ(painter.p1BrushSize, 1);
    EXPECT_EQ(painter.p2BrushSize, 2);
}

TEST_F(SharedPlay, ThePauseMenuStopsTimeAndBothPlayersUntilItCloses) {
    s.host.click("P1DrawModeToggle");
    s.host.click("P1DrawModeToggle");
    s.host.click("PauseMenuToggle");
    EXPECT_FLOAT_EQ(s.host.rt().time.timeScale(), 0);
    EXPECT_FALSE(pan.isEnabled() || taps.isEnabled());
    EXPECT_TRUE(painter.isEnabled());
    s.host.click("ResumeButton");
    EXPECT_FLOAT_EQ(s.host.rt().time.timeScale(), 1);
    EXPECT_TRUE(pan.isEnabled() && taps.isEnabled());
    EXPECT_EQ(p1(), (Flags{true, true, false}));
    EXPECT_EQ(p2(), (Flags{true, false, false})) << "the per-player flags outlive the pause";
}

TEST_F(SharedPlay, EscapeClosesTheTopmostPanelThenPauses) {
    s.host.click("P1MoreTilesPanelToggle");
    s.host.click("P2MoreTilesPanelToggle");
    s.host.key(engine::Key::Escape);
    s.host.frame();
    EXPECT_FALSE(modes.isP2MoreTilesPanelOpen);
    EXPECT_TRUE(modes.isP1MoreTilesPanelOpen);
    s.host.key(engine::Key::Escape);
    s.host.frame();
    EXPECT_FALSE(modes.isP1MoreTilesPanelOpen);
    EXPECT_EQ(p1(), (Flags{true, true, false}));
    s.host.key(engine::Key::Escape);
    s.host.frame();
    EXPECT_TRUE(modes.isPauseMenuOpen);
}

// Right after the start a door cannot be tapped; once the player has been in and out of draw
// mode, a finger slid across a row of three doors opens each of them once, and a finger resting
// on one taps it once however long it stays.
TEST_F(SharedPlay, TapsComeOnAfterDrawModeAndAFingerTapsEachNewCellOnce) {
    engine::CellLayer& collider = s.layer("collider");
    for (int x = 2; x <= 4; ++x) collider.set({x, 3, 0}, &game::tileAssets().rightHingeWoodenDoorClosedTile);
    const int closed = game::code(game::TileType::RightHingeWoodenDoorClosed);
    const int open = game::code(game::TileType::RightHingeWoodenDoorOpen);

    s.tap(1, s.cell(1, 2, 3));
    EXPECT_EQ(codeAt(2, 3), closed) << "taps are off until player 1 leaves draw mode once";

    s.host.click("P1DrawModeToggle");
    s.host.click("P1DrawModeToggle");
    s.touch(1, K::TouchDown, s.cell(1, 2, 3));
    s.host.frame();
    for (int step = 1; step <= 8; ++step) {
        // Quarter cells: several frames in each cell, one tap per cell.
        const engine::Vec2 from = s.cell(1, 2, 3), to = s.cell(1, 4, 3);
        s.touch(1, K::TouchMove, {from.x + (to.x - from.x) * step / 8.0f, from.y});
        s.host.frame();
    }
    s.host.frame(30);  // resting on the last door
    s.touch(1, K::TouchUp, s.cell(1, 4, 3));
    s.host.frame();
    for (int x = 2; x <= 4; ++x) EXPECT_EQ(codeAt(x, 3), open) << x;
    // Player 2 has not been in draw mode: their finger on the same doors taps nothing.
    s.tap(2, s.cell(2, 3, 3));
    EXPECT_EQ(codeAt(3, 3), open);
}

TEST_F(SharedPlay, AnAvatarMovesOnlyWhileItsFingerMoves) {
    engine::Body& body1 = *s.scene().find("Avatar")->getComponent<engine::Body>();
    engine::Body& body2 = *s.scene().find("Avatar2")->getComponent<engine::Body>();
    s.host.frame(2);
    ASSERT_TRUE(pan.p1IsOnBaseTilesMap);
    const engine::Vec2 p1Start = body1.position(), p2Start = body2.position();
    const engine::Vec2 down = s.cell(1, 0, 0);
    s.touch(1, K::TouchDown, down);
    s.host.frame();
    s.touch(1, K::TouchMove, {down.x + 60, down.y});
    s.host.frame(2);
    const engine::Vec2 moved = body1.position();
    EXPECT_LT(moved.x, p1Start.x - 0.01f) << "the map follows the finger: the avatar walks against it";
    // The finger rests: the avatar rests too.
    s.host.frame(20);
    EXPECT_NEAR(body1.position().x, moved.x, 1e-3);
    s.touch(1, K::TouchMove, {down.x + 90, down.y});
    s.host.frame(2);
    EXPECT_LT(body1.position().x, moved.x - 0.01f);
    s.touch(1, K::TouchUp, {down.x + 90, down.y});
    s.host.frame();
    EXPECT_EQ(body2.position(), p2Start);
}

// Cliffs pull with gravity scale 2 here, and only the avatar on the cliff.
TEST_F(SharedPlay, ACliffPullsOnlyTheAvatarOnIt) {
    engine::Body& body1 = *s.scene().find("Avatar")->getComponent<engine::Body>();
    engine::Body& body2 = *s.scene().find("Avatar2")->getComponent<engine::Body>();
    const engine::Vec2 at2 = body2.position();
    const int cx = static_cast<int>(std::floor(at2.x)), cy = static_cast<int>(std::floor(at2.y));
    engine::CellLayer& cliff = s.layer("cliffFace");
    for (int x = cx - 1; x <= cx + 1; ++x)
        for (int y = cy - 2; y <= cy + 1; ++y) cliff.set({x, y, 0}, &game::tileAssets().CliffFace);
    s.host.frame(3);
    auto& cliffs = s.component<game::SharedModeCliffTilemapInterxnScript>();
    EXPECT_TRUE(cliffs.p2IsOnCliffTilemap);
    EXPECT_FALSE(cliffs.p1IsOnCliffTilemap);
    EXPECT_FLOAT_EQ(body2.gravityScale(), 2);
    EXPECT_FLOAT_EQ(body1.gravityScale(), 0);
}

}  // namespace
