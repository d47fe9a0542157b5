// The frame's input: the primary pointer follows the first finger, else the left mouse button;
// every change of a control is seen in a frame of its own, in the order it came.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"

using engine::Input;
using engine::RawEvent;
using K = engine::RawEvent::Kind;

namespace {

// Posts the events between beginFrame() and endEvents(), so they all belong to one frame. An empty
// list still runs a frame: it ages the state by one frame and lets waiting events in, which is how
// the tests below step forward.
void frame(Input& in, std::initializer_list<RawEvent> events) {
    in.beginFrame();
    for (const RawEvent& e : events) in.post(e);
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
    // A press sets down and held in the same frame. Down lasts for that one frame, while held
    // stays until the release.
    EXPECT_TRUE(in.pointerDown() && in.pointerHeld() && !in.pointerUp());
    frame(in, {ev(K::MouseMove, 15, 20)});
    EXPECT_TRUE(!in.pointerDown() && in.pointerHeld());
    EXPECT_EQ(in.pointerPosition(), (engine::Vec2{15, 20}));
    frame(in, {ev(K::MouseUp, 15, 20)});
    EXPECT_TRUE(in.pointerUp() && !in.pointerHeld());
}

TEST(InputTest, FirstFingerDrivesThePointerAndTouchesKeepTheirIds) {
    Input in;
    // The finger is posted before the mouse press of the same frame, so the pointer must read
    // (100, 200) and not (1, 1).
    frame(in, {ev(K::TouchDown, 100, 200, 7), ev(K::MouseDown, 1, 1)});
    EXPECT_TRUE(in.pointerDown());
    EXPECT_EQ(in.pointerPosition(), (engine::Vec2{100, 200}));
    // Finger 9 is posted ahead of finger 7's move, yet 7 stays at index 0 because it landed first.
    // Its delta is 110 - 100 = 10 in x.
    frame(in, {ev(K::TouchDown, 300, 400, 9), ev(K::TouchMove, 110, 200, 7)});
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touches()[0].fingerId, 7);
    EXPECT_EQ(in.touches()[0].phase, engine::TouchPhase::Moved);
    EXPECT_EQ(in.touches()[0].deltaPosition, (engine::Vec2{10, 0}));
    EXPECT_EQ(in.touches()[1].phase, engine::TouchPhase::Began);
    // With no event for either finger, a frame by itself turns Moved and Began into Stationary.
    frame(in, {});
    EXPECT_EQ(in.touches()[0].phase, engine::TouchPhase::Stationary);
    frame(in, {ev(K::TouchMove, 110, 200, 7)});  // a replay's "stationary" line
    EXPECT_EQ(in.touches()[0].phase, engine::TouchPhase::Stationary);
    // The mouse button pressed in the first frame is let go here too. Otherwise it could still
    // hold the pointer once the fingers are gone, and the last check would not hold.
    frame(in, {ev(K::TouchUp, 110, 200, 7), ev(K::TouchUp, 300, 400, 9), ev(K::MouseUp, 1, 1)});
    EXPECT_TRUE(in.pointerUp());
    EXPECT_EQ(in.touchCount(), 2) << "ended touches are listed in the frame they end";
    frame(in, {});
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.pointerHeld());
}

TEST(InputTest, TouchThatBeginsAndEndsBetweenTwoFramesIsDownInOneAndUpInTheNext) {
    Input in;
    // The finger's begin takes this frame, so its end has to wait: one event is left in the queue
    // and the touch still reads Began. The empty frame that follows takes the end.
    frame(in, {ev(K::TouchDown, 5, 5, 1), ev(K::TouchUp, 5, 5, 1)});
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_TRUE(in.touches()[0].began);
    EXPECT_EQ(in.touches()[0].phase, engine::TouchPhase::Began);
    EXPECT_TRUE(in.pointerDown() && in.pointerHeld() && !in.pointerUp());
    EXPECT_EQ(in.waitingEvents(), 1u);
    frame(in, {});
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, engine::TouchPhase::Ended);
    EXPECT_TRUE(!in.pointerDown() && in.pointerUp());
    EXPECT_EQ(in.waitingEvents(), 0u);
}

// Declared ahead of their definitions because the case table needs them. The default arguments
// stand here and must not be repeated in the definitions. Count as the button is for events that
// concern no button, such as PadAdded.
RawEvent keyEvent(K kind, engine::Key k, bool repeat = false);
RawEvent padEvent(K kind, int id, engine::PadButton b = engine::PadButton::Count);

// What a frame shows of the controls the sequences below use, e.g. "mouse:down,held@10,10 Z:up".
std::string shown(const Input& in) {
    using engine::Key;
    // The parts come out in a fixed order: mouse, touches, keys in table order, pad, text, focus.
    // Expected strings must follow that order and not the order of the events, so Z is written
    // before Control even when Control went down first.
    std::string out;
    auto add = [&](const std::string& part) { out += (out.empty() ? "" : " ") + part; };
    // Joins the names of the flags that are set with commas. An empty result means the control is
    // idle, and the callers then leave it out.
    auto flags = [](std::initializer_list<std::pair<bool, const char*>> fs) {
        std::string f;
        for (auto [on, name] : fs)
            if (on) f += (f.empty() ? "" : ",") + std::string(name);
        return f;
    };
    // Coordinates are cut to whole numbers, so a fraction in a case's position would not show up
    // in the comparison.
    auto at = [](engine::Vec2 p) { return "@" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); };
    using engine::MouseButton;
    // A position is written only along with a button flag, so a frame that merely moves the mouse
    // shows nothing for it.
    if (auto f = flags({{in.mouseButtonDown(MouseButton::Left), "down"},
                        {in.mouseButtonHeld(MouseButton::Left), "held"},
                        {in.mouseButtonUp(MouseButton::Left), "up"}});
        !f.empty())
        add("mouse:" + f + at(in.mousePosition()));
    // Unlike the other controls, a touch is written whenever it is listed, even when it is
    // stationary.
    for (const engine::Touch& t : in.touches()) {
        // Indexed by the numeric value of the phase, so the names must stay in the order of the
        // TouchPhase enumerators.
        static const char* phases[] = {"began", "moved", "stationary", "ended", "cancelled"};
        add("touch" + std::to_string(t.fingerId) + ":" + phases[static_cast<int>(t.phase)] + at(t.position));
    }
    // A key missing from this table never appears in the result, so a new case that uses another
    // key needs an entry here first.
    const std::pair<Key, const char*> keys[] = {{Key::A, "A"},
                                                {Key::B, "B"},
                                                {Key::W, "W"},
                                                {Key::Z, "Z"},
                                                {Key::Plus, "Plus"},
                                                {Key::Control, "Control"},
                                                {Key::Backspace, "Backspace"}};
    // "down" is written only for a key that is down without being pressed, which is an
    // auto-repeat. A first press thus reads "pressed,held" and a repeat "down,held".
    for (auto [k, name] : keys)
        if (auto f = flags({{in.keyPressed(k), "pressed"},
                            {in.keyDown(k) && !in.keyPressed(k), "down"},
                            {in.keyHeld(k), "held"},
                            {in.keyUp(k), "up"}});
            !f.empty())
            add(std::string(name) + ":" + f);
    // Only the pad with id 0 and its A button are looked at, and nothing is written while no such
    // pad is connected.
    if (const engine::Gamepad* pad = in.pads().find(0))
        if (auto f = flags({{pad->buttonDown(engine::PadButton::A), "down"},
                            {pad->buttonHeld(engine::PadButton::A), "held"},
                            {pad->buttonUp(engine::PadButton::A), "up"}});
            !f.empty())
            add("padA:" + f);
    if (!in.typedText().empty()) add("text:" + in.typedText());
    // Written in each frame without focus, not just in the one where it was lost.
    if (!in.hasFocus()) add("unfocused");
    return out;
}

RawEvent typed(const char* text) {
    RawEvent e{K::Text};
    e.text = text;
    return e;
}

TEST(InputTest, EveryChangeOfAControlIsSeenInAFrameOfItsOwnInTheOrderItCame) {
    using engine::Key;
    using engine::PadButton;
    struct Case {
        const char* what;
        std::vector<RawEvent> events;  // all posted before one frame
        // One string per frame until the queue is empty. The lists are compared whole, so a frame
        // too many or too few fails as well.
        std::vector<std::string> frames;
    };
    // A second change of the same control waits, and what was posted after it waits behind it. In
    // the fast typing case A's release may not share a frame with A's press, so it opens the
    // second frame, which also has room for B's press and the letter b; B's release makes the
    // third. Backspace has not changed before, yet it waits as well, because a letter was already
    // typed in that frame and the press must find it in place.
    const Case cases[] = {
        {"a click inside one frame",
         {ev(K::MouseDown, 10, 10), ev(K::MouseUp, 10, 10)},
         {"mouse:down,held@10,10", "mouse:up@10,10"}},
        {"down, up, down again",
         {ev(K::MouseDown, 10, 10), ev(K::MouseUp, 10, 10), ev(K::MouseDown, 10, 10)},
         {"mouse:down,held@10,10", "mouse:up@10,10", "mouse:down,held@10,10"}},
        {"a press is seen where it landed, the drag after it a frame later",
         {ev(K::MouseDown, 10, 10), ev(K::MouseMove, 30, 10), ev(K::MouseUp, 30, 10)},
         {"mouse:down,held@10,10", "mouse:up@30,10"}},
        {"a quick tap of a finger that slid",
         {ev(K::TouchDown, 5, 5, 1), ev(K::TouchMove, 8, 5, 1), ev(K::TouchUp, 8, 5, 1)},
         {"touch1:began@5,5", "touch1:ended@8,5"}},
        {"a finger lifted and put down again",
         {ev(K::TouchDown, 5, 5, 1), ev(K::TouchUp, 5, 5, 1), ev(K::TouchDown, 9, 9, 1)},
         {"touch1:began@5,5", "touch1:ended@5,5", "touch1:began@9,9"}},
        {"a quick tap of +",
         {keyEvent(K::KeyDown, Key::Plus), keyEvent(K::KeyUp, Key::Plus)},
         {"Plus:pressed,held", "Plus:up"}},
        {"Ctrl+Z typed fast: Ctrl is still held when Z goes down",
         {keyEvent(K::KeyDown, Key::Control), keyEvent(K::KeyDown, Key::Z), keyEvent(K::KeyUp, Key::Z),
          keyEvent(K::KeyUp, Key::Control)},
         {"Z:pressed,held Control:pressed,held", "Z:up Control:up"}},
        {"typing fast keeps each letter with its key",
         {keyEvent(K::KeyDown, Key::A), typed("a"), keyEvent(K::KeyUp, Key::A), keyEvent(K::KeyDown, Key::B),
          typed("b"), keyEvent(K::KeyUp, Key::B)},
         {"A:pressed,held text:a", "A:up B:pressed,held text:b", "B:up"}},
        {"a key pressed right after the last letter finds the letter typed",
         {keyEvent(K::KeyDown, Key::A), typed("a"), keyEvent(K::KeyDown, Key::Backspace),
          keyEvent(K::KeyUp, Key::Backspace)},
         {"A:pressed,held text:a", "A:held Backspace:pressed,held", "A:held Backspace:up"}},
        {"every auto-repeat counts",
         {keyEvent(K::KeyDown, Key::Backspace), keyEvent(K::KeyDown, Key::Backspace, true),
          keyEvent(K::KeyDown, Key::Backspace, true)},
         {"Backspace:pressed,held", "Backspace:down,held", "Backspace:down,held"}},
        {"a key pressed just before the focus went is seen pressed",
         {keyEvent(K::KeyDown, Key::W), RawEvent{K::FocusLost}},
         {"W:pressed,held", "W:up unfocused"}},
        {"a quick press of a pad button",
         {padEvent(K::PadButtonDown, 0, PadButton::A), padEvent(K::PadButtonUp, 0, PadButton::A)},
         {"padA:down,held", "padA:up"}},
        {"different controls share a frame",
         {ev(K::MouseDown, 10, 10), keyEvent(K::KeyDown, Key::Plus), ev(K::TouchDown, 5, 5, 1)},
         {"mouse:down,held@10,10 touch1:began@5,5 Plus:pressed,held"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh Input for each case, so that no held key or lost focus carries over to the next
        // one.
        Input in;
        // The same steps as frame(), written out because an initializer_list cannot be made from
        // the case's vector.
        in.beginFrame();
        for (const RawEvent& e : c.events) in.post(e);
        in.endEvents();
        std::vector<std::string> frames{shown(in)};
        // The bound of 10 ends the loop even if the queue never empties. The longest case needs 3
        // frames.
        while (in.waitingEvents() > 0 && frames.size() < 10) {
            frame(in, {});
            frames.push_back(shown(in));
        }
        EXPECT_EQ(frames, c.frames);
    }
}

TEST(InputTest, AFloodOfChangesIsTakenAtOnceBeyondTheWaitingLimit) {
    Input in;
    in.beginFrame();
    // Gives 2 * 3000 = 6000 events, which must be more than maxWaitingEvents for the checks below
    // to mean anything.
    const int clicks = 3000;
    for (int i = 0; i < clicks; ++i) {
        in.post(ev(K::MouseDown, 10, 10));
        in.post(ev(K::MouseUp, 10, 10));
    }
    in.endEvents();
    // Without a limit the queue would keep nearly all of the events, as each one changes the
    // button again. Those beyond the limit are taken in the first frame instead, oldest first, and
    // what remains is exactly the limit.
    EXPECT_EQ(in.waitingEvents(), Input::maxWaitingEvents);
    EXPECT_FALSE(in.mouseButtonHeld(engine::MouseButton::Left)) << "the state after the events taken, a release last";
    // Starts at 1 for the frame that posted the clicks. Presses and releases of one button
    // alternate, so each waiting event needs a frame of its own, and the very last one is a
    // release. The bound of 6000 only guards against an endless loop.
    int frames = 1;
    for (; in.waitingEvents() > 0 && frames < 2 * clicks; ++frames) frame(in, {});
    EXPECT_EQ(frames, 1 + static_cast<int>(Input::maxWaitingEvents));
    EXPECT_TRUE(in.mouseButtonUp(engine::MouseButton::Left));
}

TEST(InputTest, NamedNavigationInput) {
    Input in;
    RawEvent left{K::KeyDown};
    left.key = engine::Key::Left;
    RawEvent ret{K::KeyDown};
    ret.key = engine::Key::Return;
    frame(in, {left, ret});
    // The left arrow pulls the horizontal axis to -1 and leaves the vertical one at rest. The axis
    // name also works as a button name, which is checked two lines on.
    EXPECT_EQ(in.axisRaw("Horizontal"), -1);
    EXPECT_EQ(in.axisRaw("Vertical"), 0);
    EXPECT_TRUE(in.buttonDown("Submit"));
    EXPECT_TRUE(in.buttonDown("Horizontal"));
    // The frame has no events, so the down state of the button ends while the axis, which follows
    // the held key, stays at -1.
    frame(in, {});
    EXPECT_FALSE(in.buttonDown("Submit"));
    EXPECT_EQ(in.axisRaw("Horizontal"), -1) << "still held";
}

RawEvent keyEvent(K kind, engine::Key k, bool repeat) {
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
    // The last argument marks the event as an auto-repeat of the W that is still held from the
    // frame before.
    frame(in, {keyEvent(K::KeyDown, Key::W, true)});
    EXPECT_TRUE(in.keyDown(Key::W)) << "text fields repeat on it";
    EXPECT_FALSE(in.keyPressed(Key::W)) << "toggles must not flicker while a key is held";
    // W gets no KeyUp of its own: losing the focus releases it. Space has its own release in the
    // same frame, and both must report up together.
    frame(in, {keyEvent(K::KeyUp, Key::Space), RawEvent{K::FocusLost}});
    EXPECT_FALSE(in.keyHeld(Key::W));
    EXPECT_TRUE(in.keyUp(Key::W) && in.keyUp(Key::Space));
    // The focus loss already let go of W, so this repeat finds the key up and counts as a new
    // press.
    frame(in, {RawEvent{K::FocusGained}, keyEvent(K::KeyDown, Key::W, true)});
    EXPECT_TRUE(in.keyPressed(Key::W)) << "a repeat of a key not known to be held is a fresh press";
}

RawEvent padEvent(K kind, int id, engine::PadButton b) {
    RawEvent e{kind};
    e.id = id;
    e.padButton = b;
    return e;
}
// The value is passed on as given, so a test can post one that is out of range or not a number.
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
    // Set up before the first event, so that the warning count further down covers each frame up
    // to that point.
    engine::LogCapture log;
    Input in;
    // Pad 7 is announced, while pad 3 turns up only through its button. The higher id comes first,
    // which tells connection order apart from order by id.
    frame(in, {padEvent(K::PadAdded, 7), padEvent(K::PadButtonDown, 3, PadButton::A)});
    ASSERT_EQ(in.pads().connected().size(), 2u);
    EXPECT_EQ(in.pads().connected()[0].id(), 7) << "first plugged in, first listed";
    const engine::Gamepad* three = in.pads().find(3);
    ASSERT_TRUE(three) << "a button of an unknown pad plugs it in";
    EXPECT_TRUE(three->buttonDown(PadButton::A) && three->buttonHeld(PadButton::A));

    // One good value and three that are refused: 1.5 lies above the range, the next is not a
    // number, and -0.2 is below a trigger's lowest value. The refused ones read 0, and together
    // they cause a single warning because they come from the same pad.
    frame(in, {padAxis(7, PadAxis::LeftX, -0.5f), padAxis(7, PadAxis::LeftY, 1.5f),
               padAxis(7, PadAxis::RightX, std::nanf("")), padAxis(7, PadAxis::LeftTrigger, -0.2f)});
    const engine::Gamepad* seven = in.pads().find(7);
    EXPECT_FLOAT_EQ(seven->axis(PadAxis::LeftX), -0.5f);
    EXPECT_EQ(seven->axis(PadAxis::LeftY), 0) << "beyond the range reads as at rest";
    EXPECT_EQ(seven->axis(PadAxis::RightX), 0);
    EXPECT_EQ(seven->axis(PadAxis::LeftTrigger), 0) << "a trigger does not go below 0";
    EXPECT_EQ(log.texts(engine::LogLevel::Warning).size(), 1u) << "one warning per pad, not one per event";
    // The pad's button ages like a key: down lasts one frame, held stays on without further
    // events.
    EXPECT_FALSE(in.pads().find(3)->buttonDown(PadButton::A));
    EXPECT_TRUE(in.pads().find(3)->buttonHeld(PadButton::A));

    // Losing the focus releases buttons and centres axes, but the pads stay connected, so find()
    // still returns both.
    frame(in, {RawEvent{K::FocusLost}});
    EXPECT_TRUE(in.pads().find(3)->buttonUp(PadButton::A));
    EXPECT_FALSE(in.pads().find(3)->buttonHeld(PadButton::A));
    EXPECT_EQ(in.pads().find(7)->axis(PadAxis::LeftX), 0) << "the stick's release went to another window";

    // The move and the removal share one frame, and the removal wins: the pad is gone at once and
    // pad 3 moves up to index 0.
    frame(in, {padAxis(7, PadAxis::LeftX, 1), padEvent(K::PadRemoved, 7)});
    EXPECT_EQ(in.pads().find(7), nullptr) << "a pad pulled out mid-move is let go";
    ASSERT_EQ(in.pads().connected().size(), 1u);
    EXPECT_EQ(in.pads().connected()[0].id(), 3);
}

}  // namespace
