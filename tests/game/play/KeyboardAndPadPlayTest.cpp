// A player at a desktop with a keyboard or a gamepad, in the real single-player level: walking
// over grass, wading, sliding, tapping what the avatar faces, drawing, zooming and pausing, and
// the pads, keys and windows that misbehave.
#include <gtest/gtest.h>

#include <cmath>

#include "SoloLevel.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tiles/CellLayer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/play/controls/KeyboardAndPadPlay.h"
#include "game/play/modes/ToggleModesScript.h"
#include "game/play/movement/StayWithinLevelReach.h"
#include "game/world/LevelTextReader.h"
#include "game/world/TileAssets.h"
#include "support/TestHost.h"

namespace {

using engine::Key;
using engine::PadAxis;
using engine::PadButton;
using K = engine::RawEvent::Kind;

// The base fixture runs the level and gives the tests their host, avatar, body and play camera;
// this one adds the draw camera, the mode switch and the key and pad control. Input queued through
// host takes effect in the frames run afterwards, so each test queues input, runs frames and then
// reads the scene.
class KeyPlay : public solo_test::SoloLevel {
protected:
    // The base must set up first, because the lookups search the scene it brings up. The draw
    // camera is found although it is switched off while playing. A fatal failure here makes gtest
    // skip the test body, so the tests can use keys without checking it.
    void SetUp() override {
        SoloLevel::SetUp();
        drawCam = host.scene().find("DrawCamera")->getComponent<engine::Camera>();
        modes = host.scene().findComponent<game::ToggleModesScript>();
        keys = host.scene().findComponent<game::KeyboardAndPadPlay>();
        ASSERT_TRUE(keys);
    }

    // Sets the avatar down without walking it there. The depth stays at -10, where the level keeps
    // the avatar, and three frames pass so that the test does not act in the same frame as the
    // jump.
    void placeAvatar(engine::Vec2 p) {
        avatar->setPosition({p.x, p.y, -10});
        host.frame(3);
    }

    // Queues the press without running a frame. The key stays down until release, so a test that
    // walks on afterwards has to let go of it itself.
    void hold(Key k) { host.keyDown(k); }
    void release(Key k) { host.keyUp(k); }
    // The press and the release land in separate frames, so the game sees the button go down and
    // come up instead of both at once.
    void pressPad(int id, PadButton b) {
        host.padButton(id, b, true);
        host.frame();
        host.padButton(id, b, false);
        host.frame();
    }
    // Lets go of a key, and runs the frame that the last step of walking lands in.
    void letGo(Key k) {
        release(k);
        host.frame(2);
    }
    void tapKey(Key k) {
        host.key(k);
        host.frame();
    }
    // Holds the zoom-in key in draw mode until the drawing view is as close as it goes.
    void zoomDrawViewToItsLimit() {
        // Four seconds are more than the zoom needs; the surplus is harmless because the size
        // stops at 1. Tests use this to start from a known view size whatever the level began
        // with.
        hold(Key::Plus);
        host.wait(4);
        release(Key::Plus);
        host.frame();
    }
    // A button without a text child gives an empty string, so the caller's comparison fails with a
    // message rather than the test crashing on a null label.
    std::string drawButtonLabel() {
        auto* label = host.scene().find("DrawModeToggle")->getComponentInChildren<engine::ui::Text>();
        return label ? label->text : "";
    }

    // The scene owns these three objects; the fixture borrows them and fills them in again for
    // each test.
    engine::Camera* drawCam = nullptr;
    game::ToggleModesScript* modes = nullptr;
    game::KeyboardAndPadPlay* keys = nullptr;
};

// Checks the pace as a distance: one second of walking covers keyReach units, whichever direction
// and whichever of the letter and arrow keys is used.
TEST_F(KeyPlay, HeldKeysWalkTheAvatarOverGrassAtASteadyPace) {
    struct Case {
        Key key;
        engine::Vec2 way;
    };
    const Case cases[] = {{Key::D, {1, 0}}, {Key::W, {0, 1}}, {Key::Left, {-1, 0}}, {Key::Down, {0, -1}}};
    for (const Case& c : cases) {
        // The cases run on from each other without a reset, so each one measures from where the
        // last one ended.
        const engine::Vec2 from = at();
        hold(c.key);
        host.wait(1);
        letGo(c.key);
        const engine::Vec2 moved = at() - from;
        // The tolerance of 0.3 leaves room for the frames letGo runs after the full second, in
        // which the last step still lands.
        EXPECT_NEAR(moved.x, c.way.x * keys->keyReach, 0.3f) << static_cast<int>(c.key);
        EXPECT_NEAR(moved.y, c.way.y * keys->keyReach, 0.3f) << static_cast<int>(c.key);
        const engine::Vec2 stopped = at();
        host.wait(0.5);
        EXPECT_EQ(at(), stopped) << "letting go stops the walk";
    }
    // Two keys at once walk the diagonal no faster than one.
    const engine::Vec2 from = at();
    // Two axes at full pace would cover 1.41 times keyReach in the second. The length check rules
    // that out, and the two checks after it show that both keys had a share in the walk.
    hold(Key::W);
    hold(Key::A);
    host.wait(1);
    EXPECT_NEAR((at() - from).length(), keys->keyReach, 0.3f);
    EXPECT_LT(at().x, from.x - 3);
    EXPECT_GT(at().y, from.y + 3);
}

TEST_F(KeyPlay, OffTheGrassKeysOnlyPushAsADragDoes) {
    // A lake: the push is slowed to a wade.
    fill("ground", -40, -40, 40, 40, nullptr);
    // The grass was taken away first, so the avatar stands in water alone. With ground still under
    // it, the test could not tell wading from an ordinary walk.
    fill("liquid", -40, -40, 40, 40, &game::tileAssets().WaterBase);
    placeAvatar({0, 0});
    hold(Key::D);
    host.wait(1);
    const float waded = at().x;
    // The lower bound shows that the key does push in water; the upper one keeps the wade under a
    // third of the distance walked on grass in the same second.
    EXPECT_GT(waded, 0.2f);
    EXPECT_LT(waded, keys->keyReach / 3) << "water slows the avatar as it slows a drag";
    release(Key::D);
    host.frame();

    // A cliff: pushing up the slope does not beat its pull.
    fill("liquid", -40, -40, 40, 40, nullptr);
    // The water is cleared before the cliff is laid, so the slope's pull is the one thing working
    // against the key.
    fill("cliffFace", -40, -40, 40, 40, &game::tileAssets().CliffFace);
    placeAvatar({0, 0});
    hold(Key::W);
    host.wait(1);
    EXPECT_LT(at().y, -0.5f) << "the avatar slides down while W pushes it up";
    // A gravity scale of 5 is the sign that the cliff has hold of the body; on level ground it is
    // 0.
    EXPECT_FLOAT_EQ(body->gravityScale(), 5);
}

TEST_F(KeyPlay, FarPastTheWorldTheAvatarStopsWhereALevelCanStillBeSaved) {
    // Off the map nothing holds the avatar: a held key pushes it on and on. It stops at the
    // edge of what a slot file can hold, so the level it is saved in loads whole.
    const float edge = game::levelReach - game::StayWithinLevelReach::margin;
    // Starting 20 units short of both edges keeps the push short, and holding two keys drives the
    // avatar into the corner, where both axes have to be stopped in the same run.
    placeAvatar({edge - 20, edge - 20});
    hold(Key::D);
    hold(Key::W);
    host.wait(10);
    EXPECT_FLOAT_EQ(at().x, edge);
    EXPECT_FLOAT_EQ(at().y, edge);
    // Stopping the position alone would not do: speed left over towards the outside would carry
    // the body past the edge again in the next physics step.
    EXPECT_LE(body->velocity().x, 0) << "no speed left that points out of the square";
    release(Key::D);
    release(Key::W);
    // Quitting writes the level to its slot file, which is read back below. It has to come after
    // the walk, so that the saved spawn point is the one at the edge.
    host.quit();

    // Takes just the spawn point out of the level text. The optional stays empty if the file holds
    // none, which the assertion below tells apart from a spawn at the origin.
    struct Spawn : game::LevelTextSink {
        std::optional<engine::Vec3> at;
        void onSpawn(engine::Vec3 p) override { at = p; }
    } spawn;
    const game::LevelTextReport report = game::readLevelText(host.readFile("SaveFileSlot0_json.txt"), spawn);
    // The streamed message is evaluated only when the expectation fails, that is when there is a
    // fault, so reading through the optional here is sound.
    EXPECT_FALSE(report.fault) << report.fault->what;
    ASSERT_TRUE(spawn.at);
    EXPECT_FLOAT_EQ(spawn.at->x, edge);
}

TEST_F(KeyPlay, LeavingWaterStopsTheWalkUntilADirectionIsPressedAgain) {
    // A brook across the grass at x 2..5.
    fill("ground", 2, -10, 5, 10, nullptr);
    // Both corners of a fill are included, so the water covers cells 2 to 5 and the far bank lies
    // at x = 6, where cell 5 ends. The bounds of 5 and 6.5 below are set around that bank.
    fill("liquid", 2, -10, 5, 10, &game::tileAssets().WaterBase);
    placeAvatar({0.5f, 0.5f});
    hold(Key::D);
    // Wading is slow, so the crossing gets eight seconds. Most of a walk at full pace would be far
    // beyond 6.5 by then, which is how the test knows that the stop worked.
    host.wait(8);
    const float stoppedAt = at().x;
    EXPECT_GT(stoppedAt, 5);
    EXPECT_LT(stoppedAt, 6.5f) << "the walk stops at the far bank, though D is still held";
    host.wait(1);
    EXPECT_NEAR(at().x, stoppedAt, 1e-3);
    // The frame between release and press matters: the game has to see the key up before the next
    // press counts as a new one and lifts the stop.
    release(Key::D);
    host.frame();
    hold(Key::D);
    host.wait(1);
    // One second at full pace covers keyReach; the half unit taken off allows for the start and
    // the uneven timing of frames.
    EXPECT_GT(at().x, stoppedAt + keys->keyReach - 0.5f) << "pressed again, the walk goes on";
}

// The avatar stands in the middle of cell (0, 0) with a different closed door on each side, so a
// tap that reached the wrong neighbour would show up as the wrong door opening.
TEST_F(KeyPlay, SpaceTapsTheCellTheAvatarFacesAndTheMarkerShowsIt) {
    placeAvatar({0.5f, 0.5f});
    fill("collider", 1, 0, 1, 0, &game::tileAssets().leftHingeWoodenDoorClosedTile);
    fill("collider", -1, 0, -1, 0, &game::tileAssets().leftHingeMetalDoorClosedTile);
    fill("collider", 0, 1, 0, 1, &game::tileAssets().rightHingeWoodenDoorClosedTile);
    fill("collider", 0, -1, 0, -1, &game::tileAssets().rightHingeMetalDoorClosedTile);
    // One direction key, the neighbouring cell it should face, and the tile that cell must hold
    // after the tap.
    struct Case {
        Key turn;
        engine::CellCoord door;
        const engine::TileAsset* open;
    };
    const Case cases[] = {{Key::D, {1, 0, 0}, &game::tileAssets().leftHingeWoodenDoorOpenTile},
                          {Key::A, {-1, 0, 0}, &game::tileAssets().leftHingeMetalDoorOpenTile},
                          {Key::Up, {0, 1, 0}, &game::tileAssets().rightHingeWoodenDoorOpenTile},
                          {Key::S, {0, -1, 0}, &game::tileAssets().rightHingeMetalDoorOpenTile}};
    engine::SceneObject* marker = host.scene().find("FacingMarker");
    ASSERT_TRUE(marker);
    EXPECT_FALSE(marker->activeInHierarchy()) << "no marker before the keys are used";
    for (const Case& c : cases) {
        tapKey(c.turn);  // a turn on the spot: the closed doors stop the avatar
        tapKey(Key::Space);
        EXPECT_EQ(layer("collider").get(c.door), c.open) << c.door.x << "," << c.door.y;
        EXPECT_TRUE(marker->activeInHierarchy());
        // A cell's coordinates name its lower left corner, so its centre is half a unit further on
        // both axes: for the door at (-1, 0) the marker stands at (-0.5, 0.5).
        EXPECT_FLOAT_EQ(marker->position().x, c.door.x + 0.5f);
        EXPECT_FLOAT_EQ(marker->position().y, c.door.y + 0.5f);
    }
    // No direction key is pressed here. The avatar still faces down from the last case, so this
    // tap reaches the door at (0, -1) again.
    tapKey(Key::Space);
    EXPECT_EQ(layer("collider").get({0, -1, 0}), &game::tileAssets().rightHingeMetalDoorClosedTile)
        << "a second tap closes";

    // A mouse press is the pointer's play: the marker goes.
    host.mouseDown({270, 300});
    host.frame();
    host.mouseUp({270, 300});
    host.frame();
    EXPECT_FALSE(marker->activeInHierarchy());
}

// One tap is one step: the size is multiplied by zoomStepFactor, and a larger orthographic size
// shows more of the world.
TEST_F(KeyPlay, MinusZoomsThePlayViewOut) {
    const float size = mainCam->orthographicSize;
    tapKey(Key::Minus);
    EXPECT_NEAR(mainCam->orthographicSize, size * keys->zoomStepFactor, 1e-3);
}

TEST_F(KeyPlay, TabTogglesDrawModeAndTheDrawButtonSaysSo) {
    // The label names the mode that the button leads to, not the current one, so it reads Play
    // while drawing.
    tapKey(Key::Tab);
    EXPECT_TRUE(modes->isDrawModeOn);
    EXPECT_EQ(drawButtonLabel(), "Play") << "the draw button tells the mode whichever way it was toggled";
    tapKey(Key::Tab);
    EXPECT_FALSE(modes->isDrawModeOn);
    EXPECT_EQ(drawButtonLabel(), "Draw");
}

TEST_F(KeyPlay, PlusZoomsTheDrawViewInUpToTheCamerasLimit) {
    const float size = mainCam->orthographicSize;
    // With size s and factor f, Minus gives s * f in play and Tab hands that size to the draw
    // camera. Two taps of Plus then divide by f twice, leaving s / f.
    tapKey(Key::Minus);
    tapKey(Key::Tab);
    tapKey(Key::Plus);
    tapKey(Key::Plus);
    EXPECT_NEAR(drawCam->orthographicSize, size * keys->zoomStepFactor / (keys->zoomStepFactor * keys->zoomStepFactor),
                1e-3);
    // Held long, the zoom stops at the camera's limit.
    zoomDrawViewToItsLimit();
    EXPECT_FLOAT_EQ(drawCam->orthographicSize, 1);
}

TEST_F(KeyPlay, InDrawModeTheKeysMoveTheDrawingViewNotTheAvatar) {
    tapKey(Key::Tab);
    // At the limit the size is 1. The view's speed goes with its height, so a known size lets the
    // expected distance be written as half a second times drawViewSpeed, with no factor for the
    // zoom.
    zoomDrawViewToItsLimit();
    const engine::Vec2 from = at();
    const engine::Vec3 view = drawCam->object().position();
    hold(Key::D);
    host.wait(0.5);
    release(Key::D);
    host.frame();
    EXPECT_EQ(at(), from) << "in draw mode the keys do not walk";
    EXPECT_NEAR(drawCam->object().position().x, view.x + 0.5f * keys->drawViewSpeed, 0.05f)
        << "they move the drawing view, half its height a second";
    EXPECT_FLOAT_EQ(drawCam->object().position().y, view.y);
}

TEST_F(KeyPlay, TheDrawViewsZoomCarriesOverToPlay) {
    tapKey(Key::Tab);
    zoomDrawViewToItsLimit();
    tapKey(Key::Tab);
    EXPECT_FALSE(modes->isDrawModeOn);
    EXPECT_FLOAT_EQ(mainCam->orthographicSize, 1) << "the draw camera's zoom carries over to play";
}

// While the menu is open, walking, drawing and zooming are tried in turn; the size and position
// taken beforehand show that none of them got through.
TEST_F(KeyPlay, PPausesAndOnlyThePauseKeyWorksWhilePaused) {
    const engine::Vec2 from = at();
    const float size = mainCam->orthographicSize;
    tapKey(Key::P);
    EXPECT_TRUE(modes->isPauseMenuOpen);
    EXPECT_FLOAT_EQ(host.rt().time.timeScale(), 0);
    hold(Key::D);
    host.wait(0.5);
    tapKey(Key::Tab);
    tapKey(Key::Plus);
    EXPECT_EQ(at(), from);
    EXPECT_FALSE(modes->isDrawModeOn) << "only the pause key works while paused";
    EXPECT_FLOAT_EQ(mainCam->orthographicSize, size);
    // D is let go before the game resumes, as a key still held would start to walk once time runs
    // again.
    release(Key::D);
    host.frame();
    tapKey(Key::P);
    EXPECT_FALSE(modes->isPauseMenuOpen);
    EXPECT_FLOAT_EQ(host.rt().time.timeScale(), 1);
}

TEST_F(KeyPlay, EscapeClosesThePauseMenuPOpened) {
    tapKey(Key::P);
    ASSERT_TRUE(modes->isPauseMenuOpen);
    tapKey(Key::Escape);
    EXPECT_FALSE(modes->isPauseMenuOpen) << "Escape closes the menu P opened";
}

TEST_F(KeyPlay, KeysTypedIntoALevelNameAreNotPlay) {
    tapKey(Key::P);
    host.click("lvlNameInputField");
    // The field must really be taking text before the keys are typed. P is the telling one:
    // outside a field it would close the menu, whereas Tab is ignored during a pause anyway.
    ASSERT_TRUE(host.rt().keyboard.isOpen());
    tapKey(Key::P);
    tapKey(Key::Tab);
    EXPECT_TRUE(modes->isPauseMenuOpen);
    EXPECT_FALSE(modes->isDrawModeOn);
}

TEST_F(KeyPlay, LosingTheWindowFocusLetsGoOfTheKeysAndTheStick) {
    hold(Key::D);
    // The key pushes right and the stick up, so one walk shows both at work and one loss of focus
    // has to end both. Pad 5 gets no plugged-in event first; its axis report is enough.
    host.padAxis(5, PadAxis::LeftY, 1);
    host.wait(0.5);
    const engine::Vec2 walked = at();
    EXPECT_GT(walked.x, 1);
    EXPECT_GT(walked.y, 1);
    // No key-up or axis event follows, so the stop has to come from the lost focus itself. The
    // avatar may drift a little in the two frames after it, but must then rest exactly.
    host.push(engine::RawEvent{K::FocusLost});
    host.frame(2);
    const engine::Vec2 stopped = at();
    host.wait(1);
    EXPECT_EQ(at(), stopped);
    EXPECT_LT((stopped - walked).length(), 0.3f);
}

TEST_F(KeyPlay, APadPluggedInWhilePlayingWalksTapsDrawsZoomsAndPauses) {
    placeAvatar({0.5f, 0.5f});
    host.padPlugged(9, true);
    host.frame();
    // This fits a dead zone of 0.25: (0.625 - 0.25) / (1 - 0.25) = 0.5. The value 0.1 sent later
    // lies inside that zone and counts as rest.
    host.padAxis(9, PadAxis::LeftX, 0.625f);  // half way past the dead zone: half the pace
    host.wait(1);
    host.padAxis(9, PadAxis::LeftX, 0.1f);  // back to rest, as a real stick never quite is
    host.frame(2);
    EXPECT_NEAR(at().x, 0.5f + keys->keyReach / 2, 0.3f);
    const float stopped = at().x;
    host.wait(0.5);
    EXPECT_EQ(at().x, stopped);

    // Setting the avatar down does not turn it. It still faces right from the walk, so from cell
    // (2, 0) the button reaches the door in cell (3, 0).
    placeAvatar({2.5f, 0.5f});
    fill("collider", 3, 0, 3, 0, &game::tileAssets().leftHingeWoodenDoorClosedTile);
    pressPad(9, PadButton::A);
    EXPECT_EQ(layer("collider").get({3, 0, 0}), &game::tileAssets().leftHingeWoodenDoorOpenTile)
        << "A taps the cell the avatar faces after walking right";

    const float size = mainCam->orthographicSize;
    pressPad(9, PadButton::X);
    EXPECT_TRUE(modes->isDrawModeOn);
    // Starting from size s with factor f, one press of the right shoulder gives s / f, and two of
    // the left one then give s / f * f * f = s * f.
    pressPad(9, PadButton::RightShoulder);
    EXPECT_NEAR(drawCam->orthographicSize, size / keys->zoomStepFactor, 1e-3);
    pressPad(9, PadButton::LeftShoulder);
    pressPad(9, PadButton::LeftShoulder);
    EXPECT_NEAR(drawCam->orthographicSize, size * keys->zoomStepFactor, 1e-3);
    pressPad(9, PadButton::X);
    EXPECT_FALSE(modes->isDrawModeOn);
    pressPad(9, PadButton::Start);
    EXPECT_TRUE(modes->isPauseMenuOpen);
    pressPad(9, PadButton::Start);
    EXPECT_FALSE(modes->isPauseMenuOpen);
    // B steps back as Escape does: with nothing open it pauses, then it closes the pause menu.
    pressPad(9, PadButton::B);
    EXPECT_TRUE(modes->isPauseMenuOpen);
    pressPad(9, PadButton::B);
    EXPECT_FALSE(modes->isPauseMenuOpen);
}

TEST_F(KeyPlay, APadThatVanishesMidMoveOrReportsNonsenseLeavesTheAvatarStill) {
    host.padAxis(2, PadAxis::LeftX, 1);
    host.wait(0.5);
    EXPECT_GT(at().x, 2);
    host.padPlugged(2, false);
    host.frame(2);
    const engine::Vec2 stopped = at();
    host.wait(1);
    EXPECT_EQ(at(), stopped) << "a pad pulled out mid-move lets go of the avatar";

    // Both values lie outside the range of -1 to 1. Clamping them would send the avatar off at
    // full pace, so they have to be read as rest instead, and the log names the pad and the axis.
    host.padAxis(3, PadAxis::LeftX, 1.5f);
    host.padAxis(3, PadAxis::LeftY, -40000);
    host.wait(1);
    EXPECT_EQ(at(), stopped) << "axes beyond their range leave the avatar still";
    EXPECT_TRUE(host.log().contains("gamepad 3: axis LeftX reported 1.500000, outside its range; read as at rest"));

    host.padPlugged(4, true);
    // Pad 3 is still plugged in with its bad readings, so this also shows that one faulty pad does
    // not block another. A negative LeftY walks down.
    host.padAxis(4, PadAxis::LeftY, -1);
    host.wait(0.5);
    EXPECT_LT(at().y, stopped.y - 2) << "another pad plugged in walks at once";
}

TEST_F(KeyPlay, InThePauseMenuThePadMovesTheSelectionAndItsAResumesWithoutTapping) {
    placeAvatar({0.5f, 0.5f});
    // The test asks which cell is faced rather than assuming a direction, then puts a closed door
    // there so that an A that leaked through to play would leave a trace.
    const engine::CellCoord faced = keys->facing().facedCell(body);
    fill("collider", faced.x, faced.y, faced.x, faced.y, &game::tileAssets().leftHingeWoodenDoorClosedTile);
    host.padPlugged(4, true);
    auto& events = host.scene().service<engine::ui::EventSystem>();
    auto selected = [&] { return events.currentSelected() ? events.currentSelected()->name() : "<nothing>"; };
    // Presses a button, gives the menu a moment to act on it, and returns the name of the control
    // that is then selected, so each expectation below reads as one move.
    auto step = [&](PadButton b) {
        pressPad(4, b);
        host.wait(0.15);
        return selected();
    };
    step(PadButton::Start);
    ASSERT_TRUE(modes->isPauseMenuOpen);
    const engine::Vec2 before = at();
    // The d-pad is the menu's now: it never walks the avatar, and the first press starts at
    // the menu's top control; a pad cannot type into the level's name, so it passes on.
    EXPECT_EQ(step(PadButton::DpadDown), "lvlNameInputField");
    EXPECT_EQ(step(PadButton::DpadDown), "lvlDescriptionInputField");
    EXPECT_EQ(step(PadButton::DpadDown), "ResumeButton");
    // These two buttons sit side by side, so right and left lead from one to the other and back.
    EXPECT_EQ(step(PadButton::DpadRight), "SpawnInMapCenter");
    EXPECT_EQ(step(PadButton::DpadLeft), "ResumeButton");
    EXPECT_EQ(at(), before);
    step(PadButton::A);
    EXPECT_FALSE(modes->isPauseMenuOpen);
    EXPECT_EQ(layer("collider").get(faced), &game::tileAssets().leftHingeWoodenDoorClosedTile)
        << "the A that pressed Resume does not also open the door";
    EXPECT_FALSE(events.sendNavigationEvents) << "the d-pad walks again";
    // A fresh press after the menu has closed does open the door. This proves that the door was
    // within reach all along and that the first A was held back on purpose.
    pressPad(4, PadButton::A);
    EXPECT_EQ(layer("collider").get(faced), &game::tileAssets().leftHingeWoodenDoorOpenTile);
}

}  // namespace
