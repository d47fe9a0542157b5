// The builder's tools in the single-player level, as a player uses them: pick a tile off the
// map, draw lines and rectangles, select, copy, cut, turn and paste an area, by the tools row
// and by the desktop's keys; each tool's work is one undo step that takes back exactly it.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "SoloTools.h"
#include "engine/physics/Body.h"
#include "engine/tiles/Grid.h"
#include "game/painting/painters/BrushOffsets.h"
#include "game/painting/painters/CreateTilesScript.h"
#include "game/painting/painters/ToolCodes.h"
#include "game/painting/palette/PaletteTilesUIButton.h"
#include "game/world/TileInfoAsset.h"
#include "game/world/TileType.h"

namespace tools_test {
namespace {

using engine::Key;
using game::TileLayer;
using Cells = std::set<std::pair<int, int>>;

// The cells whose tile on layer `l` differs between two snapshots.
Cells changedOn(int l, const Snapshot& before, const Snapshot& after) {
    Cells out;
    auto get = [](const Snapshot& s, std::tuple<int, int, int> k) {
        auto it = s.find(k);
        return it == s.end() ? nullptr : it->second;
    };
    for (const Snapshot* s : {&before, &after})
        for (const auto& [key, tile] : *s)
            if (std::get<0>(key) == l && get(before, key) != get(after, key))
                out.insert({std::get<1>(key), std::get<2>(key)});
    return out;
}

int layersChanged(const Snapshot& before, const Snapshot& after) {
    int n = 0;
    for (int l = 0; l < game::tileLayerCount; ++l) n += !changedOn(l, before, after).empty();
    return n;
}

using SoloToolsTest = SoloTools;

TEST_F(SoloToolsTest, PickTakesTheTopmostTileIntoTheChosenSlotAndTheNextStampPaintsIt) {
    host.click("PaletteSlot5");  // grey wall
    tap(2, 2);
    ASSERT_EQ(at(TileLayer::collider, 2, 2), &tiles().GreyWallRuleTile);
    host.click("PaletteSlot1");  // sand
    host.click("PickTileButton");
    EXPECT_EQ(tools().held(), game::brush::pick);
    tap(2, 2);
    auto& slot = *host.scene().find("PaletteSlot1")->getComponent<game::PaletteTilesUIButton>();
    ASSERT_NE(slot.tileInSlot, nullptr);
    EXPECT_EQ(slot.tileInSlot->tile->Type, game::code(game::TileType::GreyWallRTPlaceholderTile))
        << "a rule tile is picked as the palette tile it came from";
    EXPECT_EQ(host.scene().find("ChosenTileName")->getComponent<engine::ui::Text>()->text, "Grey stone wall");
    EXPECT_EQ(host.scene().findComponent<game::CreateTilesScript>()->brushSize, game::brush::oneCell)
        << "the brush held before the pick is back";
    tap(-3, 5);
    EXPECT_EQ(at(TileLayer::collider, -3, 5), &tiles().GreyWallRuleTile) << "the next stamp paints the picked tile";
    EXPECT_EQ(at(TileLayer::ground, 2, 2), &tiles().Grass) << "the pick itself painted nothing";
}

TEST_F(SoloToolsTest, EachKindOfTileIsPickedAsThePaletteOffersIt) {
    struct Case {
        TileLayer layer;
        const engine::TileAsset* tile;
        game::TileType code;
        int group;
    };
    const Case cases[] = {
        {TileLayer::liquid, &tiles().LavaAniTile, game::TileType::LavaATPlaceholderTile, game::backgroundGroup},
        {TileLayer::liquid, &tiles().WaterBase, game::TileType::WaterBase, game::backgroundGroup},
        {TileLayer::cliffFace, &tiles().CliffFace, game::TileType::CliffFace, game::cliffGroup},
        {TileLayer::collider, &tiles().FireplaceAlmostGoneAniTile, game::TileType::FireplaceAlmostGoneATPlaceholderTile,
         game::colliderGroup},
        {TileLayer::collider, &tiles().leftHingeWoodenDoorOpenTile, game::TileType::LeftHingeWoodenDoorOpen,
         game::colliderGroup},
        {TileLayer::collider, &tiles().crop(4, 2), game::TileType::wheatStage2, game::colliderGroup},
    };
    auto& slot = *host.scene().find("PaletteSlot0")->getComponent<game::PaletteTilesUIButton>();
    int x = -6;
    for (const Case& c : cases) {
        layer(c.layer).set({x, 6, 0}, c.tile);  // over the grass, as a loaded level holds it
        host.click("PickTileButton");
        tap(x, 6);
        ASSERT_NE(slot.tileInSlot, nullptr);
        EXPECT_EQ(slot.tileInSlot->tile->Type, game::code(c.code)) << c.tile->name;
        EXPECT_EQ(slot.whichTilesLayer, c.group) << c.tile->name;
        x += 2;
    }
    // A cell with nothing on it gives nothing, and says so.
    for (int l = 0; l < game::tileLayerCount; ++l) layer(static_cast<TileLayer>(l)).set({0, 8, 0}, nullptr);
    const game::TileInfoAsset* before = slot.tileInSlot;
    host.click("PickTileButton");
    tap(0, 8);
    EXPECT_EQ(slot.tileInSlot, before);
    EXPECT_EQ(notice(), "Nothing to pick here");
}

TEST_F(SoloToolsTest, AltWithAPressPicksWithoutPainting) {
    layer(TileLayer::collider).set({3, 3, 0}, &tiles().Table);
    host.click("PaletteSlot1");  // sand, with the one-cell brush
    const Snapshot before = snapshot();
    keyDown(Key::Alt);
    tap(3, 3);
    keyUp(Key::Alt);
    EXPECT_EQ(snapshot(), before) << "the press picked, it did not paint";
    EXPECT_EQ(history().undoSteps(), 0);
    EXPECT_EQ(host.scene().find("PaletteSlot1")->getComponent<game::PaletteTilesUIButton>()->tileInSlot->tile,
              &tiles().Table);
    tap(4, 3);
    EXPECT_EQ(at(TileLayer::collider, 4, 3), &tiles().Table);
}

TEST_F(SoloToolsTest, ALineWritesExactlyItsBresenhamCellsAsOneStep) {
    host.click("PaletteSlot1");  // sand
    host.click("BrushSizeLine");
    const Snapshot before = snapshot();
    host.mouseDown(cell(0, 0));
    host.frame();
    host.mouseMove(cell(4, 6));
    host.frame();
    host.mouseMove(cell(7, 3));
    host.frame();
    // Previewed while dragging, nothing written yet.
    EXPECT_EQ(snapshot(), before);
    const engine::CellLayer& preview = *tools().shownPreview().layer(static_cast<int>(TileLayer::ground));
    EXPECT_EQ(preview.tileCount(), 8);
    EXPECT_EQ(preview.get({4, 2, 0}), &tiles().Sand);
    EXPECT_FALSE(preview.has({4, 6, 0})) << "the line through (4, 6) is gone from the preview";
    host.mouseUp(cell(7, 3));
    host.frame();
    const Snapshot after = snapshot();
    const Cells bresenham{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 3}};
    EXPECT_EQ(changedOn(static_cast<int>(TileLayer::ground), before, after), bresenham);
    for (const auto& [x, y] : bresenham) EXPECT_EQ(at(TileLayer::ground, x, y), &tiles().Sand);
    EXPECT_EQ(layersChanged(before, after), 1);
    EXPECT_EQ(preview.tileCount(), 0) << "the preview goes with the release";
    EXPECT_EQ(history().undoSteps(), 1);

    host.click("UndoButton");
    EXPECT_EQ(snapshot(), before);
    host.click("RedoButton");
    EXPECT_EQ(snapshot(), after);
}

TEST_F(SoloToolsTest, RectanglesWriteExactlyTheirCellsAndTheirWallsJoin) {
    const struct {
        const char* button;
        Cells cells;
    } cases[] = {
        {"BrushSizeRect", {{-2, 1}, {-1, 1}, {0, 1}, {1, 1}, {-2, 2}, {1, 2}, {-2, 3}, {-1, 3}, {0, 3}, {1, 3}}},
        {"BrushSizeRectFilled",
         {{-2, 1}, {-1, 1}, {0, 1}, {1, 1}, {-2, 2}, {-1, 2}, {0, 2}, {1, 2}, {-2, 3}, {-1, 3}, {0, 3}, {1, 3}}},
    };
    host.click("PaletteSlot5");  // grey wall
    for (const auto& c : cases) {
        host.click(c.button);
        const Snapshot before = snapshot();
        drag({1, 3, 0}, {-2, 1, 0}, {{5, 5, 0}});
        const Snapshot after = snapshot();
        EXPECT_EQ(changedOn(static_cast<int>(TileLayer::collider), before, after), c.cells) << c.button;
        EXPECT_EQ(layersChanged(before, after), 1) << c.button;
        // The corner (1, 3) joins the walls west and south of it, as a wall painted cell by
        // cell would.
        const auto& wall = tiles().GreyWallRuleTile;
        const std::uint8_t mask = wall.neighbourMask(layer(TileLayer::collider), {1, 3, 0});
        EXPECT_TRUE(mask & engine::neighbour::W) << c.button;
        EXPECT_TRUE(mask & engine::neighbour::S) << c.button;
        host.click("UndoButton");
        EXPECT_EQ(snapshot(), before) << c.button;
    }
}

TEST_F(SoloToolsTest, ShapesReachingPastTheWorldLeaveOutTheCellsBeyond) {
    host.scene().find("DrawCamera")->setPosition({97, 0, -10});
    host.click("PaletteSlot1");  // sand
    host.click("BrushSizeRectFilled");
    drag({98, 0, 0}, {103, 2, 0});
    for (int y = 0; y <= 2; ++y) {
        for (int x = 98; x <= 100; ++x) EXPECT_EQ(at(TileLayer::ground, x, y), &tiles().Sand) << x << ", " << y;
        for (int x = 101; x <= 103; ++x) EXPECT_FALSE(layer(TileLayer::ground).has({x, y, 0})) << x << ", " << y;
    }
    host.click("BrushSizeLine");
    host.click("PaletteSlot2");  // water
    drag({99, -2, 0}, {104, -2, 0});
    EXPECT_EQ(at(TileLayer::liquid, 100, -2), &tiles().WaterBase);
    EXPECT_FALSE(layer(TileLayer::liquid).has({101, -2, 0}));
}

// A small house of 5 x 4 cells at x 2..6, y 1..4: a floor, a wall round it with an open door in
// the bottom wall, a fire burning low and a turnip half grown inside.
struct House {
    static constexpr int x0 = 2, y0 = 1, w = 5, h = 4;
    static void build(SoloTools& t, engine::CellLayer& ground, engine::CellLayer& collider) {
        for (int x = x0; x < x0 + w; ++x)
            for (int y = y0; y < y0 + h; ++y) {
                ground.set({x, y, 0}, &tiles().DiagonalWoodFloor);
                const bool rim = x == x0 || x == x0 + w - 1 || y == y0 || y == y0 + h - 1;
                if (rim) collider.set({x, y, 0}, &tiles().GreyWallRuleTile);
            }
        collider.set({4, 1, 0}, &tiles().rightHingeWoodenDoorOpenTile);
        collider.set({3, 3, 0}, &tiles().FireplaceAlmostGoneAniTile);
        collider.set({5, 2, 0}, &tiles().crop(0, 2));
        (void)t;
    }
};

TEST_F(SoloToolsTest, ACopiedHouseTurnedAndPastedLandsTileByTileAndUndoTakesItBack) {
    House::build(*this, layer(TileLayer::ground), layer(TileLayer::collider));
    host.click("SelectButton");
    EXPECT_FALSE(usable("CopyButton"));
    drag({2, 1, 0}, {6, 4, 0}, {{0, 0, 0}});
    EXPECT_TRUE(usable("CopyButton"));
    host.click("CopyButton");
    EXPECT_EQ(notice(), "Copied 5 x 4 cells");
    // What the house holds, to compare with where it lands.
    Snapshot source = snapshot();

    host.click("PasteButton");
    ASSERT_TRUE(tools().pasteTool().showing());
    EXPECT_TRUE(usable("PlaceButton"));
    // Pressed off the area it comes under the finger; a drag carries it up and left.
    drag({-5, 8, 0}, {-4, 9, 0});
    host.click("RotateButton");
    // Turned, 4 x 5, about its middle (-4, 9) kept in place: lower-left corner (-6, 7).
    ASSERT_EQ(tools().pasteTool().origin(), (engine::CellCoord{-6, 7, 0}));
    const Snapshot before = snapshot();
    host.click("PlaceButton");
    EXPECT_EQ(notice(), "Placed 4 x 5 cells");
    for (int l = 0; l < game::tileLayerCount; ++l)
        for (int x = 0; x < House::w; ++x)
            for (int y = 0; y < House::h; ++y) {
                // (x, y) of the house lands on (y, w - 1 - x) of the turned area.
                const engine::CellCoord to{-6 + y, 7 + House::w - 1 - x, 0};
                auto it = source.find({l, House::x0 + x, House::y0 + y});
                const engine::TileAsset* want = it == source.end() ? nullptr : it->second;
                EXPECT_EQ(layer(static_cast<TileLayer>(l)).get(to), want) << l << ": " << x << ", " << y;
            }
    EXPECT_EQ(at(TileLayer::collider, -6, 9), &tiles().rightHingeWoodenDoorOpenTile) << "the door, still open";
    EXPECT_EQ(at(TileLayer::collider, -5, 8), &tiles().crop(0, 2)) << "the turnip, at its stage";
    EXPECT_EQ(history().undoSteps(), 1);

    host.click("UndoButton");
    EXPECT_EQ(snapshot(), before);
    host.click("RedoButton");
    EXPECT_EQ(at(TileLayer::collider, -4, 10), &tiles().FireplaceAlmostGoneAniTile);
}

TEST_F(SoloToolsTest, TheDesktopKeysCopyPasteTurnMirrorAndPlace) {
    House::build(*this, layer(TileLayer::ground), layer(TileLayer::collider));
    ctrl(Key::C);
    EXPECT_EQ(notice(), "Nothing selected to copy: choose Select and drag over the map");
    host.click("SelectButton");
    drag({2, 1, 0}, {6, 4, 0});
    ctrl(Key::C);
    ctrl(Key::V);
    ASSERT_EQ(tools().held(), game::brush::paste);
    drag({0, 0, 0}, {-4, 9, 0});  // off the area: it comes under the finger, middle at (-4, 9)
    host.key(Key::R);
    host.frame();
    host.key(Key::F);
    host.frame();
    host.key(Key::Return);
    host.frame();
    // Turned and mirrored, the left column of the house runs along the top, right to left:
    // its bottom-left corner (the wall at (2, 1)) lands at the top right, (-3, 11).
    EXPECT_EQ(tools().pasteTool().origin(), (engine::CellCoord{-6, 7, 0}));
    EXPECT_EQ(at(TileLayer::collider, -3, 9), &tiles().leftHingeWoodenDoorOpenTile) << "hinged on the other side";
    EXPECT_EQ(at(TileLayer::ground, -3, 11), &tiles().DiagonalWoodFloor);
    EXPECT_EQ(at(TileLayer::collider, -3, 11), &tiles().GreyWallRuleTile);
    EXPECT_EQ(at(TileLayer::collider, -4, 8), &tiles().crop(0, 2));
}

TEST_F(SoloToolsTest, CutClearsTheAreaAsOneStep) {
    House::build(*this, layer(TileLayer::ground), layer(TileLayer::collider));
    const Snapshot before = snapshot();
    host.click("SelectButton");
    drag({3, 2, 0}, {5, 3, 0});
    host.click("CutButton");
    EXPECT_EQ(notice(), "Cut 3 x 2 cells");
    for (int x = 3; x <= 5; ++x)
        for (int y = 2; y <= 3; ++y)
            for (int l = 0; l < game::tileLayerCount; ++l)
                EXPECT_FALSE(layer(static_cast<TileLayer>(l)).has({x, y, 0})) << x << ", " << y;
    EXPECT_EQ(at(TileLayer::collider, 2, 2), &tiles().GreyWallRuleTile) << "beside the selection: untouched";
    EXPECT_EQ(game::builderClipboard(0).at(static_cast<int>(TileLayer::collider), 0, 1),
              &tiles().FireplaceAlmostGoneAniTile);
    host.click("UndoButton");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(SoloToolsTest, ASelectionOfNoCellOfTheWorldCopiesNothingAndSaysSo) {
    host.scene().find("DrawCamera")->setPosition({108, 0, -10});
    host.click("SelectButton");
    drag({102, 0, 0}, {106, 3, 0});
    host.click("CopyButton");
    EXPECT_EQ(notice(), "The selection holds no cell of the world: nothing copied");
    EXPECT_TRUE(game::builderClipboard(0).empty());
    host.click("PasteButton");
    EXPECT_EQ(notice(), "Nothing to paste yet: select an area and copy it first");
    EXPECT_EQ(tools().held(), game::brush::select) << "the tool held before is handed back";
    EXPECT_FALSE(tools().pasteTool().showing());
}

TEST_F(SoloToolsTest, APasteOverTheAvatarMovesItToTheNearestFreeCell) {
    // A 3 x 3 block of wall, copied, put down with its middle on the avatar at (0, 0).
    for (int x = 4; x <= 6; ++x)
        for (int y = 4; y <= 6; ++y) layer(TileLayer::collider).set({x, y, 0}, &tiles().GreyWallRuleTile);
    auto* avatar = host.scene().find("Avatar")->getComponent<engine::Body>();
    ASSERT_EQ(engine::Grid::worldToCell({avatar->position().x, avatar->position().y, 0}), (engine::CellCoord{0, 0, 0}));
    host.click("SelectButton");
    drag({4, 4, 0}, {6, 6, 0});
    host.click("CopyButton");
    host.click("PasteButton");
    drag({-3, -3, 0}, {0, 0, 0});  // off the area: it comes under the finger, its middle on the avatar
    host.click("PlaceButton");
    EXPECT_EQ(notice(), "Placed 3 x 3 cells; the avatar stepped out of the wall");
    host.frame(3);
    const engine::CellCoord now = engine::Grid::worldToCell({avatar->position().x, avatar->position().y, 0});
    EXPECT_EQ(now, (engine::CellCoord{0, -2, 0})) << "the nearest free cell, the first in rows of those as near";
    EXPECT_FALSE(layer(TileLayer::collider).has(now));
}

TEST_F(SoloToolsTest, TheAreaUnderTheFingerIsCarriedWithoutBeingWrittenAgain) {
    House::build(*this, layer(TileLayer::ground), layer(TileLayer::collider));
    host.click("SelectButton");
    drag({2, 1, 0}, {6, 4, 0});
    // The selection's frame: the rim of the box, on the marks' layer.
    const engine::CellLayer& marks = *tools().shownPreview().layer(game::ToolPreview::markLayer);
    EXPECT_EQ(marks.tileCount(), 14);
    EXPECT_TRUE(marks.has({2, 1, 0}));
    EXPECT_FALSE(marks.has({4, 2, 0}));
    host.click("CopyButton");
    host.click("PasteButton");
    EXPECT_EQ(marks.tileCount(), 14) << "now the pasted area's frame";
    const engine::CellLayer& walls = *tools().shownPreview().layer(static_cast<int>(TileLayer::collider));
    const std::uint64_t drawn = walls.version();
    const engine::CellCoord start = walls.drawShift;
    drag({0, 0, 0}, {-3, 5, 0}, {{-1, 2, 0}});
    EXPECT_EQ(walls.version(), drawn) << "carried, not rewritten";
    EXPECT_EQ(walls.drawShift.x - start.x, -3);
    EXPECT_EQ(walls.drawShift.y - start.y, 5);
    host.click("RotateButton");
    EXPECT_NE(walls.version(), drawn) << "turned, it is drawn afresh";
    host.click("BrushSize1");
    EXPECT_EQ(walls.tileCount(), 0) << "another brush puts the area away";
    EXPECT_EQ(marks.tileCount(), 0);
}

// Nothing of the preview is left on the map: what the player sees there is the level itself.
int previewCellsShown(const game::PlayerTools& t) {
    int n = 0;
    for (int l = 0; l < game::ToolPreview::layerCount; ++l) n += t.shownPreview().layer(l)->tileCount();
    return n;
}

// After Place the area stays in hand over the cells it wrote; an undo or a redo puts it away,
// so the player sees the cells go back or come again, and the notice says what happened.
TEST_F(SoloToolsTest, AnUndoOrRedoWithAPasteInHandPutsItAwaySoTheMapShowsTheChange) {
    House::build(*this, layer(TileLayer::ground), layer(TileLayer::collider));
    host.click("SelectButton");
    drag({2, 1, 0}, {6, 4, 0});
    host.click("CopyButton");
    host.click("PasteButton");
    drag({-5, 8, 0}, {-5, 8, 0});  // off the area: it comes under the finger, lower-left (-7, 6)
    ASSERT_EQ(tools().pasteTool().origin(), (engine::CellCoord{-7, 6, 0}));
    const Snapshot before = snapshot();
    host.click("PlaceButton");
    const Snapshot placed = snapshot();
    ASSERT_EQ(notice(), "Placed 5 x 4 cells");
    ASSERT_TRUE(tools().pasteTool().showing()) << "kept in hand for more copies";

    host.click("UndoButton");
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(tools().pasteTool().showing());
    EXPECT_EQ(previewCellsShown(tools()), 0) << "no preview covers the cells the undo gave back";
    EXPECT_EQ(tools().held(), game::brush::select) << "the tool held before the paste";
    EXPECT_EQ(notice(), "Undone; Paste brings the area back");
    EXPECT_FALSE(usable("PlaceButton"));

    // Paste brings the area back from the clipboard; a redo by the keys puts it away again.
    host.click("PasteButton");
    ASSERT_TRUE(tools().pasteTool().showing());
    EXPECT_GT(previewCellsShown(tools()), 0);
    ctrl(Key::Y);
    EXPECT_EQ(snapshot(), placed);
    EXPECT_FALSE(tools().pasteTool().showing());
    EXPECT_EQ(previewCellsShown(tools()), 0);
    EXPECT_EQ(notice(), "Redone; Paste brings the area back");

    // With no paste in hand an undo is as it always was: Ctrl+Z takes the placing back.
    ctrl(Key::Z);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(tools().held(), game::brush::select);
}

// Taken up again after a pick, the paste was the last brush before the pick: putting it away
// hands back the one-cell brush rather than the paste itself, which would leave it shown.
TEST_F(SoloToolsTest, APasteTakenUpAgainAfterAPickIsPutAwayByAnUndoToo) {
    House::build(*this, layer(TileLayer::ground), layer(TileLayer::collider));
    host.click("SelectButton");
    drag({2, 1, 0}, {6, 4, 0});
    host.click("CopyButton");
    host.click("PasteButton");
    host.click("PickTileButton");
    tap(3, 2);
    ASSERT_EQ(tools().held(), game::brush::paste) << "the pick hands back the paste";
    host.click("PlaceButton");
    host.click("UndoButton");
    EXPECT_FALSE(tools().pasteTool().showing());
    EXPECT_EQ(previewCellsShown(tools()), 0);
    EXPECT_EQ(tools().held(), game::brush::oneCell);
}

TEST_F(SoloToolsTest, TheClipboardGoesWithThePlayerToAnotherLevelAndToPlayerOne) {
    House::build(*this, layer(TileLayer::ground), layer(TileLayer::collider));
    host.click("SelectButton");
    drag({2, 1, 0}, {6, 4, 0});
    host.click("CopyButton");
    // Slot 1's level: the house is pasted there as it was copied.
    host.load(3);
    host.wait(1.5);
    host.click("DrawModeToggle");
    host.click("PasteButton");
    ASSERT_TRUE(tools().pasteTool().showing());
    const engine::CellCoord o = tools().pasteTool().origin();
    host.click("PlaceButton");
    EXPECT_EQ(at(TileLayer::collider, o.x + 2, o.y), &tiles().rightHingeWoodenDoorOpenTile);
    EXPECT_EQ(at(TileLayer::collider, o.x + 1, o.y + 2), &tiles().FireplaceAlmostGoneAniTile);
    // The same slot's shared screen: player 1 has it, player 2 has a clipboard of their own.
    host.load(4);
    host.wait(1.5);
    host.click("P1DrawModeToggle");
    host.click("P2DrawModeToggle");
    host.click("P1PasteButton");
    host.click("P2PasteButton");
    std::vector<game::PlayerTools*> players = host.scene().findComponents<game::PlayerTools>();
    ASSERT_EQ(players.size(), 2u);
    EXPECT_TRUE(players[0]->pasteTool().showing());
    EXPECT_FALSE(players[1]->pasteTool().showing()) << "player 2 has copied nothing";
}

}  // namespace
}  // namespace tools_test
