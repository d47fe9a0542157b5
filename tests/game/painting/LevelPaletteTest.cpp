// The palette of the single-player level, played like a player: open draw mode, pick slots and
// brushes, drag pictures from the more-tiles panel onto slots, paint.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "art/TileArt.h"
#include "engine/scene/Scene.h"
#include "engine/tiles/CellLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/painting/painters/CreateTilesScript.h"
#include "game/painting/palette/BrushSizeUIButton.h"
#include "game/painting/palette/CycleThroughTilePanelsScript.h"
#include "game/painting/palette/MoreTilesTileImageTileContainerScript.h"
#include "game/painting/palette/PaletteTilesUIButton.h"
#include "game/world/TileAssets.h"
#include "game/world/TileInfoAsset.h"
#include "support/TestHost.h"

namespace {

using game::TileType;

// Plays the loaded level through its own interface: objects are found by name, clicked, tapped or
// dragged over, and the effect is read from the slots, the painter and the tile layers. A slot or
// brush button passes its choice to the painter, which uses it for the next stroke on the map.
// Pictures from the more-tiles panel change what a slot holds, and the drop also chooses that
// slot. Draw mode has to be open before a test paints.
struct LevelPalette : ::testing::Test {
    testing_support::TestHost host;
    const game::TileAssets& tiles = game::tileAssets();

    // The wait for the black panel is limited to 600 frames, so a panel that never lifts fails the
    // test instead of hanging it. A failed ASSERT here also keeps the test body from running.
    void SetUp() override {
        host.load(1);
        // The level opens behind a black panel; the player starts once it has lifted.
        host.wait(0.5);
        for (int i = 0; i < 600 && blackPanelShown(); ++i) host.frame();
        ASSERT_FALSE(blackPanelShown());
    }
    // A scene without the panel counts as not covered, and so does a panel whose parent is hidden.
    bool blackPanelShown() {
        engine::SceneObject* black = host.scene().find("BlackPanel");
        return black && black->activeInHierarchy();
    }
    engine::Scene& scene() { return host.scene(); }
    game::CreateTilesScript& painter() { return *scene().findComponent<game::CreateTilesScript>(); }
    engine::CellLayer& layer(const char* name) { return *scene().find(name)->getComponent<engine::CellLayer>(); }
    // i runs from 0 to 11, matching the numbers in the names of the twelve slots.
    game::PaletteTilesUIButton& slot(int i) {
        return *scene().find("PaletteSlot" + std::to_string(i))->getComponent<game::PaletteTilesUIButton>();
    }
    engine::ui::Button& buttonOf(const std::string& name) {
        return *scene().find(name)->getComponent<engine::ui::Button>();
    }
    // GoogleTest allows fatal assertions only in functions that return void, so this records a
    // failure and goes on with a zero point. The object must be on screen, so open its panel
    // first.
    engine::Vec2 centreOf(const std::string& name) {
        auto r = host.screenRectOf(name);
        EXPECT_TRUE(r.has_value()) << name << " is not on screen";
        return r ? r->center() : engine::Vec2{};
    }
    engine::Vec2 cell(int x, int y) { return host.cellToScreen("DrawCamera", x, y); }
    // The frame between press and release lets the two be seen separately.
    void tapAt(engine::Vec2 p) {
        host.mouseDown(p);
        host.frame();
        host.mouseUp(p);
        host.frame();
    }
    // A finger drag in small steps, as the input module needs to see a drag begin.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 8) {
        host.mouseDown(from);
        host.frame();
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps this from being an integer division, which would give 0 until the
            // last step. With 8 steps t goes 0.125, 0.25 and so on up to 1, so the last move
            // already lies on the point of release.
            const float t = static_cast<float>(i) / steps;
            host.mouseMove(from + (to - from) * t);
            host.frame();
        }
        host.mouseUp(to);
        host.frame();
    }
    // This is a toggle: a second call closes draw mode again.
    void openDrawMode() { host.click("DrawModeToggle"); }
};

TEST_F(LevelPalette, StartsHiddenWithGrassAndTheOneCellBrushChosen) {
    EXPECT_FALSE(scene().find("Palette")->activeSelf());
    EXPECT_FALSE(scene().find("MoreTilesPanel")->activeSelf());
    openDrawMode();
    EXPECT_TRUE(scene().find("Palette")->activeInHierarchy());
    EXPECT_EQ(painter().chosenTile, &tiles.Grass);
    EXPECT_EQ(painter().tilesLayer, 1);
    EXPECT_EQ(painter().brushSize, 1);
    // The chosen button is the one that cannot be pressed; the tests below read the choice from
    // this state.
    EXPECT_FALSE(buttonOf("PaletteSlot0").interactable());
    EXPECT_FALSE(buttonOf("BrushSize1").interactable());
    EXPECT_TRUE(buttonOf("BrushSize2").interactable());
}

TEST_F(LevelPalette, TheTwelveSlotsHoldTheirTilesAndShowTheirPictures) {
    struct Slot {
        int code;  // -1: the eraser
        int group;
    };
    const Slot slots[12] = {{11, 1}, {10, 1},  {13, 1},  {74, 1},  {8, 1},  {0, 2},
                            {51, 2}, {130, 2}, {120, 2}, {281, 2}, {15, 3}, {-1, 2}};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE("PaletteSlot" + std::to_string(i));
        game::PaletteTilesUIButton& s = slot(i);
        ASSERT_NE(s.tileInSlot, nullptr);
        EXPECT_EQ(s.whichTilesLayer, slots[i].group);
        if (slots[i].code < 0) {
            // An eraser slot does have an entry in tileInSlot, but that entry leads to no tile.
            // Its picture therefore depends on the group and not on a tile code.
            EXPECT_EQ(s.whichTile, nullptr);
            EXPECT_EQ(s.UITileImage->sprite, art::uiEraserIcon(slots[i].group));
            EXPECT_NE(art::uiEraserIcon(1), art::uiEraserIcon(2)) << "the two erasers look apart";
        } else {
            EXPECT_EQ(s.whichTile, tiles.levelTile(slots[i].code));
            EXPECT_EQ(s.UITileImage->sprite, art::paletteSprite(slots[i].code));
        }
        EXPECT_NE(s.UITileImage->sprite, engine::noSprite);
    }
}

TEST_F(LevelPalette, TappingSlotsMovesTheChoiceAndTheMark) {
    openDrawMode();
    host.click("PaletteSlot5");
    EXPECT_FALSE(buttonOf("PaletteSlot5").interactable());
    EXPECT_TRUE(buttonOf("PaletteSlot0").interactable());
    EXPECT_EQ(painter().chosenTile, &tiles.GreyWallPlaceholderTile);
    EXPECT_EQ(painter().tilesLayer, 2);
    host.click("PaletteSlot2");
    EXPECT_TRUE(buttonOf("PaletteSlot5").interactable());
    EXPECT_FALSE(buttonOf("PaletteSlot2").interactable());
    EXPECT_EQ(painter().chosenTile, &tiles.WaterBase);
    EXPECT_EQ(painter().tilesLayer, 1);
    host.click("PaletteSlot11");
    // The group still counts when the tile is null, because it tells the eraser which layers to
    // clear.
    EXPECT_EQ(painter().chosenTile, nullptr) << "the eraser slot";
    EXPECT_EQ(painter().tilesLayer, 2);
}

TEST_F(LevelPalette, ThePaletteNamesTheChosenTileAndAHeldPictureShowsItsName) {
    openDrawMode();
    host.frame();
    auto name = [&](const char* label) { return scene().find(label)->getComponent<engine::ui::Text>()->text; };
    EXPECT_EQ(name("ChosenTileName"), "Grass");
    const std::pair<const char*, const char*> slots[] = {{"PaletteSlot7", "Wooden door"},
                                                         {"PaletteSlot6", "Fence"},
                                                         {"PaletteSlot9", "Turnip, seeds"},
                                                         {"PaletteSlot11", "Eraser: walls, things and cliffs"}};
    for (auto [slotName, shown] : slots) {
        host.click(slotName);
        EXPECT_EQ(name("ChosenTileName"), shown) << slotName;
    }

    host.click("MoreTilesPanelToggle");
    engine::SceneObject* tag = scene().find("MoreTilesTileName");
    EXPECT_FALSE(tag->activeSelf());
    const engine::Vec2 dirt = centreOf("MoreTilesDirtFloor");
    host.mouseDown(dirt);
    host.frame();
    // The name shows on the press alone, before the picture has moved, and goes away with the
    // release.
    EXPECT_TRUE(tag->activeInHierarchy());
    EXPECT_EQ(name("MoreTilesTileNameText"), "Dirt");
    host.mouseUp(dirt);
    host.frame();
    EXPECT_FALSE(tag->activeSelf());
    // A picture dropped on a slot names the slot's new tile.
    drag(centreOf("MoreTilesLavaATPlaceholderTile"), centreOf("PaletteSlot3"));
    EXPECT_FALSE(tag->activeSelf());
    // The label still named the eraser of slot 11 before the drag, so this also shows that the
    // drop chose slot 3.
    EXPECT_EQ(name("ChosenTileName"), "Lava");
}

TEST_F(LevelPalette, BrushButtonsSetTheBrushAndTheDefaultComesBackWithDrawMode) {
    openDrawMode();
    host.click("BrushSize3");
    EXPECT_EQ(painter().brushSize, 3);
    EXPECT_FALSE(buttonOf("BrushSize3").interactable());
    EXPECT_TRUE(buttonOf("BrushSize1").interactable());
    // Sand replaces the grass chosen at the start, so that the last check can tell a kept choice
    // from a restored default.
    host.click("PaletteSlot1");
    openDrawMode();  // closes it
    openDrawMode();
    EXPECT_EQ(painter().brushSize, 1);
    EXPECT_FALSE(buttonOf("BrushSize1").interactable());
    EXPECT_EQ(painter().chosenTile, &tiles.Sand) << "the tile choice survives";
}

TEST_F(LevelPalette, APressOnThePaletteNeverPaintsButADragOffItDoes) {
    openDrawMode();
    host.click("PaletteSlot5");  // grey walls
    auto& collider = layer("collider");
    auto& ground = layer("ground");
    // One number stands for both layers: a wall would be written to the collider layer and a floor
    // to the ground.
    const auto before = collider.version() + ground.version();
    tapAt(centreOf("PaletteSlot6"));                    // fence posts
    tapAt(centreOf("BrushSize2"));                      // five-point brush
    tapAt(centreOf("Palette") + engine::Vec2{0, 118});  // the strip between the slots and the brushes
    EXPECT_EQ(collider.version() + ground.version(), before);
    EXPECT_EQ(collider.tileCount(), 0);
    EXPECT_EQ(painter().chosenTile, &tiles.FencepostPlaceholderTile);
    EXPECT_EQ(painter().brushSize, 2);

    // A stroke that starts on a slot paints once the finger is over the map, and the slot it
    // started on is not chosen by it.
    drag(centreOf("PaletteSlot0"), cell(1, 2), 6);
    // The five-point brush is still set, so a stamp centred on (1, 2) also covers (1, 3). Slot 0
    // holds grass; had the drag chosen it, the fence posts would not be here and the painter's
    // tile would have changed.
    EXPECT_EQ(collider.get({1, 2, 0}), &tiles.FencepostsRuleTile);
    EXPECT_EQ(collider.get({1, 3, 0}), &tiles.FencepostsRuleTile);
    EXPECT_EQ(painter().chosenTile, &tiles.FencepostPlaceholderTile);
}

TEST_F(LevelPalette, AFingerPaintsLikeTheMouseAndNotThroughThePalette) {
    using K = engine::RawEvent::Kind;
    openDrawMode();
    host.click("PaletteSlot1");  // sand
    auto& ground = layer("ground");
    host.touch(0, K::TouchDown, centreOf("PaletteSlot4"));
    host.frame();
    host.touch(0, K::TouchUp, centreOf("PaletteSlot4"));
    host.frame();
    EXPECT_EQ(painter().chosenTile, &tiles.DiagonalWoodFloor) << "the tap chose the slot";
    host.click("PaletteSlot1");

    const auto before = ground.version();
    host.touch(0, K::TouchDown, cell(-2, 1));
    host.frame();
    // Checked before the finger is lifted, so the paint comes from the press and not from the
    // release.
    EXPECT_EQ(ground.get({-2, 1, 0}), &tiles.Sand);
    const auto pressed = ground.version();
    EXPECT_GT(pressed, before) << "the press paints";
    host.frame(9);
    EXPECT_EQ(ground.version(), pressed) << "nothing more while the finger rests";
    host.touch(0, K::TouchMove, cell(-1, 1));
    host.frame();
    host.touch(0, K::TouchUp, cell(-1, 1));
    host.frame();
    EXPECT_EQ(ground.get({-1, 1, 0}), &tiles.Sand);
}

TEST_F(LevelPalette, ADroppedLavaPictureIsPaintedAsAnimatedLava) {
    openDrawMode();
    host.click("MoreTilesPanelToggle");
    ASSERT_TRUE(scene().find("MoreTilesPanel")->activeInHierarchy());
    const std::string picture = "MoreTilesLavaATPlaceholderTile";
    auto& rect = *scene().find(picture)->getComponent<engine::ui::RectLayout>();
    // Taken before the drag, which moves the picture itself; it has to return to this place
    // afterwards.
    const engine::Vec2 home = rect.anchoredPosition;

    drag(centreOf(picture), centreOf("PaletteSlot5"));
    game::PaletteTilesUIButton& s = slot(5);
    EXPECT_EQ(s.tileInSlot->tile, &tiles.lavaPlaceholderTile);
    EXPECT_EQ(s.whichTile, &tiles.lavaPlaceholderTile);
    // Slot 5 held a grey wall of group 2, so the drop has to replace the group along with the
    // tile. With the old group, the lava would be painted by the collider rules.
    EXPECT_EQ(s.whichTilesLayer, 1);
    EXPECT_EQ(s.UITileImage->sprite, art::tileSprite(74));
    EXPECT_FALSE(buttonOf("PaletteSlot5").interactable()) << "the slot is selected at once";
    EXPECT_EQ(painter().chosenTile, &tiles.lavaPlaceholderTile);
    EXPECT_EQ(painter().tilesLayer, 1);
    EXPECT_EQ(host.log().count("On drop"), 1);
    EXPECT_GE(host.log().count("On pointer down"), 1);
    // The picture is back home, whole and catching touches again.
    EXPECT_EQ(rect.anchoredPosition, home);
    auto& group = *scene().find(picture)->getComponent<engine::ui::PanelGroup>();
    EXPECT_EQ(group.alpha, 1);
    EXPECT_TRUE(group.blocksRaycasts);

    // The panel covers the map, so it is closed before the tap. The slot holds the placeholder,
    // and the painter turns it into the animated tile when it paints.
    host.click("MoreTilesPanelToggle");
    tapAt(cell(2, 3));
    EXPECT_EQ(layer("liquid").get({2, 3, 0}), &tiles.LavaAniTile);
    EXPECT_FALSE(layer("ground").has({2, 3, 0}));
}

TEST_F(LevelPalette, ADropOntoTheChosenSlotReplacesItsTile) {
    openDrawMode();
    host.click("MoreTilesPanelToggle");
    drag(centreOf("MoreTilesSand"), centreOf("PaletteSlot0"));
    EXPECT_EQ(slot(0).whichTile, &tiles.Sand);
    EXPECT_FALSE(buttonOf("PaletteSlot0").interactable());
    // Slot 0 was chosen already, so the painter must be told of the new tile although the choice
    // of slot does not change.
    EXPECT_EQ(painter().chosenTile, &tiles.Sand);
    // The same picture may go to several slots; the panel keeps it.
    drag(centreOf("MoreTilesSand"), centreOf("PaletteSlot1"));
    EXPECT_EQ(slot(1).whichTile, &tiles.Sand);
    // The second drop moves the choice to slot 1, which makes slot 0 available again.
    EXPECT_TRUE(buttonOf("PaletteSlot0").interactable());
    EXPECT_TRUE(scene().find("MoreTilesSand")->activeInHierarchy());
}

TEST_F(LevelPalette, ADragLetGoOverThePanelChangesNoSlot) {
    openDrawMode();
    host.click("MoreTilesPanelToggle");
    const std::string picture = "MoreTilesWaterBase";
    auto& rect = *scene().find(picture)->getComponent<engine::ui::RectLayout>();
    const engine::Vec2 home = rect.anchoredPosition;
    std::vector<const game::TileInfoAsset*> before;
    for (int i = 0; i < 12; ++i) before.push_back(slot(i).tileInSlot);

    // The release point lies on the panel and not on a slot, so the drag ends without a drop
    // target.
    drag(centreOf(picture), centreOf("MoreTilesPageNumber0"));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(slot(i).tileInSlot, before[i]);
    EXPECT_EQ(rect.anchoredPosition, home);
    EXPECT_EQ(scene().find(picture)->getComponent<engine::ui::PanelGroup>()->alpha, 1);
    EXPECT_EQ(painter().chosenTile, &tiles.Grass);
}

TEST_F(LevelPalette, PagesTurnWithinTheirList) {
    host.click("MoreTilesPanelToggle");
    auto& pager = *scene().find("MoreTilesPanel")->getComponent<game::CycleThroughTilePanelsScript>();
    const int pages = static_cast<int>(pager.tilesetPanels.size());
    // With a single page the first would also be the last, and the next button could not be
    // available at the start.
    ASSERT_GE(pages, 2);
    // Gives the number of the visible page, or -1 when none or more than one is visible, so
    // comparing it with a page number also proves that the others are hidden.
    auto shown = [&] {
        int count = 0, which = -1;
        for (int i = 0; i < pages; ++i)
            if (pager.tilesetPanels[i]->activeSelf()) ++count, which = i;
        return count == 1 ? which : -1;
    };
    EXPECT_EQ(shown(), 0);
    // Where there is no page to go to, the button looks unavailable.
    EXPECT_FALSE(buttonOf("PreviousOption").interactable());
    EXPECT_TRUE(buttonOf("NextOption").interactable());
    host.click("PreviousOption");
    EXPECT_EQ(pager.currentOption, 0);
    EXPECT_EQ(shown(), 0);
    // Clicks pages + 1 times where pages - 1 would do. With 4 pages that is 5 clicks for 3 steps,
    // and the two left over must not go past the end.
    for (int i = 1; i < pages + 2; ++i) host.click("NextOption");
    EXPECT_EQ(pager.currentOption, pages - 1);
    EXPECT_EQ(shown(), pages - 1);
    EXPECT_TRUE(buttonOf("PreviousOption").interactable());
    EXPECT_FALSE(buttonOf("NextOption").interactable());
    host.click("PreviousOption");
    EXPECT_EQ(shown(), pages - 2);
    EXPECT_TRUE(buttonOf("NextOption").interactable());
    // The panel hides the map completely, gaps between the pictures included.
    EXPECT_EQ(scene().find("MoreTilesPanel")->getComponent<engine::ui::Image>()->color.a, 1);
}

TEST_F(LevelPalette, ThePagesOfferEveryPaintableTileInItsGroup) {
    // Built from the table that loads levels, so a tile type that gains a load entry must also
    // appear in the panel. Types without an entry are skipped.
    std::set<std::pair<int, int>> expected;  // (code, group); code -1 for an eraser
    for (int i = 0; i < game::tileTypeCount; ++i) {
        const int code = game::code(game::allTileTypes()[i]);
        const game::LoadEntry* entry = tiles.loadEntry(code);
        if (!entry) continue;
        // The collider layer is group 2, the two cliff layers are group 3 and the remaining layers
        // are group 1.
        const int group = entry->layer == game::TileLayer::collider ? 2
                          : entry->layer == game::TileLayer::cliffFace || entry->layer == game::TileLayer::cliffEdge
                              ? 3
                              : 1;
        expected.insert({code, group});
    }
    for (int g = 1; g <= 3; ++g) expected.insert({-1, g});

    std::set<std::pair<int, int>> offered;
    int entries = 0;
    // The panel is not opened in this test, so the search has to find entries on hidden pages too.
    for (auto* e : scene().findComponents<game::MoreTilesTileImageTileContainerScript>()) {
        ++entries;
        ASSERT_NE(e->tileInSlot, nullptr);
        const game::TileInfoAsset& choice = *e->tileInSlot;
        if (choice.tile) {
            // Compares addresses: the picture must lead to the catalogue's own tile and not to
            // another object with the same code.
            EXPECT_EQ(choice.tile, tiles.levelTile(choice.tile->Type)) << choice.name;
            EXPECT_EQ(e->DecoImageOfTile->sprite, art::paletteSprite(choice.tile->Type)) << choice.name;
        }
        EXPECT_EQ(e->InteractableImageOfTile->sprite, choice.tileSprite);
        EXPECT_NE(choice.tileSprite, engine::noSprite) << choice.name;
        offered.insert({choice.tile ? choice.tile->Type : -1, choice.tileLayerNumber});
    }
    EXPECT_EQ(offered, expected);
    // The set hides repeats. A tile offered twice in the same group would leave the sets equal but
    // make entries one larger.
    EXPECT_EQ(entries, static_cast<int>(expected.size())) << "each choice is offered once";
    // Three fixed examples, one per group, check the expected set itself, which would otherwise
    // rest on the loop above.
    EXPECT_TRUE(expected.count({code(TileType::LavaATPlaceholderTile), 1}));
    EXPECT_TRUE(expected.count({code(TileType::CliffCorner3), 3}));
    EXPECT_TRUE(expected.count({code(TileType::FencepostsRTPlaceholderTile), 2}));
}

}  // namespace
