// Keys and pads read as one player's controls: sticks with their dead zone, directions that add
// up to one walk, and zoom controls that repeat while held.
#include <gtest/gtest.h>

#include <cmath>

#include "game/play/controls/PlayerControls.h"

namespace {

using engine::Input;
using engine::Key;
using engine::PadAxis;
using engine::PadButton;
using engine::RawEvent;
using game::ControlFrame;
using game::ControlScheme;
using game::PlayerControls;
using K = RawEvent::Kind;

// One frame at 60 a second, so half a second is 30 frames and a tenth is 6; the zoom test's frame
// numbers depend on it.
constexpr float dt = 1.0f / 60;

RawEvent key(K kind, Key k) {
    RawEvent e{kind};
    e.key = k;
    return e;
}
RawEvent pad(K kind, int id, PadButton b) {
    RawEvent e{kind};
    e.id = id;
    e.padButton = b;
    return e;
}
RawEvent axis(int id, PadAxis a, float v) {
    RawEvent e{K::PadAxisMotion};
    e.id = id;
    e.padAxis = a;
    e.value = v;
    return e;
}

// Input and controls live as long as the reader, so a key or stick stays as last posted until a
// later frame changes it. Tests therefore send only the changes.
struct Reader {
    explicit Reader(ControlScheme scheme = ControlScheme::soloPlayer()) : controls(std::move(scheme)) {}
    // Events must be posted between beginFrame and endEvents, and the controls read after both, so
    // that they see the whole frame at once.
    ControlFrame frame(std::initializer_list<RawEvent> events = {}) {
        in.beginFrame();
        for (const RawEvent& e : events) in.post(e);
        in.endEvents();
        return controls.read(in, dt);
    }
    Input in;
    PlayerControls controls;
};

TEST(PlayerControls, AStickRestsInsideItsDeadZoneAndReachesFullTiltAtItsRim) {
    struct Case {
        engine::Vec2 stick;
        float walk;
    };
    // The values fit a dead zone of 0.25 with the rest stretched to 0..1: (0.625 - 0.25) / 0.75 =
    // 0.5. The pair (0.15, -0.15) is about 0.21 long and still rests, while (0.8, 0.8) is about
    // 1.13 long and is held to 1.
    const Case cases[] = {{{0.2f, 0}, 0}, {{0.15f, -0.15f}, 0}, {{0.625f, 0}, 0.5f}, {{1, 0}, 1}, {{0.8f, 0.8f}, 1}};
    for (const Case& c : cases)
        EXPECT_NEAR(PlayerControls::stickWalk(c.stick).length(), c.walk, 1e-5) << c.stick.x << " " << c.stick.y;
    const engine::Vec2 w = PlayerControls::stickWalk({0, -0.625f});
    EXPECT_NEAR(w.y, -0.5f, 1e-5) << "the direction is kept";
}

TEST(PlayerControls, DirectionsAddUpToOneWalkAndTellPressesAndReleases) {
    Reader r;
    // Up and right would add up to a length of about 1.41, so the sum has to be cut back to 1.
    ControlFrame f = r.frame({key(K::KeyDown, Key::W), key(K::KeyDown, Key::D)});
    EXPECT_NEAR(f.move.length(), 1, 1e-5) << "a diagonal is no faster";
    EXPECT_GT(f.move.x, 0);
    EXPECT_GT(f.move.y, 0);
    EXPECT_TRUE(f.moveStarted);
    f = r.frame({key(K::KeyDown, Key::Right)});
    EXPECT_TRUE(f.moveStarted) << "another direction pressed is a new press";
    EXPECT_NEAR(f.move.length(), 1, 1e-5) << "D and Right together walk as one";
    // D and Right are both still held, so one A cancels them only if keys for the same direction
    // count once. W is held too, which is why only x is checked.
    f = r.frame({key(K::KeyDown, Key::A)});
    EXPECT_FLOAT_EQ(f.move.x, 0) << "left cancels right";
    // The keys are let go in the very frame the stick tilts, so the walk never drops to zero and
    // no release is told.
    f = r.frame({key(K::KeyUp, Key::W), key(K::KeyUp, Key::A), key(K::KeyUp, Key::D), key(K::KeyUp, Key::Right),
                 axis(2, PadAxis::LeftY, -1)});
    EXPECT_FLOAT_EQ(f.move.y, -1) << "the stick takes over";
    EXPECT_FALSE(f.moveEnded);
    f = r.frame({axis(2, PadAxis::LeftY, -0.1f)});
    EXPECT_TRUE(f.moveEnded) << "a stick let back into its dead zone is a release";
    EXPECT_FLOAT_EQ(f.move.length(), 0);
    f = r.frame({pad(K::PadButtonDown, 2, PadButton::DpadLeft)});
    EXPECT_FLOAT_EQ(f.move.x, -1);
    EXPECT_TRUE(f.moveStarted);
}

TEST(PlayerControls, AHeldZoomStepsAtThePressThenHalfASecondLaterThenEveryTenth) {
    Reader r;
    std::vector<int> stepFrames;
    for (int frame = 0; frame < 60; ++frame) {
        const ControlFrame f = r.frame(frame == 0 ? std::initializer_list<RawEvent>{key(K::KeyDown, Key::Plus)}
                                                  : std::initializer_list<RawEvent>{});
        // Records the frame once per step, so two steps in one frame would show up as a repeated
        // number. A negative count would add nothing here, hence the separate check below.
        for (int s = 0; s < f.zoomSteps; ++s) stepFrames.push_back(frame);
        EXPECT_GE(f.zoomSteps, 0);
    }
    // 0 is the press, 30 the half-second wait, then every 6 frames. The next repeat would fall on
    // frame 60, the one read right after this, where Plus is released and the shoulder pressed:
    // the result must be -1 alone.
    EXPECT_EQ(stepFrames, (std::vector<int>{0, 30, 36, 42, 48, 54}));
    // The other way at once, on a pad: a fresh press steps at once, out.
    EXPECT_EQ(r.frame({key(K::KeyUp, Key::Plus), pad(K::PadButtonDown, 1, PadButton::LeftShoulder)}).zoomSteps, -1);
    // The shoulder is still held, but its own half-second wait has only begun.
    EXPECT_EQ(r.frame().zoomSteps, 0);
}

TEST(PlayerControls, ASchemeHearsOnlyItsKeysAndItsPad) {
    Reader r(ControlScheme::sharedPlayerTwo());
    // PadAdded carries no button, so Count merely fills the argument. Pad 10 appears first and so
    // counts as the first pad, whatever its number.
    ControlFrame f = r.frame({pad(K::PadAdded, 10, PadButton::Count), key(K::KeyDown, Key::W),
                              key(K::KeyDown, Key::Space), axis(10, PadAxis::LeftX, 1)});
    EXPECT_FLOAT_EQ(f.move.length(), 0) << "W and the first pad belong to the other player";
    EXPECT_FALSE(f.tap);
    // Pad 11 is the second to be heard from. Its stick gives the left and the Down key the down,
    // so one player's pad and keys combine in a single walk.
    f = r.frame({axis(11, PadAxis::LeftX, -1), pad(K::PadButtonDown, 11, PadButton::A), key(K::KeyDown, Key::Down)});
    EXPECT_LT(f.move.x, 0);
    EXPECT_LT(f.move.y, 0);
    EXPECT_TRUE(f.tap) << "the second pad's A taps";
    // P goes in along with two keys this scheme does hear, so a false togglePause cannot come from
    // a frame that was ignored altogether.
    f = r.frame({key(K::KeyDown, Key::Return), key(K::KeyDown, Key::Backspace), key(K::KeyDown, Key::P)});
    EXPECT_TRUE(f.tap && f.toggleDraw) << "Return and Backspace are player 2's";
    EXPECT_FALSE(f.togglePause) << "the shared pause key is player 1's";
}

}  // namespace
