// The palette's parts on a small screen of their own: the focus keeper with slots, brushes and
// more-tiles buttons, drops that carry no tile, the palette as an array, the helpers for
// dragging items and world objects, and the focus-holding buttons.
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectLayout.h"
#include "game/painting/painters/CreateTilesScript.h"
#include "game/painting/palette/BrushSizeUIButton.h"
#include "game/painting/palette/CycleThroughTilePanelsScript.h"
#include "game/painting/palette/GetPaletteSlotTileArray.h"
#include "game/painting/palette/MoreTilesTileImageTileContainerScript.h"
#include "game/painting/palette/MoreTilesUIButton.h"
#include "game/painting/palette/PaletteTilesUIButton.h"
#include "game/painting/palette/UIDragDropV2Script.h"
#include "game/painting/palette/WhichTileSlotToPickScript.h"
#include "game/unplaced/Draggable.h"
#include "game/unplaced/ItemDragHandler.h"
#include "game/unplaced/ItemDropHandler.h"
#include "game/unplaced/ItemSlotDropIntoInventory.h"
#include "game/unplaced/PasteFileUIButton.h"
#include "game/unplaced/StoreItemSlotButton.h"
#include "game/unplaced/dragController.h"
#include "game/world/TileAssets.h"
#include "game/world/TileInfoAsset.h"
#include "scenes/common/UiFactory.h"
#include "support/TestHost.h"

namespace ui = scenes::ui;

namespace {

// Three fixtures each register a small scene and drive it with the mouse or with direct calls. In
// PaletteParts a click passes the button's component to the focus keeper, which releases the
// previous choice of that kind and selects the new one; slots and brushes then write their tile,
// layer or size into the painter, whose fields the tests read. Inventory covers dragged items and
// the handlers they are dropped on, and WorldDrag moves physics bodies by a pointer seen through a
// camera. The component pointers are filled while the scene is built, so they can be used only
// once SetUp has loaded it.
struct PaletteParts : ::testing::Test {
    static constexpr int sceneIndex = 92;
    testing_support::TestHost host;
    const game::TileAssets& tiles = game::tileAssets();
    // The third value is the tile group. Water's 1 is what the plain slot reports as its
    // whichTilesLayer after start.
    game::TileInfoAsset wall{"Grey wall", &tiles.GreyWallPlaceholderTile, 2, 0};
    game::TileInfoAsset water{"Water", &tiles.WaterBase, 1, 0};

    game::CreateTilesScript* painter = nullptr;
    game::WhichTileSlotToPickScript* focus = nullptr;
    game::PaletteTilesUIButton* slotA = nullptr;
    game::PaletteTilesUIButton* slotB = nullptr;
    game::InventoryUIButton* plainSlot = nullptr;
    game::BrushSizeUIButton* brush1 = nullptr;
    game::BrushSizeUIButton* brush3 = nullptr;
    game::MoreTilesUIButton* moreA = nullptr;
    game::MoreTilesUIButton* moreB = nullptr;
    game::UIDragDropV2Script* emptyPicture = nullptr;

    void SetUp() override {
        // Set before the scene loads, so the components find these numbers when they start. Two
        // different numbers show which choice a slot's picture came from.
        wall.tileSprite = 101;
        water.tileSprite = 102;
        host.registerScene(sceneIndex, [this](engine::Scene& s) {
            engine::SceneObject& root = ui::makeCanvasRoot(s);
            painter = &s.createObject("Painter").addComponent<game::CreateTilesScript>();  // not wired: a field sink
            focus = &s.createObject("Focus").addComponent<game::WhichTileSlotToPickScript>();
            slotA = &slot(root, "SlotA", {40, 40, 200, 200}, &wall);
            slotA->whichTilesLayer = 2;
            slotB = &slot(root, "SlotB", {300, 40, 200, 200}, &water);
            slotB->whichTilesLayer = 7;  // a scene value the slot keeps until a drop
            auto& plainButton = ui::button(root, "PlainSlot", {560, 40, 200, 200}, "", 5);
            // Built by hand instead of through slot(), with no click callback, so this slot never
            // asks for the focus.
            plainSlot = &plainButton.object().addComponent<game::InventoryUIButton>();
            plainSlot->UIButton = &plainButton;
            plainSlot->tileInSlot = &water;
            brush1 = &brush(root, "Brush1", {40, 300, 200, 120}, 1);
            brush3 = &brush(root, "Brush3", {300, 300, 200, 120}, 3);
            moreA = &more(root, "MoreA", {40, 500, 200, 200}, &wall);
            moreB = &more(root, "MoreB", {300, 500, 200, 200}, &water);
            // A picture in the more-tiles style whose entry holds no tile choice.
            engine::SceneObject& entry = ui::group(root, "EmptyEntry", {40, 1000, 200, 200});
            auto& container = entry.addComponent<game::MoreTilesTileImageTileContainerScript>();
            auto& deco = ui::image(entry, "EmptyDeco", ui::fill, 7);
            auto& picture = ui::image(entry, "EmptyPicture", ui::fill, 7);
            // The drag test reads this group's alpha after the release and expects it to be 1.
            picture.object().addComponent<engine::ui::PanelGroup>();
            emptyPicture = &picture.object().addComponent<game::UIDragDropV2Script>();
            emptyPicture->forShowMoreTilesImage = &deco.object();
            emptyPicture->canvas = root.getComponent<engine::ui::Canvas>();
            container.DecoImageOfTile = &deco;
            container.InteractableImageOfTile = &picture;
        });
        host.load(sceneIndex);
        host.frame();
    }
    // Builds a palette slot wired to both the painter and the focus keeper. The click callback
    // captures s by reference, which refers to the component on the scene object and not to a
    // local, so it still holds after this method returns.
    game::PaletteTilesUIButton& slot(engine::SceneObject& root, const char* name, engine::Rect r,
                                     const game::TileInfoAsset* choice) {
        engine::ui::Button& b = ui::button(root, name, r, "", 1);
        auto& s = b.object().addComponent<game::PaletteTilesUIButton>();
        s.UIButton = &b;
        s.UITileImage = b.object().findChild("Icon")->getComponent<engine::ui::Image>();
        s.tileInSlot = choice;
        s.createTilesScript = painter;
        s.chooseThisTileScript = focus;
        b.onClick.push_back([this, &s] { focus->SetFocus(&s); });
        return s;
    }
    // The size is used twice: as the button's label and as the number written to the painter on
    // selection. Its callback goes through SetBrushSizesFocus, so choosing a brush leaves the
    // selected slot as it is.
    game::BrushSizeUIButton& brush(engine::SceneObject& root, const char* name, engine::Rect r, int size) {
        engine::ui::Button& b = ui::button(root, name, r, std::to_string(size));
        auto& br = b.object().addComponent<game::BrushSizeUIButton>();
        br.UIButton = &b;
        br.brushSizeNumber = size;
        br.createTilesScript = painter;
        b.onClick.push_back([this, &br] { focus->SetBrushSizesFocus(&br); });
        return br;
    }
    // Unlike slot(), this hands over no painter. Its callback uses SetMoreTilesFocus, which keeps
    // a selection apart from those of slots and brushes.
    game::MoreTilesUIButton& more(engine::SceneObject& root, const char* name, engine::Rect r,
                                  const game::TileInfoAsset* choice) {
        engine::ui::Button& b = ui::button(root, name, r, "", 1);
        auto& m = b.object().addComponent<game::MoreTilesUIButton>();
        m.UIButton = &b;
        m.UITileImage = b.object().findChild("Icon")->getComponent<engine::ui::Image>();
        m.tileInSlot = choice;
        b.onClick.push_back([this, &m] { focus->SetMoreTilesFocus(&m); });
        return m;
    }
    engine::ui::EventSystem& events() { return host.scene().service<engine::ui::EventSystem>(); }
    // Moves in equal steps with a frame after each, so the drag is seen as a series of moves and
    // not as one jump. With 6 steps over 300 pixels the pointer advances 50 at a time and the last
    // step lands exactly on the target. The cast matters: as integers, 1 / 6 would be 0 and the
    // pointer would stay at the start until the last step.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 6) {
        host.mouseDown(from);
        host.frame();
        for (int i = 1; i <= steps; ++i) {
            host.mouseMove(from + (to - from) * (static_cast<float>(i) / steps));
            host.frame();
        }
        host.mouseUp(to);
        host.frame();
    }
    // The result is dereferenced without a check, so the name must belong to an object that has a
    // screen rectangle.
    engine::Vec2 centreOf(const char* name) { return host.screenRectOf(name)->center(); }
};

TEST_F(PaletteParts, SlotsStartWithTheirTileChoice) {
    EXPECT_EQ(slotA->whichTile, &tiles.GreyWallPlaceholderTile);
    // 101 is the tileSprite of the slot's choice. The more-tiles button moreA holds the same
    // choice but shows the sprite of the tile itself, so the two kinds of button read their
    // picture from different places.
    EXPECT_EQ(slotA->UITileImage->sprite, 101);
    EXPECT_EQ(slotB->whichTilesLayer, 7) << "a palette slot keeps the scene's group until a drop";
    EXPECT_EQ(plainSlot->whichTilesLayer, 1) << "a plain slot takes the group of its tile choice";
    EXPECT_EQ(moreA->UITileImage->sprite, tiles.GreyWallPlaceholderTile.sprite) << "the tile's own picture";
    EXPECT_FALSE(slotA->isThisOneSelected);
    EXPECT_EQ(focus->selectedButton, nullptr);
}

TEST_F(PaletteParts, TappingSlotsMovesTheSelectionAndTellsThePainter) {
    host.click("SlotA");
    EXPECT_TRUE(slotA->isThisOneSelected);
    // A selected slot's button stops being interactable and gets it back when another slot takes
    // the focus. That is why the refocusing step further down calls SetFocus directly instead of
    // clicking.
    EXPECT_FALSE(slotA->UIButton->interactable());
    EXPECT_EQ(painter->chosenTile, &tiles.GreyWallPlaceholderTile);
    EXPECT_EQ(painter->tilesLayer, 2);
    host.click("SlotB");
    EXPECT_FALSE(slotA->isThisOneSelected);
    EXPECT_TRUE(slotA->UIButton->interactable());
    EXPECT_FALSE(slotB->UIButton->interactable());
    EXPECT_EQ(painter->chosenTile, &tiles.WaterBase);
    // The painter receives the slot's own whichTilesLayer, 7, and not the group 1 of its water
    // choice.
    EXPECT_EQ(painter->tilesLayer, 7);
    host.click("SlotA");
    EXPECT_TRUE(slotB->UIButton->interactable());
    EXPECT_EQ(painter->chosenTile, &tiles.GreyWallPlaceholderTile);

    // Focusing the focused slot again deselects and reselects it, writing the painter afresh.
    painter->chosenTile = nullptr;
    // The painter's tile was cleared just before, so finding the wall there again proves that this
    // call wrote it and that it is no leftover of the earlier click.
    focus->SetFocus(slotA);
    EXPECT_EQ(painter->chosenTile, &tiles.GreyWallPlaceholderTile);
    EXPECT_FALSE(slotA->UIButton->interactable());
    focus->Defocus();
    EXPECT_EQ(focus->selectedButton, nullptr);
    EXPECT_TRUE(slotA->UIButton->interactable());
    EXPECT_FALSE(slotA->isThisOneSelected);
}

TEST_F(PaletteParts, ASlotWithoutAPainterStillShowsItsSelection) {
    slotB->createTilesScript = nullptr;
    // Sand is a marker that neither slot holds. Had the click reached the painter, it would now
    // read WaterBase.
    painter->chosenTile = &tiles.Sand;
    host.click("SlotB");
    EXPECT_TRUE(slotB->isThisOneSelected);
    EXPECT_FALSE(slotB->UIButton->interactable());
    EXPECT_EQ(painter->chosenTile, &tiles.Sand);
}

TEST_F(PaletteParts, BrushSlotAndMoreTilesChoicesAreIndependent) {
    // One choice of each kind is made in turn, and none may release another: the brush, the slot
    // and the more-tiles button are all still selected afterwards.
    host.click("Brush3");
    host.click("SlotA");
    host.click("MoreB");
    EXPECT_EQ(painter->brushSize, 3);
    EXPECT_FALSE(brush3->UIButton->interactable());
    EXPECT_EQ(focus->selectedBrushSizeButton, brush3);
    EXPECT_EQ(focus->selectedButton, slotA);
    EXPECT_TRUE(moreB->isThisOneSelected);
    EXPECT_TRUE(moreB->UIButton->interactable()) << "more-tiles buttons keep their interactable state";

    host.click("Brush1");
    EXPECT_EQ(painter->brushSize, 1);
    EXPECT_TRUE(brush3->UIButton->interactable());
    EXPECT_FALSE(brush3->isThisOneSelected);
    host.click("MoreA");
    EXPECT_FALSE(moreB->isThisOneSelected);
    EXPECT_TRUE(moreA->isThisOneSelected);
    EXPECT_EQ(focus->selectedButton, slotA);

    focus->DefocusBrushSize();
    EXPECT_TRUE(brush1->UIButton->interactable());
    EXPECT_EQ(painter->brushSize, 1) << "defocusing leaves the painter's brush";
    EXPECT_EQ(focus->selectedBrushSizeButton, nullptr);
}

TEST_F(PaletteParts, AChosenMoreTilesButtonKeepsTheUiSelection) {
    const char* line = "this tile's SO transferred to one dragged by cursor";
    EXPECT_EQ(host.log().count(line), 0);
    host.click("MoreA");
    // The click runs frames of its own that may log the line already, so the log is emptied to
    // count only the frames below.
    host.log().clear();
    events().setSelected(&slotB->object());
    // While a more-tiles button is chosen it takes the UI selection back in every frame, logging
    // one line each time: 3 frames give 3 lines, and slotB's selection is lost.
    host.frame(3);
    EXPECT_EQ(host.log().count(line), 3);
    EXPECT_EQ(events().currentSelected(), &moreA->object());
    focus->DefocusMoreTiles();
    EXPECT_EQ(focus->selectedMoreTilesButton, nullptr);
    host.log().clear();
    host.frame(2);
    EXPECT_EQ(host.log().count(line), 0);
}

TEST_F(PaletteParts, ADropCarryingNoTileChoiceLeavesTheSlotAlone) {
    EXPECT_EQ(emptyPicture->tileSO, nullptr);
    auto* picture = host.scene().find("EmptyPicture")->getComponent<engine::ui::Image>();
    EXPECT_EQ(picture->sprite, 7) << "an entry without a tile choice shows nothing new";
    drag(centreOf("EmptyPicture"), centreOf("SlotA"));
    // The logged line shows that the drop did reach the slot, so the unchanged tile and picture
    // below are the slot's decision and not a missed target.
    EXPECT_EQ(host.log().count("On drop"), 1);
    EXPECT_EQ(slotA->tileInSlot, &wall);
    EXPECT_EQ(slotA->UITileImage->sprite, 101);
    EXPECT_FALSE(slotA->isThisOneSelected);
    EXPECT_EQ(host.scene().find("EmptyPicture")->getComponent<engine::ui::PanelGroup>()->alpha, 1);

    // A dragged control that is no tile picture at all (a slot dragged onto another).
    drag(centreOf("SlotB"), centreOf("SlotA"));
    EXPECT_EQ(slotA->tileInSlot, &wall);
    EXPECT_EQ(focus->selectedButton, nullptr);
}

TEST_F(PaletteParts, ThePaletteReadsAndWritesAsAnArray) {
    auto& array = host.scene().createObject("Array").addComponent<game::GetPaletteSlotTileArray>();
    // The list mixes kinds on purpose. Reading gives null for slotB, whose choice is cleared next,
    // and also for moreA although it holds the wall, because a more-tiles button does not count as
    // a slot.
    array.invButtonContainerList = {&slotA->object(), &slotB->object(), &plainSlot->object(), &moreA->object()};
    slotB->tileInSlot = nullptr;
    // The log is compared as a whole list below, so lines from start-up must be gone first.
    host.log().clear();
    std::vector<const game::TileInfoAsset*>& got = array.GetTileSOsFromSlots();
    EXPECT_EQ(&got, &array.invTilesList) << "the same array each time";
    EXPECT_EQ(got, (std::vector<const game::TileInfoAsset*>{&wall, nullptr, &water, nullptr}));
    EXPECT_EQ(host.log().texts(), (std::vector<std::string>{"get the tileSO component of each button",
                                                            "get an array of the 12 tile slots", "TileInfoAsset[]"}));
    EXPECT_EQ(&array.GetTileSOsFromSlots(), &got);

    // Two choices for four listed objects: index 0 gives water to slotA, index 1 gives the wall to
    // slotB, and indexes 2 and 3 are past the end, so those objects are left alone.
    array.PutTileSOsInSlots({&water, &wall});
    EXPECT_EQ(slotA->tileInSlot, &water);
    EXPECT_EQ(slotB->tileInSlot, &wall);
    EXPECT_EQ(plainSlot->tileInSlot, &water) << "past the end of the array a slot keeps its choice";
    EXPECT_EQ(slotA->whichTile, &tiles.GreyWallPlaceholderTile) << "only the tile choice changes";
    EXPECT_EQ(slotA->UITileImage->sprite, 101);
}

TEST_F(PaletteParts, PagingAnEmptyListChangesNothing) {
    auto& pager = host.scene().createObject("Pager").addComponent<game::CycleThroughTilePanelsScript>();
    // With no panels there is nothing to wrap round to, so a step in either direction must leave
    // the index at 0.
    pager.NextOption();
    pager.PreviousOption();
    EXPECT_EQ(pager.currentOption, 0);
}

TEST_F(PaletteParts, FocusButtonsHoldTheSelection) {
    auto& paste = host.scene().createObject("Paste").addComponent<game::PasteFileUIButton>();
    auto& store = host.scene().createObject("Store").addComponent<game::StoreItemSlotButton>();
    // The two components borrow buttons that already exist, since OnFocused needs a button whose
    // object can become the UI selection.
    paste.saveFileButton = slotA->UIButton;
    store.storeItemSlotButton = brush1->UIButton;
    EXPECT_FALSE(paste.isFocus);
    paste.OnFocused();
    EXPECT_TRUE(paste.isFocus);
    EXPECT_EQ(events().currentSelected(), &slotA->object());
    // Taking the focus moves the one UI selection from slotA to brush1. The isFocus flags are
    // separate for each component and are cleared by its own OnDefocused.
    store.OnFocused();
    EXPECT_TRUE(store.isFocus);
    EXPECT_EQ(events().currentSelected(), &brush1->object());
    paste.OnDefocused();
    store.OnDefocused();
    EXPECT_FALSE(paste.isFocus);
    EXPECT_FALSE(store.isFocus);
}

// Items dragged between inventory slots with the plain drag helpers.
struct Inventory : ::testing::Test {
    testing_support::TestHost host;
    engine::ui::RectLayout* item = nullptr;
    engine::ui::RectLayout* slot = nullptr;

    void SetUp() override {
        host.registerScene(93, [this](engine::Scene& s) {
            engine::SceneObject& root = ui::makeCanvasRoot(s);
            engine::SceneObject& bag = ui::panel(root, "Bag", {40, 40, 1000, 600});
            bag.addComponent<game::ItemDropHandler>();
            auto& itemImage = ui::image(root, "Item", {100, 100, 150, 150}, 3);
            itemImage.object().addComponent<game::ItemDragHandler>();
            item = itemImage.object().getComponent<engine::ui::RectLayout>();
            // Later in the tree, so the slot is hit above the item lying under the finger.
            auto& slotImage = ui::image(root, "Slot", {700, 1200, 200, 200}, 4);
            slotImage.object().addComponent<game::ItemSlotDropIntoInventory>();
            slot = slotImage.object().getComponent<engine::ui::RectLayout>();
        });
        host.load(93);
        host.frame();
    }
    // Ends with the button still held, unlike the drag of PaletteParts, so a test can look at the
    // item in mid-drag. The caller must release the mouse itself.
    void drag(engine::Vec2 from, engine::Vec2 to) {
        host.mouseDown(from);
        host.frame();
        for (int i = 1; i <= 6; ++i) {
            host.mouseMove(from + (to - from) * (i / 6.0f));
            host.frame();
        }
    }
};

TEST_F(Inventory, ADraggedItemFollowsThePointerAndLandsInASlot) {
    const engine::Vec2 from = host.screenRectOf("Item")->center();
    const engine::Vec2 to = host.screenRectOf("Slot")->center();
    drag(from, to);
    // Measured before the release: the item's centre has to be within one pixel of the pointer
    // while it is being dragged.
    const auto r = *host.screenRectOf("Item");
    EXPECT_NEAR(r.center().x, to.x, 1.0);
    EXPECT_NEAR(r.center().y, to.y, 1.0);
    host.mouseUp(to);
    host.frame();
    EXPECT_EQ(host.log().count("On drop"), 1);
    // The slot starts at y 1200 and the bag ends at 640, so the release goes to the slot's handler
    // and the bag's line is not logged.
    EXPECT_EQ(host.log().count("Drop item"), 0);
    EXPECT_EQ(item->anchoredPosition, (engine::Vec2{0, 0})) << "the item's own end of drag comes after the drop";
}

TEST_F(Inventory, TheBagNoticesDropsOutsideItsRectangleOnly) {
    auto* bag = host.scene().find("Bag")->getComponent<game::ItemDropHandler>();
    // The event is made by hand so that its position can be set freely, inside the bag first and
    // then outside it, without a real drag deciding who receives it.
    engine::ui::PointerEvent e;
    e.position = host.screenRectOf("Bag")->center();
    bag->onDrop(e);
    EXPECT_EQ(host.log().count("Drop item"), 0);
    e.position = {1, 900};
    bag->onDrop(e);
    EXPECT_EQ(host.log().count("Drop item"), 1);
}

TEST_F(Inventory, ASlotTakesTheDraggedItemsPlaceAndIgnoresEmptyDrops) {
    auto* into = host.scene().find("Slot")->getComponent<game::ItemSlotDropIntoInventory>();
    // An uneven offset with a negative part makes a copied position easy to tell from the item's
    // starting (0, 0), and a swapped axis or lost sign would show.
    slot->anchoredPosition = {30, -40};
    engine::ui::PointerEvent e;
    // This event has no dragTarget yet. The handler must cope with that and move nothing, but it
    // still logs its line, which is why the count at the end is 2.
    into->onDrop(e);
    EXPECT_EQ(item->anchoredPosition, (engine::Vec2{0, 0}));
    e.dragTarget = &item->object();
    into->onDrop(e);
    EXPECT_EQ(item->anchoredPosition, (engine::Vec2{30, -40}));
    EXPECT_EQ(host.log().count("On drop"), 2);
}

// Dragging things around the world with a finger.
struct WorldDrag : ::testing::Test {
    testing_support::TestHost host;
    engine::SceneObject* crate = nullptr;
    engine::SceneObject* stone = nullptr;
    engine::Camera* camera = nullptr;
    game::dragController* controller = nullptr;

    void SetUp() override {
        host.registerScene(94, [this](engine::Scene& s) {
            auto& cam = s.createObject("MainCamera");
            cam.setPosition({0, 0, -10});
            camera = &cam.addComponent<engine::Camera>();
            camera->orthographicSize = 10;
            crate = &s.createObject("Crate");
            crate->setPosition({2, 2, 0});
            crate->addComponent<engine::Body>().setBox({1, 1});
            // A kinematic body is not moved by gravity or forces, so a change in its position can
            // come only from the drag.
            crate->getComponent<engine::Body>()->setKind(engine::BodyKind::Kinematic);
            // This component is what sets the crate apart from the stone, which has the same box
            // and kind of body but cannot be picked up.
            crate->addComponent<game::Draggable>();
            stone = &s.createObject("Stone");
            stone->setPosition({-3, 0, 0});
            stone->addComponent<engine::Body>().setBox({1, 1});
            stone->getComponent<engine::Body>()->setKind(engine::BodyKind::Kinematic);
            controller = &s.createObject("DragController").addComponent<game::dragController>();
            controller->mainCamera = camera;
            s.service<engine::PhysicsWorld>();
        });
        host.load(94);
        host.frame(2);
    }
    // Turns a world point on the z = 0 plane, where the bodies lie, into the screen position that
    // the mouse calls expect.
    engine::Vec2 at(float x, float y) { return host.worldToScreen("MainCamera", {x, y, 0}); }
};

TEST_F(WorldDrag, AFingerPicksUpADraggableAndDropsItWhereItLifts) {
    // Pressing the crate's exact centre means its expected position is simply the pointer's, with
    // no grip offset to reckon with.
    host.mouseDown(at(2, 2));
    host.frame();
    EXPECT_TRUE(controller->isDragActive());
    host.mouseMove(at(4, -1));
    host.frame();
    EXPECT_NEAR(crate->position().x, 4, 0.01);
    EXPECT_NEAR(crate->position().y, -1, 0.01);
    // The release happens at (5, 5), away from the last move. The crate is later still found at x
    // 4, so letting go ends the drag without carrying the crate to the release point.
    host.mouseUp(at(5, 5));
    host.frame();
    EXPECT_FALSE(controller->isDragActive());
    // A new press on empty ground followed by a move must not take hold of the crate again, which
    // would pull its x towards 0.
    host.mouseDown(at(0, 5));
    host.mouseMove(at(0, 6));
    host.frame(2);
    EXPECT_NEAR(crate->position().x, 4, 0.01) << "the crate stays where it was let go";
}

TEST_F(WorldDrag, ThingsWithoutTheMarkStayPut) {
    host.mouseDown(at(-3, 0));
    host.frame();
    EXPECT_FALSE(controller->isDragActive());
    // The pointer moves although no drag has begun; a stone wrongly picked up would leave x -3 for
    // 1.
    host.mouseMove(at(1, 1));
    host.frame();
    EXPECT_NEAR(stone->position().x, -3, 0.01);
}

TEST_F(WorldDrag, ASecondControllerRemovesItself) {
    auto& extra = host.scene().createObject("SecondDragController");
    extra.addComponent<game::dragController>().mainCamera = camera;
    // The removal shows after one frame. The controller that was there first has to survive, so
    // both names are looked up.
    host.frame();
    EXPECT_EQ(host.scene().find("SecondDragController"), nullptr);
    EXPECT_NE(host.scene().find("DragController"), nullptr);
}

}  // namespace
