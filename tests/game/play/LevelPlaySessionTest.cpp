// A player's sessions in the real single-player level: walking on grass, wading, sliding down
// a cliff, building a house with a door and walking in, and input that must not reach the map.
#include <gtest/gtest.h>

#include <string>

#include "SoloLevel.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/CellLayer.h"
#include "engine/ui/InputField.h"
#include "game/play/modes/ToggleModesScript.h"
#include "game/play/movement/JustPan.h"
#include "game/world/LevelTiles.h"
#include "game/world/TileAssets.h"
#include "support/TestHost.h"

namespace {

using K = engine::RawEvent::Kind;
using testing_support::TestHost;

// Adds finger gestures to the level fixture. Each helper works out screen points from the camera
// at the moment it is called, so a gesture still lands where it should after the avatar has walked
// or the view has zoomed.
class Session : public solo_test::SoloLevel {
protected:
    // Pixels per world unit depend on the zoom, so the value is read anew at each use and not
    // kept.
    float ppu() { return mainCam->pixelsPerUnit(); }
    engine::Vec2 screenOf(const char* camera, engine::Vec2 world) {
        return host.worldToScreen(camera, {world.x, world.y, 0});
    }
    // Press on the avatar and hold the finger `by` world units away: the avatar walks the
    // other way, as the map follows the finger.
    void holdDrag(engine::Vec2 by) {
        // The finger stays down on return, so a test waits for the walk and then calls lift. The
        // frame between press and move lets the press set the drag's start point first. For
        // example {-3, 2} puts the finger three units left and two up, and the avatar walks right
        // and down.
        const engine::Vec2 start = screenOf("MainCamera", at());
        host.mouseDown(start);
        host.frame();
        host.mouseMove({start.x + by.x * ppu(), start.y + by.y * ppu()});
        host.frame();
    }
    // Lets go where the pointer already is, so the release adds no movement of its own.
    void lift() {
        host.mouseUp(host.rt().input.pointerPosition());
        host.frame();
    }
    // Press and release come in separate frames at the same point, which makes a short tap and not
    // a drag.
    void tapCell(const char* camera, int x, int y) {
        const engine::Vec2 p = host.cellToScreen(camera, x, y);
        host.mouseDown(p);
        host.frame();
        host.mouseUp(p);
        host.frame();
    }
    // A stroke in draw mode through the centres of the given cells.
    void stroke(std::initializer_list<engine::Vec2> cells) {
        // The first cell is pressed and the later ones are moved to, with a frame after each so
        // that no point is skipped. Half a unit is added to reach the cell's centre. A single cell
        // gives a press and a lift, which paints just that one.
        bool first = true;
        for (engine::Vec2 c : cells) {
            const engine::Vec2 p = screenOf("DrawCamera", {c.x + 0.5f, c.y + 0.5f});
            if (first)
                host.mouseDown(p);
            else
                host.mouseMove(p);
            host.frame();
            first = false;
        }
        lift();
    }
};

TEST_F(Session, WalkingOnGrassTheCameraKeepsTheAvatarInTheMiddle) {
    const engine::Vec2 from = at();
    holdDrag({-3, 2});
    host.wait(1);
    // The drag closes a fraction of what is left, so the full 3 and 2 units are not reached in a
    // second. At a panSpeedUp of 1 about 63 percent is covered: roughly 1.9 and 1.3.
    EXPECT_GT(at().x, from.x + 1.5f);
    EXPECT_LT(at().y, from.y - 1);
    const engine::Vec3 cam = host.scene().find("MainCamera")->position();
    // The camera has to stay on the avatar while the finger is still held, not just after the walk
    // has ended; its depth must not change with it.
    EXPECT_NEAR(cam.x, at().x, 1e-4);
    EXPECT_NEAR(cam.y, at().y, 1e-4);
    EXPECT_FLOAT_EQ(cam.z, -10);
}

TEST_F(Session, WaterClearlySlowsTheAvatar) {
    // The same drag for one second on grass, then in the middle of a lake.
    holdDrag({-4, 0});
    host.wait(1);
    // The finger is lifted before the avatar is moved, so the second drag begins with a press of
    // its own and a new start point.
    lift();
    const float onGrass = at().x;
    fill("ground", -30, -30, 30, 30, nullptr);
    fill("liquid", -30, -30, 30, 30, &game::tileAssets().WaterBase);
    // Back at x = 0, so that the x read after the second drag is itself the distance waded.
    avatar->setPosition({0, 0, -10});
    host.frame(3);
    holdDrag({-4, 0});
    host.wait(1);
    const float inWater = at().x;
    EXPECT_GT(onGrass, 2);
    EXPECT_LT(inWater, onGrass / 2) << "grass " << onGrass << " water " << inWater;
    EXPECT_GT(inWater, 0.2f);  // slowed, not stuck
}

TEST_F(Session, ACliffSlidesTheAvatarDownToTheGrassBelow) {
    // A cliff face painted over the grass, the avatar set down near its top.
    fill("cliffFace", -4, 2, 4, 8, &game::tileAssets().CliffFace);
    avatar->setPosition({0.5f, 7, -10});
    host.wait(2);
    // The face ends at y = 2 and the avatar reaches 0.4 from its centre, so below 1.6 it is clear
    // of the cliff. The lower bound shows that it stops close to the foot and does not slide on
    // over the grass.
    EXPECT_LT(at().y, 2 - 0.4f);
    EXPECT_GT(at().y, 0.5f);
    // The speed has to be exactly zero and gravity switched off: any remainder would go on moving
    // the avatar on the level grass.
    EXPECT_EQ(body->velocity(), (engine::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(body->gravityScale(), 0);
    const float rest = at().y;
    host.wait(1);
    EXPECT_NEAR(at().y, rest, 1e-3);
}

TEST_F(Session, BuildAHouseOpenItsDoorsAndWalkIn) {
    host.click("DrawModeToggle");
    host.click("PaletteSlot5");  // grey wall
    // The house: walls around x -3..2, y 3..8, with a double door at (-1, 3) and (0, 3).
    stroke({{-3, 3}, {-2, 3}});
    // The front wall is drawn in two strokes to leave cells -1 and 0 open for the doors. The next
    // three go up the right side, back along the top and down the left, closing the house.
    stroke({{1, 3}, {2, 3}});
    stroke({{2, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}});
    stroke({{1, 8}, {0, 8}, {-1, 8}, {-2, 8}, {-3, 8}});
    stroke({{-3, 7}, {-3, 6}, {-3, 5}, {-3, 4}});
    host.click("PaletteSlot7");  // wooden door
    stroke({{-1, 3}});
    stroke({{0, 3}});
    engine::CellLayer& collider = layer("collider");
    EXPECT_EQ(collider.get({-3, 5, 0}), &game::tileAssets().GreyWallRuleTile);
    EXPECT_EQ(collider.get({-1, 3, 0}), &game::tileAssets().rightHingeWoodenDoorClosedTile);
    host.click("DrawModeToggle");

    // Closed doors stop the avatar in front of the house.
    holdDrag({0, -6});
    host.wait(3);
    lift();
    EXPECT_NEAR(at().y, 3 - 0.4f, 0.05f);

    // Both doors have to open. The avatar stands near x = 0 and covers about -0.4 to 0.4, which
    // overlaps cells -1 and 0, so one closed door would still block it.
    tapCell("MainCamera", -1, 3);
    tapCell("MainCamera", 0, 3);
    EXPECT_EQ(collider.get({-1, 3, 0}), &game::tileAssets().rightHingeWoodenDoorOpenTile);
    EXPECT_EQ(collider.get({0, 3, 0}), &game::tileAssets().rightHingeWoodenDoorOpenTile);

    // From 2.6 a drag of three units leads to about 5.6, well inside the house. The upper bound of
    // 7.6, with a little slack, is where the back wall at y = 8 would stop it.
    holdDrag({0, -3});
    host.wait(4);
    lift();
    EXPECT_GT(at().y, 5);
    EXPECT_LT(at().y, 8 - 0.4f + 0.01f);
    EXPECT_NEAR(at().x, 0, 0.05f);
}

// A finger that lands on a button and slides onto the map is the button's, not the map's.
TEST_F(Session, APressThatBeganOnAButtonNeitherWalksNorTaps) {
    // An earlier walk leaves its start point behind.
    holdDrag({2, 0});
    // After this wait the first walk is over, so any movement seen later would come from the press
    // on the button being measured against that old start point.
    lift();
    host.wait(3);
    const engine::Vec2 from = at();
    // A closed door is put where the finger will be lifted, so a release wrongly taken as a tap
    // would show by opening it.
    layer("collider").set({3, -3, 0}, &game::tileAssets().leftHingeMetalDoorClosedTile);
    const auto button = host.screenRectOf("PauseMenuToggle");
    ASSERT_TRUE(button.has_value());
    host.mouseDown(button->center());
    host.frame();
    host.mouseMove(host.cellToScreen("MainCamera", 3, -3));
    host.wait(1);
    lift();
    EXPECT_NEAR(at().x, from.x, 1e-3);
    EXPECT_NEAR(at().y, from.y, 1e-3);
    EXPECT_EQ(layer("collider").get({3, -3, 0}), &game::tileAssets().leftHingeMetalDoorClosedTile);
    // The button is not pressed either, as the finger left it before lifting.
    EXPECT_FALSE(host.scene().findComponent<game::ToggleModesScript>()->isPauseMenuOpen);
}

TEST_F(Session, NothingReachesTheMapThroughThePauseMenu) {
    // A corner of the pause menu with no control on it.
    const int x = 2, y = -9;
    layer("collider").set({x, y, 0}, &game::tileAssets().leftHingeWoodenDoorClosedTile);
    host.click("PauseMenuToggle");
    const engine::Vec2 from = at();
    // Tries both kinds of input on the covered map, first a tap on the door and then a held drag
    // from the same spot.
    tapCell("MainCamera", x, y);
    const engine::Vec2 p = host.cellToScreen("MainCamera", x, y);
    host.mouseDown(p);
    host.frame();
    host.mouseMove({p.x + 100, p.y});
    host.wait(1);
    lift();
    EXPECT_EQ(layer("collider").get({x, y, 0}), &game::tileAssets().leftHingeWoodenDoorClosedTile);
    EXPECT_EQ(at(), from);
    host.click("ResumeButton");
    // The same tap works once the menu is closed, so it was the menu that held it back and not a
    // badly chosen cell.
    tapCell("MainCamera", x, y);
    EXPECT_EQ(layer("collider").get({x, y, 0}), &game::tileAssets().leftHingeWoodenDoorOpenTile);
}

TEST_F(Session, BackToTheCentreFromThePauseMenu) {
    // The avatar starts far from the centre, so that arriving at the origin can be told from
    // having stayed there.
    avatar->setPosition({40, -25, -10});
    host.frame(2);
    host.click("PauseMenuToggle");
    host.click("SpawnInMapCenter");
    EXPECT_FALSE(host.scene().find("PauseMenu")->activeInHierarchy()) << "the menu closes to show the move";
    host.frame(2);
    EXPECT_EQ(avatar->position(), (engine::Vec3{0, 0, -10}));
    const engine::Vec3 cam = host.scene().find("MainCamera")->position();
    EXPECT_EQ(cam, (engine::Vec3{0, 0, -10}));
}

TEST_F(Session, APinchZoomsThePlayCameraAndInDrawModeTheDrawCamera) {
    // Both fingers move evenly about the point (270, 480), so their middle stays put and just
    // their distance changes. For pinch(100, 300) they go from x 220 and 320 to 120 and 420. Each
    // step gets its own frame, and both lift at the end so that the next pinch starts afresh.
    auto pinch = [&](float from, float to) {
        host.touch(1, K::TouchDown, {270 - from / 2, 480});
        host.touch(2, K::TouchDown, {270 + from / 2, 480});
        host.frame();
        host.touch(1, K::TouchMove, {270 - to / 2, 480});
        host.touch(2, K::TouchMove, {270 + to / 2, 480});
        host.frame();
        host.touch(1, K::TouchUp, {270 - to / 2, 480});
        host.touch(2, K::TouchUp, {270 + to / 2, 480});
        host.frame();
    };
    const float before = mainCam->orthographicSize;
    pinch(100, 300);  // spread by 200 pixels: 2 units closer
    EXPECT_NEAR(mainCam->orthographicSize, before - 2, 1e-3);
    host.click("DrawModeToggle");
    auto* drawCam = host.scene().find("DrawCamera")->getComponent<engine::Camera>();
    // Draw mode took over the size before - 2. Closing the fingers by 200 pixels adds the same 2
    // units back, which also shows that the zoom is symmetric.
    pinch(300, 100);
    EXPECT_NEAR(drawCam->orthographicSize, before, 1e-3);
    // Each of these spreads the fingers by 460 pixels, worth 4.6 units, so together they ask for
    // 23 units closer and run into the lower limit of 1.
    for (int i = 0; i < 5; ++i) pinch(40, 500);
    EXPECT_FLOAT_EQ(drawCam->orthographicSize, 1);
    host.click("DrawModeToggle");
    EXPECT_FLOAT_EQ(mainCam->orthographicSize, 1);
}

TEST_F(Session, TheMouseWheelZoomsTheCameraThePlayerSeesButNotOverTheButtons) {
    // The pointer moves first, because where it rests decides whether and around which point the
    // wheel zooms. The wheel event carries the notches in the y of its position, not a place on
    // the screen.
    auto wheel = [&](engine::Vec2 at, float notches) {
        host.mouseMove(at);
        engine::RawEvent e{K::Wheel};
        e.position = {0, notches};
        host.push(e);
        host.frame();
    };
    const float before = mainCam->orthographicSize;
    wheel({400, 300}, 1);
    EXPECT_LT(mainCam->orthographicSize, before) << "turned away from the player: in";
    EXPECT_NEAR(host.scene().find("MainCamera")->position().x, at().x, 1e-4) << "the avatar stays centred";
    wheel({400, 300}, -2);
    EXPECT_GT(mainCam->orthographicSize, before);
    const float overButton = mainCam->orthographicSize;
    // Three notches would change the size clearly if they got through to the camera under the
    // button.
    wheel(host.screenRectOf("PauseMenuToggle")->center(), 3);
    EXPECT_FLOAT_EQ(mainCam->orthographicSize, overButton);
    for (int i = 0; i < 40; ++i) wheel({400, 300}, -1);
    EXPECT_FLOAT_EQ(mainCam->orthographicSize, 100) << "within the pinch's limits";

    // In draw mode the draw camera zooms, at the point under the pointer.
    host.click("DrawModeToggle");
    auto* drawCam = host.scene().find("DrawCamera")->getComponent<engine::Camera>();
    const engine::Vec2 pointer{400, 600};
    // Remembers which point of the world lies under the pointer. To keep it there while the size
    // changes, the draw camera has to move as well, unlike the play camera, which stays centred on
    // the avatar.
    const engine::Vec3 under = drawCam->screenToWorld({pointer.x, pointer.y, 0});
    wheel(pointer, 4);
    EXPECT_LT(drawCam->orthographicSize, 100);
    EXPECT_FLOAT_EQ(mainCam->orthographicSize, 100) << "the hidden play camera keeps its view";
    const engine::Vec3 still = drawCam->screenToWorld({pointer.x, pointer.y, 0});
    EXPECT_NEAR(still.x, under.x, 1e-3);
    EXPECT_NEAR(still.y, under.y, 1e-3);
}

TEST_F(Session, InDrawModeTheRightOrMiddleButtonDragsTheViewAndTheLeftOnePaints) {
    host.click("DrawModeToggle");
    // Sand is picked before the dragging, so a stroke made by the wrong button would leave sand
    // where the level has grass.
    host.click("PaletteSlot1");  // sand
    engine::SceneObject* drawCam = host.scene().find("DrawCamera");
    for (engine::MouseButton button : {engine::MouseButton::Right, engine::MouseButton::Middle}) {
        SCOPED_TRACE(static_cast<int>(button));
        const engine::Vec3 from = drawCam->position();
        const float ppu = drawCam->getComponent<engine::Camera>()->pixelsPerUnit();
        // The event is built by hand because it has to carry the button's number, which goes in
        // its id.
        engine::RawEvent down{K::MouseDown};
        down.position = {270, 480};
        down.id = static_cast<int>(button);
        host.push(down);
        host.frame();
        host.mouseMove({270 + 5 * ppu, 480 - 3 * ppu});
        host.frame();
        engine::RawEvent up{K::MouseUp};
        up.position = {270 + 5 * ppu, 480 - 3 * ppu};
        up.id = static_cast<int>(button);
        host.push(up);
        host.frame();
        // The map moved with the pointer: the view went the other way.
        EXPECT_NEAR(drawCam->position().x, from.x - 5, 1e-3);
        EXPECT_NEAR(drawCam->position().y, from.y + 3, 1e-3);
    }
    EXPECT_EQ(layer("ground").get({0, 0, 0}), &game::tileAssets().Grass) << "dragging the view paints nothing";
    // Two drags have shifted the view by (-10, 6) in total, so this cell now lies near its middle
    // and the stroke lands on screen.
    stroke({{-10, 6}});
    EXPECT_EQ(layer("ground").get({-10, 6, 0}), &game::tileAssets().Sand);
}

TEST_F(Session, EscapeClosesTheTopmostPanelOrPausesTheGame) {
    auto* modes = host.scene().findComponent<game::ToggleModesScript>();
    // The second frame gives the panel that closes or opens time to settle before its state is
    // read.
    auto escape = [&] {
        host.key(engine::Key::Escape);
        host.frame(2);
    };
    escape();
    EXPECT_TRUE(modes->isPauseMenuOpen);
    EXPECT_EQ(host.rt().time.timeScale(), 0);
    escape();
    EXPECT_FALSE(modes->isPauseMenuOpen);
    EXPECT_EQ(host.rt().time.timeScale(), 1);

    host.click("DrawModeToggle");
    host.click("MoreTilesPanelToggle");
    escape();
    EXPECT_FALSE(modes->isMoreTilesPanelOpen);
    EXPECT_TRUE(modes->isDrawModeOn) << "back to drawing";
    // Draw mode is no panel to step back from: with nothing else open, Escape pauses and the
    // player is still drawing underneath.
    escape();
    EXPECT_TRUE(modes->isPauseMenuOpen);

    // A field being typed into takes the Escape that ends its edit.
    host.click("lvlNameInputField");
    auto* field = host.scene().find("lvlNameInputField")->getComponent<engine::ui::InputField>();
    ASSERT_TRUE(field->isEditing());
    // One press does one thing: it ends the edit and leaves the menu open, though the same key
    // would otherwise close it.
    escape();
    EXPECT_FALSE(field->isEditing());
    EXPECT_TRUE(modes->isPauseMenuOpen);

    // Behind the saving panel Escape waits for the save.
    host.click("SaveButton");
    escape();
    EXPECT_TRUE(modes->isPauseMenuOpen);
    host.wait(1.7);
    // Once the saving panel has gone, the same key closes the menu, so the earlier press was held
    // back and not saved up.
    escape();
    EXPECT_FALSE(modes->isPauseMenuOpen);
}

TEST_F(Session, ThePauseMenuNamesTheLevelWithTheKeyboard) {
    host.click("PauseMenuToggle");
    host.click("lvlNameInputField");
    EXPECT_TRUE(host.rt().keyboard.isOpen());
    host.type("My|farm");
    host.frame();
    auto* field = host.scene().find("lvlNameInputField")->getComponent<engine::ui::InputField>();
    EXPECT_EQ(field->text(), "Myfarm");  // the level file keeps its fields apart with "|"
}

TEST_F(Session, FireplacesAndCropsFromThePaletteAnswerTaps) {
    host.click("DrawModeToggle");
    host.click("PaletteSlot8");  // fireplace
    stroke({{2, 2}});
    host.click("PaletteSlot9");  // a turnip seedling
    stroke({{-2, 2}});
    host.click("DrawModeToggle");
    engine::CellLayer& collider = layer("collider");
    // The tiles in the order that taps bring them, beginning after the full fire. The fourth tap
    // leads back to it, so the list covers one whole round.
    const engine::TileAsset* fire[] = {&game::tileAssets().FireplaceAlmostFullAniTile,
                                       &game::tileAssets().FireplaceAlmostGoneAniTile,
                                       &game::tileAssets().FireplaceNoFire, &game::tileAssets().FireplaceFullAniTile};
    // The round has to begin at the full fire; from another tile each comparison below would be
    // one or more steps out.
    ASSERT_EQ(collider.get({2, 2, 0}), &game::tileAssets().FireplaceFullAniTile);
    for (const engine::TileAsset* next : fire) {
        tapCell("MainCamera", 2, 2);
        EXPECT_EQ(collider.get({2, 2, 0}), next);
    }
    // The seedling moves on one stage per tap, so four taps bring it to stage 4, the ripe one.
    for (int stage = 1; stage <= 4; ++stage) {
        tapCell("MainCamera", -2, 2);
        EXPECT_EQ(collider.get({-2, 2, 0}), &game::tileAssets().crop(0, stage));
    }
    // Hold the finger on the ripe turnip to pick it.
    const engine::Vec2 p = host.cellToScreen("MainCamera", -2, 2);
    host.mouseDown(p);
    // Holding for over a second is what sets picking apart from the short taps that made the
    // turnip grow.
    host.wait(1.1);
    host.mouseUp(p);
    host.frame();
    EXPECT_EQ(collider.get({-2, 2, 0}), &game::tileAssets().crop(0, game::cropProductStage));
}

// The black cover hides the level while it lays its tiles; what the player presses then is
// swallowed, not passed to the map under it.
TEST(StartCover, SwallowsDragsAndTapsWhileItIsShown) {
    // Starts its own level instead of using the fixture, because it has to act in the first
    // frames, while the cover is still up.
    TestHost host;
    host.load(1);
    host.frame(3);
    engine::CellLayer& collider = *host.scene().find("collider")->getComponent<engine::CellLayer>();
    collider.set({2, 2, 0}, &game::tileAssets().leftHingeWoodenDoorClosedTile);
    engine::Body* body = host.scene().find("Avatar")->getComponent<engine::Body>();
    // If the cover had already gone, the checks after it would prove nothing, so the test stops
    // here in that case.
    ASSERT_TRUE(host.scene().find("BlackPanel")->activeInHierarchy());
    const engine::Vec2 from = body->position();

    const engine::Vec2 door = host.cellToScreen("MainCamera", 2, 2);
    host.mouseDown(door);
    host.frame();
    host.mouseUp(door);
    host.frame();
    // A drag after the tap, long enough to walk the avatar visibly if it were passed on.
    host.mouseDown({270, 480});
    host.frame();
    host.mouseMove({400, 700});
    host.wait(0.3);
    host.mouseUp({400, 700});
    host.frame();
    EXPECT_EQ(collider.get({2, 2, 0}), &game::tileAssets().leftHingeWoodenDoorClosedTile);
    EXPECT_EQ(body->position(), from);

    host.wait(1);
    ASSERT_FALSE(host.scene().find("BlackPanel")->activeInHierarchy());
    // The screen point worked out earlier still fits, since the avatar and the camera that follows
    // it have not moved. The same tap now opens the door.
    host.mouseDown(door);
    host.frame();
    host.mouseUp(door);
    host.frame();
    EXPECT_EQ(collider.get({2, 2, 0}), &game::tileAssets().leftHingeWoodenDoorOpenTile);
}

// A new level on the cliffs background is one long cliff down to a strip of grass.
TEST(CliffsBackground, TheAvatarSlidesDownToTheGrassStripAndStaysThere) {
    TestHost host;
    // The choice of background has to be stored before the level loads, as a new level lays its
    // tiles while it starts.
    host.rt().prefs.set("backgroundDefaultTile", 2);
    host.load(1);
    engine::Body* body = host.scene().find("Avatar")->getComponent<engine::Body>();
    host.wait(1);
    // After one second the slide must be under way, with the cliff's pull on and a clear speed
    // downwards. Otherwise an avatar that had never moved could not be told from one that had
    // arrived.
    EXPECT_FLOAT_EQ(body->gravityScale(), 5);
    EXPECT_LT(body->velocity().y, -1);
    host.wait(8);
    EXPECT_FLOAT_EQ(body->gravityScale(), 0);
    EXPECT_EQ(body->velocity(), (engine::Vec2{0, 0}));
    // The avatar has to rest wholly inside the row from y = -98 to -97. Reaching 0.4 from its
    // centre, it fits there between -97.6 and -97.4, with 0.01 of slack at the top.
    EXPECT_GT(body->position().y, -98 + 0.4f);
    EXPECT_LT(body->position().y, -97 - 0.4f + 0.01f);
    EXPECT_NEAR(body->position().x, 0, 1e-3);
}

}  // namespace
