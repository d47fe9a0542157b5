// Two players at one desktop in the real shared-screen scene: W/A/S/D and the first pad drive
// player 1, the arrows and the second pad player 2, each with their own draw mode, taps and
// zoom; either pauses the shared menu; pads keep their player while the other one comes and goes.
#include <gtest/gtest.h>

#include "SharedScene.h"
#include "engine/physics/Body.h"
#include "engine/ui/Text.h"
#include "game/play/controls/SharedKeyboardAndPadPlay.h"
#include "game/play/modes/SharedModeToggleDrawingScript.h"
#include "game/world/TileAssets.h"

namespace {

using engine::Key;
using engine::PadAxis;
using engine::PadButton;
using shared_test::SharedScene;

// Feeds simulated keys and pads to the host, lets frames run, then reads the bodies, cameras, mode
// flags and cells of the scene to see whose side reacted. The scene must stay the first member:
// members are initialised in order of declaration, and each reference below it is looked up in
// that scene. Input takes effect only as frames run, so the tests read the starting state first,
// send input through the helpers, and compare afterwards.
struct SharedKeys : ::testing::Test {
    SharedScene s;
    game::SharedModeToggleDrawingScript& modes = s.component<game::SharedModeToggleDrawingScript>();
    game::SharedKeyboardAndPadPlay& keys = s.component<game::SharedKeyboardAndPadPlay>();
    engine::Body& body1 = *s.scene().find("Avatar")->getComponent<engine::Body>();
    engine::Body& body2 = *s.scene().find("Avatar2")->getComponent<engine::Body>();
    engine::Camera& cam1 = *s.scene().find("P1Camera")->getComponent<engine::Camera>();
    engine::Camera& cam2 = *s.scene().find("P2Camera")->getComponent<engine::Camera>();

    // Holds a key for `seconds`, lets go, and runs the frame the last step lands in.
    void holdFor(Key k, double seconds) {
        s.host.keyDown(k);
        s.host.wait(seconds);
        s.host.keyUp(k);
        s.host.frame(2);
    }
    // Runs a frame after the key, so the caller can assert on the result at once.
    void tapKey(Key k) {
        s.host.key(k);
        s.host.frame();
    }
    // The frame between down and up keeps the press and the release in separate frames.
    void pressPad(int id, PadButton b) {
        s.host.padButton(id, b, true);
        s.host.frame();
        s.host.padButton(id, b, false);
        s.host.frame();
    }
    // Only sets the axis: the caller runs the frames and sends 0 to let the stick go.
    void stick(int id, float x) { s.host.padAxis(id, PadAxis::LeftX, x); }
    // A button without a text below it gives an empty string, so a comparison fails instead of
    // reading through null.
    std::string label(const char* button) {
        auto* text = s.scene().find(button)->getComponentInChildren<engine::ui::Text>();
        return text ? text->text : "";
    }
};

// The avatars start side by side, player 2 on the right; they walk apart, as they would push
// each other when walking together.
TEST_F(SharedKeys, WasdWalksPlayerOneAndTheArrowsPlayerTwo) {
    const engine::Vec2 one = body1.position(), two = body2.position();
    ASSERT_LT(one.x, two.x);
    holdFor(Key::A, 1);
    // keyReach counts as the distance walked in one second: A held for 1 s expects all of it, Up
    // held for 0.5 s expects half.
    EXPECT_NEAR(body1.position().x, one.x - keys.keyReach, 0.3f);
    EXPECT_EQ(body2.position(), two);
    holdFor(Key::Up, 0.5);
    EXPECT_NEAR(body2.position().y, two.y + keys.keyReach / 2, 0.3f);
    EXPECT_NEAR(body1.position().y, one.y, 1e-4);
}

TEST_F(SharedKeys, EachPlayerDrawsTapsAndZoomsWithTheirOwnKeys) {
    // A door beside each avatar, to its right.
    const engine::Vec2 one = body1.position(), two = body2.position();
    // A plain cast rounds towards zero and would pick the wrong cell left of the origin: x = -0.5
    // lies in cell -1, which floor gives, so the door goes to cell 0.
    const engine::CellCoord door1{static_cast<int>(std::floor(one.x)) + 1, static_cast<int>(std::floor(one.y)), 0};
    const engine::CellCoord door2{static_cast<int>(std::floor(two.x)) + 1, static_cast<int>(std::floor(two.y)), 0};
    s.layer("collider").set(door1, &game::tileAssets().leftHingeWoodenDoorClosedTile);
    s.layer("collider").set(door2, &game::tileAssets().leftHingeMetalDoorClosedTile);
    tapKey(Key::D);  // both turn to face their doors
    tapKey(Key::Right);
    tapKey(Key::Space);
    EXPECT_EQ(s.layer("collider").get(door1), &game::tileAssets().leftHingeWoodenDoorClosedTile)
        << "taps are off until the player has been in and out of draw mode";

    tapKey(Key::Tab);
    EXPECT_TRUE(modes.p1DrawModeIsOn);
    EXPECT_FALSE(modes.p2DrawModeIsOn);
    EXPECT_EQ(label("P1DrawModeToggle"), "Play");
    // This second Tab takes player 1 out of draw mode, and the two Backspaces take player 2 in and
    // out, which turns on taps for both.
    tapKey(Key::Tab);
    tapKey(Key::Backspace);
    tapKey(Key::Backspace);
    EXPECT_FALSE(modes.p1DrawModeIsOn || modes.p2DrawModeIsOn);
    tapKey(Key::Space);
    EXPECT_EQ(s.layer("collider").get(door1), &game::tileAssets().leftHingeWoodenDoorOpenTile);
    // Player 2's taps are on by now, so the closed door shows that Space is not their key, not
    // that their taps are off.
    EXPECT_EQ(s.layer("collider").get(door2), &game::tileAssets().leftHingeMetalDoorClosedTile)
        << "Space is player 1's";
    tapKey(Key::Return);
    EXPECT_EQ(s.layer("collider").get(door2), &game::tileAssets().leftHingeMetalDoorOpenTile);
    EXPECT_TRUE(s.shown("P1FacingMarker") && s.shown("P2FacingMarker"));

    const float size1 = cam1.orthographicSize, size2 = cam2.orthographicSize;
    tapKey(Key::E);
    // A smaller orthographic size shows less of the world, so zooming in divides and zooming out
    // multiplies. With a factor of 1.25, a size of 10 would become 8 after E and 12.5 after Minus.
    EXPECT_NEAR(cam1.orthographicSize, size1 / keys.zoomStepFactor, 1e-3);
    tapKey(Key::Minus);
    EXPECT_NEAR(cam2.orthographicSize, size2 * keys.zoomStepFactor, 1e-3);
    EXPECT_NEAR(cam1.orthographicSize, size1 / keys.zoomStepFactor, 1e-3) << "each zooms their own view";
}

TEST_F(SharedKeys, EitherPlayerPausesTheSharedMenuAndNothingElseWorksMeanwhile) {
    tapKey(Key::P);
    EXPECT_TRUE(modes.isPauseMenuOpen);
    const engine::Vec2 one = body1.position();
    holdFor(Key::D, 0.3);
    tapKey(Key::Tab);
    EXPECT_EQ(body1.position(), one);
    EXPECT_FALSE(modes.p1DrawModeIsOn);
    // Pads get their players while the menu is already open: 4 goes to player 1 and 5 to player 2.
    s.host.padPlugged(4, true);
    s.host.padPlugged(5, true);
    s.host.frame();
    pressPad(5, PadButton::Start);
    EXPECT_FALSE(modes.isPauseMenuOpen) << "player 2's Start closes the menu player 1's P opened";
}

TEST_F(SharedKeys, PadsKeepTheirPlayerWhileTheOtherComesAndGoes) {
    // The pad with the higher id comes first, with a frame before the next, so seats given by id
    // instead of by order of arrival would fail the test.
    s.host.padPlugged(7, true);
    s.host.frame();
    s.host.padPlugged(3, true);
    s.host.frame();
    const engine::Vec2 one = body1.position(), two = body2.position();
    // Player 1 is pushed left and player 2 right throughout, so the avatars part and neither
    // shoves the other.
    stick(7, -1);
    s.host.wait(0.5);
    stick(7, 0);
    s.host.frame(2);
    EXPECT_LT(body1.position().x, one.x - 2) << "the first pad plugged in drives player 1";
    EXPECT_EQ(body2.position(), two);

    s.host.padPlugged(7, false);
    s.host.frame();
    // Player 1 has walked since the start, so the later checks need this new position to compare
    // with.
    const engine::Vec2 oneNow = body1.position();
    stick(3, 1);
    s.host.wait(0.5);
    stick(3, 0);
    s.host.frame(2);
    EXPECT_GT(body2.position().x, two.x + 2) << "the second pad still drives player 2";
    EXPECT_EQ(body1.position(), oneNow) << "and did not move over to player 1";

    // Pad 3 still holds player 2's seat, so this new id can only take the one pad 7 left.
    s.host.padPlugged(9, true);
    s.host.frame();
    stick(9, -1);
    s.host.wait(0.5);
    EXPECT_LT(body1.position().x, oneNow.x - 2) << "a pad plugged in again takes the free seat";
}

}  // namespace
