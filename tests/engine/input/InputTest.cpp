// The frame's input: the primary pointer follows the first finger, else the left mouse button.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"

using engine::Input;
using engine::RawEvent;
using K = engine::RawEvent::Kind;

namespace {

// Feeds hand-made raw events to an Input and checks what it reports for the pointer, touches,
// keys, named axes and gamepads. Each call of the frame helper is one whole input frame:
// beginFrame, then the events in list order, then endEvents, and the tests query only after that.
// Held keys, fingers and pads live on in the Input from one frame to the next, so a frame with an
// empty list shows which answers end by themselves. Each test builds its own Input, so nothing
// carries over between tests.
void frame(Input& in, std::initializer_list<RawEvent> events) {
    in.beginFrame();
    for (const RawEvent& e : events) in.apply(e);
    in.endEvents();
}

RawEvent ev(K kind, float x, float y, int id = 0) {
    RawEvent e{kind};
    e.position = {x, y};
    e.id = id;
    return e;
}

TEST(InputTest, MousePressHoldRelease) {
    Input in;
    frame(in, {ev(K::MouseDown, 10, 20)});
    EXPECT_TRUE(in.pointerDown() && in.pointerHeld() && !in.pointerUp());
    frame(in, {ev(K::MouseMove, 15, 20)});
    EXPECT_TRUE(!in.pointerDown() && in.pointerHeld());
    EXPECT_EQ(in.pointerPosition(), (engine::Vec2{15, 20}));
    frame(in, {ev(K::MouseUp, 15, 20)});
    // The frame of the release already counts as not held; only pointerUp marks it.
    EXPECT_TRUE(in.pointerUp() && !in.pointerHeld());
}

TEST(InputTest, FirstFingerDrivesThePointerAndTouchesKeepTheirIds) {
    Input in;
    // The mouse press comes later in the list, yet the pointer stays at the finger's (100, 200)
    // and does not jump to (1, 1).
    frame(in, {ev(K::TouchDown, 100, 200, 7), ev(K::MouseDown, 1, 1)});
    EXPECT_TRUE(in.pointerDown());
    EXPECT_EQ(in.pointerPosition(), (engine::Vec2{100, 200}));
    // Finger 9 lands before finger 7 moves, but finger 7 keeps index 0 because it began first. Its
    // delta is 110 - 100 = 10 in x.
    frame(in, {ev(K::TouchDown, 300, 400, 9), ev(K::TouchMove, 110, 200, 7)});
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touches()[0].fingerId, 7);
    EXPECT_EQ(in.touches()[0].phase, engine::TouchPhase::Moved);
    EXPECT_EQ(in.touches()[0].deltaPosition, (engine::Vec2{10, 0}));
    EXPECT_EQ(in.touches()[1].phase, engine::TouchPhase::Began);
    frame(in, {});
    EXPECT_EQ(in.touches()[0].phase, engine::TouchPhase::Stationary);
    frame(in, {ev(K::TouchMove, 110, 200, 7)});  // a replay's "stationary" line
    EXPECT_EQ(in.touches()[0].phase, engine::TouchPhase::Stationary);
    // The mouse button has been down since the first frame. It is released together with the
    // fingers, since the pointer falls back to the mouse when no finger is down and could
    // otherwise still be held.
    frame(in, {ev(K::TouchUp, 110, 200, 7), ev(K::TouchUp, 300, 400, 9), ev(K::MouseUp, 1, 1)});
    EXPECT_TRUE(in.pointerUp());
    EXPECT_EQ(in.touchCount(), 2) << "ended touches are listed in the frame they end";
    frame(in, {});
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.pointerHeld());
}

TEST(InputTest, TouchThatBeginsAndEndsInOneFrame) {
    Input in;
    // A touch has a single phase, and here Ended wins. The began flag keeps the press, so a tap
    // shorter than a frame still gives both pointerDown and pointerUp.
    frame(in, {ev(K::TouchDown, 5, 5, 1), ev(K::TouchUp, 5, 5, 1)});
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_TRUE(in.touches()[0].began);
    EXPECT_EQ(in.touches()[0].phase, engine::TouchPhase::Ended);
    EXPECT_TRUE(in.pointerDown() && in.pointerUp());
}

TEST(InputTest, NamedNavigationInput) {
    Input in;
    RawEvent left{K::KeyDown};
    left.key = engine::Key::Left;
    RawEvent ret{K::KeyDown};
    ret.key = engine::Key::Return;
    frame(in, {left, ret});
    EXPECT_EQ(in.axisRaw("Horizontal"), -1);
    EXPECT_EQ(in.axisRaw("Vertical"), 0);
    EXPECT_TRUE(in.buttonDown("Submit"));
    // An axis name also works as a button name: the Left key that gives -1 presses "Horizontal"
    // too.
    EXPECT_TRUE(in.buttonDown("Horizontal"));
    // buttonDown is true only in the frame of the press, while axisRaw follows the held key and
    // needs no new event.
    frame(in, {});
    EXPECT_FALSE(in.buttonDown("Submit"));
    EXPECT_EQ(in.axisRaw("Horizontal"), -1) << "still held";
}

RawEvent keyEvent(K kind, engine::Key k, bool repeat = false) {
    RawEvent e{kind};
    e.key = k;
    e.repeat = repeat;
    return e;
}

TEST(InputTest, AutoRepeatIsADownButNotAPressAndLosingFocusLetsGoOfHeldKeys) {
    using engine::Key;
    Input in;
    frame(in, {keyEvent(K::KeyDown, Key::W), keyEvent(K::KeyDown, Key::Space)});
    EXPECT_TRUE(in.keyPressed(Key::W) && in.keyDown(Key::W) && in.keyHeld(Key::W));
    frame(in, {keyEvent(K::KeyDown, Key::W, true)});
    EXPECT_TRUE(in.keyDown(Key::W)) << "text fields repeat on it";
    EXPECT_FALSE(in.keyPressed(Key::W)) << "toggles must not flicker while a key is held";
    // Space goes up by its own event and W only through the lost focus, yet both report keyUp.
    frame(in, {keyEvent(K::KeyUp, Key::Space), RawEvent{K::FocusLost}});
    EXPECT_FALSE(in.keyHeld(Key::W));
    EXPECT_TRUE(in.keyUp(Key::W) && in.keyUp(Key::Space));
    // The lost focus cleared W, so keyPressed goes by whether the key was known to be held and not
    // by the repeat flag alone.
    frame(in, {RawEvent{K::FocusGained}, keyEvent(K::KeyDown, Key::W, true)});
    EXPECT_TRUE(in.keyPressed(Key::W)) << "a repeat of a key not known to be held is a fresh press";
}

// The default Count is for events that concern no button, such as PadAdded and PadRemoved.
RawEvent padEvent(K kind, int id, engine::PadButton b = engine::PadButton::Count) {
    RawEvent e{kind};
    e.id = id;
    e.padButton = b;
    return e;
}
RawEvent padAxis(int id, engine::PadAxis a, float v) {
    RawEvent e{K::PadAxisMotion};
    e.id = id;
    e.padAxis = a;
    e.value = v;
    return e;
}

TEST(InputTest, PadsComeAndGoInConnectionOrderWithTheirButtonsAndAxes) {
    using engine::PadAxis;
    using engine::PadButton;
    engine::LogCapture log;
    Input in;
    frame(in, {padEvent(K::PadAdded, 7), padEvent(K::PadButtonDown, 3, PadButton::A)});
    ASSERT_EQ(in.pads().connected().size(), 2u);
    EXPECT_EQ(in.pads().connected()[0].id(), 7) << "first plugged in, first listed";
    const engine::Gamepad* three = in.pads().find(3);
    ASSERT_TRUE(three) << "a button of an unknown pad plugs it in";
    EXPECT_TRUE(three->buttonDown(PadButton::A) && three->buttonHeld(PadButton::A));

    // Values out of range are dropped to 0, not clamped: 1.5 reads as 0 and not as 1. The three
    // bad values of pad 7 share one warning, and its valid LeftX of -0.5 still gets through.
    frame(in, {padAxis(7, PadAxis::LeftX, -0.5f), padAxis(7, PadAxis::LeftY, 1.5f),
               padAxis(7, PadAxis::RightX, std::nanf("")), padAxis(7, PadAxis::LeftTrigger, -0.2f)});
    const engine::Gamepad* seven = in.pads().find(7);
    EXPECT_FLOAT_EQ(seven->axis(PadAxis::LeftX), -0.5f);
    EXPECT_EQ(seven->axis(PadAxis::LeftY), 0) << "beyond the range reads as at rest";
    EXPECT_EQ(seven->axis(PadAxis::RightX), 0);
    EXPECT_EQ(seven->axis(PadAxis::LeftTrigger), 0) << "a trigger does not go below 0";
    EXPECT_EQ(log.texts(engine::LogLevel::Warning).size(), 1u) << "one warning per pad, not one per event";
    EXPECT_FALSE(in.pads().find(3)->buttonDown(PadButton::A));
    EXPECT_TRUE(in.pads().find(3)->buttonHeld(PadButton::A));

    // Losing focus releases pad buttons and centres the axes, but both pads stay connected.
    frame(in, {RawEvent{K::FocusLost}});
    EXPECT_TRUE(in.pads().find(3)->buttonUp(PadButton::A));
    EXPECT_FALSE(in.pads().find(3)->buttonHeld(PadButton::A));
    EXPECT_EQ(in.pads().find(7)->axis(PadAxis::LeftX), 0) << "the stick's release went to another window";

    // The list closes up after a removal: pad 3 moves from index 1 to 0, so only the id names a
    // pad for long.
    frame(in, {padAxis(7, PadAxis::LeftX, 1), padEvent(K::PadRemoved, 7)});
    EXPECT_EQ(in.pads().find(7), nullptr) << "a pad pulled out mid-move is let go";
    ASSERT_EQ(in.pads().connected().size(), 1u);
    EXPECT_EQ(in.pads().connected()[0].id(), 3);
}

}  // namespace
