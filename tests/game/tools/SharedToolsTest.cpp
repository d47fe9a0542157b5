// The builder's tools on the shared screen: each player selects, copies, pastes and draws
// shapes with their own tools in their own half, with their own clipboard and undo history,
// and one player's selection or paste never touches the other's.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/painting/painters/BrushOffsets.h"
#include "game/painting/painters/PlayerTools.h"
#include "game/painting/painters/SharedModeCreateTilesScript.h"
#include "game/painting/painters/StrokeHistory.h"
#include "game/painting/painters/TileClipboard.h"
#include "game/painting/painters/ToolCodes.h"
#include "game/painting/palette/P1PaletteTilesUIButton.h"
#include "game/painting/palette/P2PaletteTilesUIButton.h"
#include "game/shared/SharedScene.h"
#include "game/world/TileAssets.h"
#include "game/world/TileLayer.h"

namespace {

using shared_test::K;
using shared_test::SharedScene;

const game::TileAssets& tiles() { return game::tileAssets(); }

struct SharedTools : ::testing::Test {
    SharedScene s;
    game::SharedModeCreateTilesScript& painter = s.component<game::SharedModeCreateTilesScript>();
    std::vector<game::PlayerTools*> tools = s.scene().findComponents<game::PlayerTools>();

    void SetUp() override {
        game::builderClipboard(0).clear();
        game::builderClipboard(1).clear();
        ASSERT_EQ(tools.size(), 2u);
        s.host.click("P1DrawModeToggle");
        s.host.click("P2DrawModeToggle");
    }
    game::PlayerTools& of(int player) { return *tools[player - 1]; }
    // A finger of the player pressed on `from`, dragged to `to` and lifted, a frame each.
    void drag(int player, engine::CellCoord from, engine::CellCoord to) {
        const int finger = 10 + player;
        s.touch(finger, K::TouchDown, s.cell(player, from.x, from.y));
        s.host.frame();
        s.touch(finger, K::TouchMove, s.cell(player, to.x, to.y));
        s.host.frame();
        s.touch(finger, K::TouchUp, s.cell(player, to.x, to.y));
        s.host.frame();
    }
    std::string notice(int player) {
        return s.scene()
            .find(player == 1 ? "P1ToolNoticeText" : "P2ToolNoticeText")
            ->getComponent<engine::ui::Text>()
            ->text;
    }
};

TEST_F(SharedTools, EachPlayerCopiesAndPastesWithTheirOwnSelectionClipboardAndUndo) {
    // Player 1's house of wall round a floor at x 2..6, y 1..4; player 2's table on sand at
    // x -6..-5, y 1..2.
    for (int x = 2; x <= 6; ++x)
        for (int y = 1; y <= 4; ++y) {
            s.layer("ground").set({x, y, 0}, &tiles().SlateFloor);
            if (x == 2 || x == 6 || y == 1 || y == 4) s.layer("collider").set({x, y, 0}, &tiles().GreyWallRuleTile);
        }
    for (int x = -6; x <= -5; ++x)
        for (int y = 1; y <= 2; ++y) s.layer("ground").set({x, y, 0}, &tiles().Sand);
    s.layer("collider").set({-6, 2, 0}, &tiles().Table);

    s.host.click("P1SelectButton");
    drag(1, {2, 1, 0}, {6, 4, 0});
    s.host.click("P2SelectButton");
    drag(2, {-6, 1, 0}, {-5, 2, 0});
    ASSERT_TRUE(of(1).selectTool().selection());
    EXPECT_EQ(of(1).selectTool().selection()->max, (engine::CellCoord{6, 4, 0})) << "player 2's drag left it alone";
    s.host.click("P1CopyButton");
    s.host.click("P2CopyButton");
    EXPECT_EQ(notice(1), "Copied 5 x 4 cells");
    EXPECT_EQ(notice(2), "Copied 2 x 2 cells");
    EXPECT_EQ(game::builderClipboard(0).width(), 5);
    EXPECT_EQ(game::builderClipboard(1).width(), 2);

    // Player 1 carries the house left by three and up by two, player 2 the table to x 7..8.
    s.host.click("P1PasteButton");
    s.host.click("P2PasteButton");
    const engine::CellCoord p1Origin = of(1).pasteTool().origin(), p2Origin = of(2).pasteTool().origin();
    drag(1, {p1Origin.x + 2, p1Origin.y + 3, 0}, {p1Origin.x - 1, p1Origin.y + 5, 0});
    drag(2, {p2Origin.x + 1, p2Origin.y + 1, 0}, {8, 3, 0});
    EXPECT_EQ(of(1).pasteTool().origin(), (engine::CellCoord{p1Origin.x - 3, p1Origin.y + 2, 0}));
    EXPECT_EQ(of(2).pasteTool().origin(), (engine::CellCoord{7, 2, 0}));
    // Player 1 turns theirs a quarter clockwise before placing it.
    s.host.click("P1RotateButton");
    s.host.click("P1PlaceButton");
    s.host.click("P2PlaceButton");
    const engine::CellCoord o = of(1).pasteTool().origin();
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 4; ++y) {
            // (x, y) of the house lands on (y, 4 - x) of the turned 4 x 5 area.
            const engine::CellCoord to{o.x + y, o.y + 4 - x, 0};
            EXPECT_EQ(s.at("ground", to.x, to.y), &tiles().SlateFloor);
            EXPECT_EQ(s.at("collider", to.x, to.y), s.at("collider", 2 + x, 1 + y));
        }
    EXPECT_EQ(s.at("collider", 7, 3), &tiles().Table);
    EXPECT_EQ(s.at("ground", 8, 2), &tiles().Sand);

    // Each undo takes back its own player's paste only.
    s.host.click("P1UndoButton");
    EXPECT_NE(s.at("ground", o.x, o.y), &tiles().SlateFloor);
    EXPECT_EQ(s.at("collider", 7, 3), &tiles().Table);
    s.host.click("P2UndoButton");
    EXPECT_FALSE(s.layer("collider").has({7, 3, 0}));
    EXPECT_EQ(s.at("collider", 2, 1), &tiles().GreyWallRuleTile) << "the house the copy came from stays";
}

// Each player's undo puts away their own paste still in hand over what it placed, so the cells
// show what the undo gave back; the other player's paste stays where it is.
TEST_F(SharedTools, AnUndoPutsAwayThatPlayersPasteOnlySoTheirCellsShowTheChange) {
    s.layer("collider").set({0, 3, 0}, &tiles().Chair);
    s.layer("collider").set({4, 2, 0}, &tiles().Table);
    s.host.click("P1SelectButton");
    drag(1, {0, 3, 0}, {0, 3, 0});
    s.host.click("P2SelectButton");
    drag(2, {4, 2, 0}, {4, 2, 0});
    s.host.click("P1CopyButton");
    s.host.click("P2CopyButton");
    s.host.click("P1PasteButton");
    s.host.click("P2PasteButton");
    drag(1, {-3, 1, 0}, {-3, 1, 0});  // beside each area: it comes under the finger
    drag(2, {7, 1, 0}, {7, 1, 0});
    s.host.click("P1PlaceButton");
    s.host.click("P2PlaceButton");
    ASSERT_EQ(s.at("collider", -3, 1), &tiles().Chair);
    ASSERT_EQ(s.at("collider", 7, 1), &tiles().Table);
    // Whether the player's preview draws a tile over the cell (a carried area is drawn shifted).
    auto previewAt = [&](int player, int x, int y) {
        const engine::CellLayer& l = *of(player).shownPreview().layer(static_cast<int>(game::TileLayer::collider));
        return l.has({x - l.drawShift.x, y - l.drawShift.y, 0});
    };
    ASSERT_TRUE(previewAt(1, -3, 1));

    s.host.click("P1UndoButton");
    EXPECT_FALSE(s.layer("collider").has({-3, 1, 0}));
    EXPECT_FALSE(previewAt(1, -3, 1)) << "player 1's paste no longer covers the cell";
    EXPECT_FALSE(of(1).pasteTool().showing());
    EXPECT_EQ(notice(1), "Undone; Paste brings the area back");
    EXPECT_TRUE(of(2).pasteTool().showing()) << "player 2's paste is not player 1's to put away";
    EXPECT_TRUE(previewAt(2, 7, 1));
    EXPECT_EQ(notice(2), "Placed 1 x 1 cells");

    s.host.click("P2UndoButton");
    s.host.click("P2RedoButton");
    EXPECT_EQ(s.at("collider", 7, 1), &tiles().Table);
    EXPECT_FALSE(of(2).pasteTool().showing());
    EXPECT_FALSE(previewAt(2, 7, 1));
    EXPECT_EQ(notice(2), "Undone; Paste brings the area back") << "the redo came with no paste in hand";
}

TEST_F(SharedTools, APlayersLineIsTheirsAndTheOtherPlayerPaintsOnWithTheirBrush) {
    s.host.click("P2PaletteSlot1");  // sand
    s.host.click("P2BrushSizeLine");
    EXPECT_EQ(painter.p2BrushSize, game::brush::line);
    EXPECT_EQ(painter.p1BrushSize, game::brush::oneCell);
    drag(2, {0, 1, 0}, {7, 4, 0});
    const std::set<std::pair<int, int>> line{{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 4}, {7, 4}};
    for (int x = -1; x <= 8; ++x)
        for (int y = 0; y <= 5; ++y)
            EXPECT_EQ(s.at("ground", x, y) == &tiles().Sand, line.count({x, y}) == 1) << x << ", " << y;
    EXPECT_EQ(painter.p2StrokeHistory->undoSteps(), 1);
    EXPECT_EQ(painter.p1StrokeHistory->undoSteps(), 0);
    // Player 1's one-cell brush paints as ever.
    s.host.click("P1PaletteSlot2");  // water
    s.tap(3, s.cell(1, -3, 2));
    EXPECT_EQ(s.at("liquid", -3, 2), &tiles().WaterBase);
}

TEST_F(SharedTools, TheKeysActForThePlayerWhoseHalfTheMouseIsOver) {
    s.layer("collider").set({0, 3, 0}, &tiles().Chair);
    s.host.click("P1SelectButton");
    drag(1, {0, 3, 0}, {1, 3, 0});
    s.host.click("P2SelectButton");
    drag(2, {4, 2, 0}, {4, 2, 0});
    // The mouse over player 1's half: Ctrl+C copies player 1's selection only.
    s.host.mouseMove(s.cell(1, 3, 4));
    s.host.frame();
    s.host.keyDown(engine::Key::Control);
    s.host.frame();
    s.host.key(engine::Key::C);
    s.host.frame(2);
    s.host.keyUp(engine::Key::Control);
    s.host.frame();
    EXPECT_EQ(game::builderClipboard(0).width(), 2);
    EXPECT_EQ(game::builderClipboard(0).at(static_cast<int>(game::TileLayer::collider), 0, 0), &tiles().Chair);
    EXPECT_TRUE(game::builderClipboard(1).empty());
}

TEST_F(SharedTools, AnAltPickOnEachHalfFillsThatPlayersChosenSlotOnly) {
    s.layer("collider").set({1, 2, 0}, &tiles().Table);
    s.layer("collider").set({4, 2, 0}, &tiles().Chair);
    s.host.click("P1PaletteSlot1");  // sand
    s.host.click("P2PaletteSlot2");  // water
    auto slotTile = [&](int player, int n) {
        const std::string name = "P" + std::to_string(player) + "PaletteSlot" + std::to_string(n);
        engine::SceneObject* o = s.scene().find(name);
        const game::TileInfoAsset* in = player == 1 ? o->getComponent<game::P1PaletteTilesUIButton>()->tileInSlot
                                                    : o->getComponent<game::P2PaletteTilesUIButton>()->tileInSlot;
        return in ? in->tile : nullptr;
    };
    const engine::TileAsset* p1Slot2 = slotTile(1, 2);
    const engine::TileAsset* p2Slot1 = slotTile(2, 1);
    // The mouse pressed with Alt held, once over each half.
    auto altPress = [&](engine::Vec2 at) {
        s.host.mouseMove(at);
        s.host.keyDown(engine::Key::Alt);
        s.host.frame();
        s.host.mouseDown(at);
        s.host.frame();
        s.host.mouseUp(at);
        s.host.frame();
        s.host.keyUp(engine::Key::Alt);
        s.host.frame();
    };
    altPress(s.cell(1, 1, 2));
    EXPECT_EQ(slotTile(1, 1), &tiles().Table);
    EXPECT_EQ(slotTile(2, 2), &tiles().WaterBase) << "player 2's chosen slot is not player 1's to fill";
    altPress(s.cell(2, 4, 2));
    EXPECT_EQ(slotTile(2, 2), &tiles().Chair);
    EXPECT_EQ(slotTile(1, 1), &tiles().Table) << "player 2's pick left player 1's slot alone";
    EXPECT_EQ(slotTile(1, 2), p1Slot2);
    EXPECT_EQ(slotTile(2, 1), p2Slot1);
    EXPECT_EQ(notice(1), "Picked " + tiles().Table.name);
    EXPECT_EQ(notice(2), "Picked " + tiles().Chair.name);
    // The picks painted nothing; each player's next stamp paints what they picked.
    EXPECT_EQ(painter.p1StrokeHistory->undoSteps(), 0);
    EXPECT_EQ(painter.p2StrokeHistory->undoSteps(), 0);
    EXPECT_EQ(s.at("collider", 1, 2), &tiles().Table);
    EXPECT_EQ(s.at("collider", 4, 2), &tiles().Chair);
    s.tap(3, s.cell(1, 0, 4));
    s.tap(4, s.cell(2, 5, 4));
    EXPECT_EQ(s.at("collider", 0, 4), &tiles().Table);
    EXPECT_EQ(s.at("collider", 5, 4), &tiles().Chair);
    EXPECT_EQ(painter.p1StrokeHistory->undoSteps(), 1);
    EXPECT_EQ(painter.p2StrokeHistory->undoSteps(), 1);
}

}  // namespace
