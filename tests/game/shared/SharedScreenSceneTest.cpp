// The shared-screen scene of every slot: where it sits in the build order, the two halves of
// the screen with their cameras and avatars, which half a touch belongs to, and both halves
// being usable on an upright and on a landscape screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "SharedScene.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/painting/painters/SharedModeCreateTilesScript.h"
#include "game/play/modes/SharedModeToggleDrawingScript.h"
#include "game/play/taps/SharedModeInteractWithTilemapScript.h"
#include "game/ui_input/SharedScreenInput.h"
#include "game/world/SharedModeLevelDataManagerScript.h"
#include "game/world/TileAssets.h"

namespace {

using game::SharedModeCreateTilesScript;
using shared_test::K;
using shared_test::SharedScene;

TEST(SharedScreenScene, EverySlotHasOneRightAfterItsSinglePlayerScene) {
    for (int slot = 0; slot < 7; ++slot) {
        SCOPED_TRACE(slot);
        testing_support::TestHost host;
        host.load(2 * slot + 2);
        host.frame();
        auto* data = host.scene().findComponent<game::SharedModeLevelDataManagerScript>();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->saveFileSlotNumber, slot);
        EXPECT_EQ(data->saveFileSlot, "SaveFileSlot" + std::to_string(slot) + "_json.txt");
        EXPECT_EQ(game::SharedModeLevelDataManagerScript::_saveSlotIndex, slot);
    }
}

// Replays and bug reports address the scene's controls by these names.
TEST(SharedScreenScene, EveryControlCarriesItsScriptedName) {
    SharedScene s;
    std::vector<std::string> names = {"ReturnToSingleMode",
                                      "PauseMenuToggle",
                                      "SaveButton",
                                      "ResumeButton",
                                      "SpawnInMapCenter",
                                      "lvlNameInputField",
                                      "lvlDescriptionInputField",
                                      "p2LvlNameInputField",
                                      "p2LvlDescriptionInputField",
                                      "MainMenuScene",
                                      "QuitGame"};
    for (const char* p : {"P1", "P2"}) {
        const std::string player = p;
        for (const char* n : {"DrawModeToggle", "MoreTilesPanelToggle", "NextOption", "PreviousOption"})
            names.push_back(player + n);
        for (int i = 0; i < 12; ++i) names.push_back(player + "PaletteSlot" + std::to_string(i));
        for (int i = 1; i <= 3; ++i) names.push_back(player + "BrushSize" + std::to_string(i));
        for (int i = 0; i < 7; ++i) names.push_back(player + "ModeColor" + std::to_string(i));
        names.push_back(player + "ModeColorStart");
    }
    for (const std::string& name : names) EXPECT_NE(s.scene().find(name), nullptr) << name;
    testing_support::TestHost single;
    single.load(1);
    EXPECT_NE(single.scene().find("ChangeToTwoPlayerMode"), nullptr);
}

TEST(SharedScreenScene, EachPlayerSeesTheirOwnAvatarInTheirOwnHalf) {
    SharedScene s;
    engine::SceneObject* a1 = s.scene().find("Avatar");
    engine::SceneObject* a2 = s.scene().find("Avatar2");
    ASSERT_TRUE(a1 && a2);
    EXPECT_EQ(a1->tag(), "Player");
    EXPECT_EQ(a2->tag(), "Player2");
    auto& c1 = *s.scene().find("P1Camera")->getComponent<engine::Camera>();
    auto& c2 = *s.scene().find("P2Camera")->getComponent<engine::Camera>();
    EXPECT_EQ(c1.viewport, (engine::Rect{0, 0, 1, 0.5f}));
    EXPECT_EQ(c2.viewport, (engine::Rect{0, 0.5f, 1, 0.5f}));
    // Each camera follows its player: walk avatar 2 away and only the top view goes along.
    a2->setPosition({30, 12, -10});
    s.host.frame(2);
    EXPECT_FLOAT_EQ(c2.object().position().x, 30);
    EXPECT_FLOAT_EQ(c2.object().position().y, 12);
    EXPECT_FLOAT_EQ(c1.object().position().x, a1->position().x);
    EXPECT_NE(c1.object().position().x, 30);
}

// A finger exactly on the half line (the integer height halved) is player 2's, one pixel lower
// player 1's, on screens of even and odd height.
TEST(SharedScreenScene, TheHalfLineBelongsToPlayerTwo) {
    for (int height : {960, 1081}) {
        SCOPED_TRACE(height);
        SharedScene s(0, {.height = height});
        const float line = static_cast<float>(height / 2);
        EXPECT_FALSE(s.component<SharedModeCreateTilesScript>().IsInputInBottomHalfOfScreen({100, line}));
        EXPECT_TRUE(s.component<SharedModeCreateTilesScript>().IsInputInBottomHalfOfScreen({100, line - 1}));

        // Both players' taps on (in and out of draw mode once), then one finger on the line and
        // one just under it.
        for (const char* b : {"P1DrawModeToggle", "P1DrawModeToggle", "P2DrawModeToggle", "P2DrawModeToggle"})
            s.host.click(b);
        auto& taps = s.component<game::SharedModeInteractWithTilemapScript>();
        taps.p1CurrentTileCoordinate = taps.p2CurrentTileCoordinate = {99, 99, 0};
        s.tap(1, {300, line});
        EXPECT_EQ(taps.p2CurrentTileCoordinate, s.cellAt(2, {300, line}));
        EXPECT_EQ(taps.p1CurrentTileCoordinate, (engine::CellCoord{99, 99, 0}));
        s.tap(2, {300, line - 1});
        EXPECT_EQ(taps.p1CurrentTileCoordinate, s.cellAt(1, {300, line - 1}));
    }
}

// A finger belongs to the half it landed in: straying over the line, it neither paints in the
// other player's view nor walks the other player's avatar.
TEST(SharedScreenScene, AFingerThatStraysOverTheLineStaysItsPlayers) {
    SharedScene s;
    auto& painter = s.component<SharedModeCreateTilesScript>();
    engine::Body& body2 = *s.scene().find("Avatar2")->getComponent<engine::Body>();
    // Player 1 (walking, not drawing) drags from the bottom half up into player 2's view.
    auto strayUp = [&] {
        s.touch(1, K::TouchDown, {270, 300});
        s.host.frame();
        s.touch(1, K::TouchMove, {270, 700});
        s.host.frame();
        s.touch(1, K::TouchMove, {280, 720});
        s.host.frame(10);
        s.touch(1, K::TouchUp, {280, 720});
        s.host.frame();
    };

    s.host.click("P2DrawModeToggle");
    const auto stamp = s.layer("ground").version();
    strayUp();
    EXPECT_EQ(s.layer("ground").version(), stamp) << "player 2 draws, but not with player 1's finger";
    EXPECT_EQ(painter.p2TileCoordinate, (engine::CellCoord{}));

    s.host.click("P2DrawModeToggle");  // player 2 walks again
    const engine::Vec2 before = body2.position();
    strayUp();
    EXPECT_FLOAT_EQ(body2.position().x, before.x) << "player 1's finger never walks player 2's avatar";
    EXPECT_FLOAT_EQ(body2.position().y, before.y);
}

// A picture of a player's more-tiles panel fills that player's slots only: dragged over the
// line onto the other player's palette it changes nothing there.
TEST(SharedScreenScene, APictureFromOnePlayersMoreTilesFillsOnlyThatPlayersSlots) {
    SharedScene s;
    auto& painter = s.component<SharedModeCreateTilesScript>();
    const game::TileAssets& tiles = game::tileAssets();
    auto centreOf = [&](const char* name) {
        auto r = s.host.screenRectOf(name);
        EXPECT_TRUE(r) << name << " is not on screen";
        return r ? r->center() : engine::Vec2{};
    };
    auto drag = [&](engine::Vec2 from, engine::Vec2 to) {
        s.host.mouseDown(from);
        s.host.frame();
        for (int i = 1; i <= 8; ++i) {
            s.host.mouseMove(from + (to - from) * (static_cast<float>(i) / 8));
            s.host.frame();
        }
        s.host.mouseUp(to);
        s.host.frame();
    };
    s.host.click("P1DrawModeToggle");  // player 1's palette shows, grass chosen
    s.host.click("P2MoreTilesPanelToggle");
    ASSERT_EQ(painter.p1ChosenTile, &tiles.Grass);

    drag(centreOf("P2MoreTilesSand"), centreOf("P1PaletteSlot3"));
    EXPECT_EQ(painter.p1ChosenTile, &tiles.Grass) << "player 2's picture chose player 1's tile";
    s.host.click("P1PaletteSlot3");
    EXPECT_NE(painter.p1ChosenTile, &tiles.Sand) << "player 2's picture filled player 1's slot";

    drag(centreOf("P2MoreTilesSand"), centreOf("P2PaletteSlot3"));
    EXPECT_EQ(painter.p2ChosenTile, &tiles.Sand);
}

// On a desktop the mouse is one finger, routed by the half it presses in: one person can try
// both players' halves.
TEST(SharedScreenScene, TheMouseDrawsForThePlayerOfTheHalfItPressesIn) {
    SharedScene s;
    auto& painter = s.component<SharedModeCreateTilesScript>();
    s.host.click("P1DrawModeToggle");
    s.host.click("P1PaletteSlot1");  // sand for player 1
    s.host.click("P2DrawModeToggle");
    s.host.click("P2PaletteSlot2");  // water for player 2
    const game::TileAssets& tiles = game::tileAssets();

    s.host.mouseDown(s.cell(2, 6, 5));
    s.host.frame();
    s.host.mouseMove(s.cell(2, 7, 5));
    s.host.frame();
    s.host.mouseUp(s.cell(2, 7, 5));
    s.host.frame();
    EXPECT_EQ(s.at("liquid", 6, 5), &tiles.WaterBase);
    EXPECT_EQ(s.at("liquid", 7, 5), &tiles.WaterBase);
    EXPECT_EQ(painter.p2TileCoordinate, (engine::CellCoord{7, 5, 0}));

    s.host.mouseDown(s.cell(1, -3, 4));
    s.host.frame();
    s.host.mouseUp(s.cell(1, -3, 4));
    s.host.frame();
    EXPECT_EQ(s.at("ground", -3, 4), &tiles.Sand);
    EXPECT_EQ(painter.p1TileCoordinate, (engine::CellCoord{-3, 4, 0}));
    // Held still, the mouse paints no more than a resting finger.
    s.host.mouseDown(s.cell(1, -5, 4));
    s.host.frame();
    s.layer("ground").set({-5, 4, 0}, nullptr);
    s.host.frame(5);
    EXPECT_EQ(s.at("ground", -5, 4), nullptr);
    s.host.mouseUp(s.cell(1, -5, 4));
    s.host.frame();
}

// Both halves can be reached and used, upright and on a landscape screen: every player's button
// lies inside that player's half, and pressing it reaches that player only.
TEST(SharedScreenScene, BothHalvesWorkUprightAndInLandscape) {
    struct Size {
        int w, h;
    };
    for (Size size : {Size{540, 960}, Size{960, 540}, Size{1280, 720}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        SharedScene s(0, {.width = size.w, .height = size.h});
        const float half = static_cast<float>(size.h / 2);
        for (const char* name : {"P1DrawModeToggle", "P1MoreTilesPanelToggle"}) {
            auto r = s.host.screenRectOf(name);
            ASSERT_TRUE(r) << name;
            EXPECT_LE(r->y + r->h, half) << name;
            EXPECT_GE(r->x, 0) << name;
            EXPECT_LE(r->x + r->w, size.w) << name;
        }
        for (const char* name : {"P2DrawModeToggle", "P2MoreTilesPanelToggle"}) {
            auto r = s.host.screenRectOf(name);
            ASSERT_TRUE(r) << name;
            EXPECT_GE(r->y, half) << name;
            EXPECT_LE(r->y + r->h, size.h) << name;
        }
        auto& modes = s.component<game::SharedModeToggleDrawingScript>();
        s.host.click("P2DrawModeToggle");
        EXPECT_TRUE(modes.p2DrawModeIsOn);
        EXPECT_FALSE(modes.p1DrawModeIsOn);
        s.host.click("P1DrawModeToggle");
        EXPECT_TRUE(modes.p1DrawModeIsOn);
        s.host.click("P1BrushSize3");
        s.host.click("P2BrushSize2");
        auto& painter = s.component<SharedModeCreateTilesScript>();
        EXPECT_EQ(painter.p1BrushSize, 3);
        EXPECT_EQ(painter.p2BrushSize, 2);
        // Player 2 paints a cell of their view with the five-point brush.
        s.tap(1, s.cell(2, 3, 2));
        EXPECT_EQ(s.at("ground", 3, 2), &game::tileAssets().Grass);
        EXPECT_EQ(painter.p2TileCoordinate, (engine::CellCoord{3, 2, 0}));
        s.host.click("PauseMenuToggle");
        EXPECT_TRUE(modes.isPauseMenuOpen);
        s.host.click("ResumeButton");
        EXPECT_FALSE(modes.isPauseMenuOpen);
    }
}

}  // namespace

namespace {

// Each half says whose it is: "P1" in player 1's (bottom) half, "P2" in player 2's (top).
TEST(SharedScreenScene, EachHalfCarriesItsPlayersMark) {
    SharedScene s;
    const int half = s.host.rt().input.screenHeight() / 2;
    for (int player : {1, 2}) {
        const std::string p = "P" + std::to_string(player);
        SCOPED_TRACE(p);
        auto* text = s.scene().find(p + "PlayerMarkText")->getComponent<engine::ui::Text>();
        EXPECT_EQ(text->text, p);
        const std::optional<engine::Rect> r = s.host.screenRectOf(p + "PlayerMark");
        ASSERT_TRUE(r);
        EXPECT_EQ(game::SharedScreenInput::playerAt(r->center(), 2 * half),
                  player == 1 ? game::SharedPlayer::one : game::SharedPlayer::two);
    }
}

}  // namespace

namespace {

// Each player's more-tiles grid spans the same margins as the page buttons under it: its first
// column starts where Back starts and its last column ends where More ends.
TEST(SharedScreenScene, EachMoreTilesGridLinesUpWithItsPanelsMargins) {
    SharedScene s;
    for (const std::string p : {"P1", "P2"}) {
        SCOPED_TRACE(p);
        s.host.click(p + "MoreTilesPanelToggle");
        float left = 1e9f, right = -1e9f;
        engine::SceneObject* page = s.scene().find(p + "MoreTilesPage0");
        for (engine::SceneObject* entry : page->children())
            if (entry->name().rfind(p + "MoreTilesEntry", 0) == 0)
                if (auto r = s.host.screenRectOf(entry->name())) {
                    left = std::min(left, r->x);
                    right = std::max(right, r->x + r->w);
                }
        const std::optional<engine::Rect> back = s.host.screenRectOf(p + "PreviousOption"),
                                          more = s.host.screenRectOf(p + "NextOption");
        ASSERT_TRUE(back && more);
        EXPECT_NEAR(left, back->x, 0.5f);
        EXPECT_NEAR(right, more->x + more->w, 0.5f);
        s.host.click(p + "MoreTilesPanelToggle");
    }
}

}  // namespace

namespace {

// A half's HUD in canvas units from the half's top-left corner: the same in a portrait window
// and in landscape ones, so in a wide window the buttons stay one row at the half's edge
// instead of spreading across it. Player 1's row ends with the pause button.
TEST(SharedScreenScene, EachHalfsButtonsStayOneRowAtItsTopLeftInAnyWindow) {
    const std::vector<std::string> rows[2] = {{"P1DrawModeToggle", "P1MoreTilesPanelToggle", "PauseMenuToggle"},
                                              {"P2DrawModeToggle", "P2MoreTilesPanelToggle"}};
    const std::string marks[2] = {"P1PlayerMark", "P2PlayerMark"};
    // Each object's lower-left corner from its half's top-left corner, in canvas units.
    using Places = std::vector<engine::Vec2>;
    auto placesIn = [&](int width, int height) {
        SharedScene s(0, {.width = width, .height = height});
        const float scale = std::min(width / 1080.0f, height / 1920.0f);
        Places places[2];
        for (int p = 0; p < 2; ++p) {
            const float halfTop = static_cast<float>(height) * (p + 1) / 2;
            std::vector<std::string> names = rows[p];
            names.push_back(marks[p]);
            for (const std::string& name : names) {
                const std::optional<engine::Rect> r = s.host.screenRectOf(name);
                EXPECT_TRUE(r) << name;
                if (r) places[p].push_back({r->x / scale, (halfTop - r->y) / scale});
            }
            // One row: side by side at one height, a small gap apart, from the half's left edge.
            for (std::size_t k = 0; k < rows[p].size(); ++k) {
                const engine::Rect r = s.host.screenRectOf(rows[p][k]).value_or(engine::Rect{});
                const engine::Rect first = s.host.screenRectOf(rows[p][0]).value_or(engine::Rect{});
                EXPECT_NEAR(r.center().y, first.center().y, 1.0f) << rows[p][k];
                if (k == 0) {
                    EXPECT_LE(r.x / scale, 40.0f);
                    continue;
                }
                const engine::Rect before = s.host.screenRectOf(rows[p][k - 1]).value_or(engine::Rect{});
                EXPECT_GE(r.x - (before.x + before.w), 0.0f) << rows[p][k];
                // The gap of the draw-mode label, which shows between the last two in draw mode.
                EXPECT_LE((r.x - (before.x + before.w)) / scale, 280.0f) << rows[p][k];
            }
        }
        return std::pair{places[0], places[1]};
    };
    const auto portrait = placesIn(540, 960);
    for (auto [w, h] : {std::pair{960, 540}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const auto wide = placesIn(w, h);
        for (int p = 0; p < 2; ++p) {
            const Places& a = p == 0 ? portrait.first : portrait.second;
            const Places& b = p == 0 ? wide.first : wide.second;
            ASSERT_EQ(a.size(), b.size());
            for (std::size_t k = 0; k < a.size(); ++k) {
                EXPECT_NEAR(a[k].x, b[k].x, 4.0f) << "player " << p + 1 << ", object " << k;
                EXPECT_NEAR(a[k].y, b[k].y, 4.0f) << "player " << p + 1 << ", object " << k;
            }
        }
    }
}

}  // namespace
