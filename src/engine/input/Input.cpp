/*
 * Turns the queue of posted events into one consistent state per frame. beginFrame wipes what
 * lasted a single frame (downs, ups, deltas, typed text) and keeps what is held; endEvents then
 * applies events from the front of the queue until FrameChanges reports a second change, and
 * derives the primary pointer from the result. beginFrame has to come before endEvents, or the
 * last frame's presses would show again. Posting only queues, so nothing changes for the game
 * until endEvents.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A stick nearer its centre than this reads as at rest for navigation: a worn stick that never
// quite centres must not wander through the menu.
constexpr float kNavigationStickDeadZone = 0.5f;

// The limit itself counts as rest: 0.5 gives 0. Beyond it the value passes unscaled, so 0.6 stays
// 0.6.
float stickPastDeadZone(float v) { return std::abs(v) > kNavigationStickDeadZone ? v : 0.0f; }

}  // namespace

// Sums keys and d-pads over all pads and falls back to the left stick when the sum is 0. An
// unknown name reads 0.
float Input::axisRaw(std::string_view name) const {
    const bool horizontal = name == "Horizontal";
    if (!horizontal && name != "Vertical") return 0;
    const Key plus = horizontal ? Key::Right : Key::Up, minus = horizontal ? Key::Left : Key::Down;
    const PadButton padPlus = horizontal ? PadButton::DpadRight : PadButton::DpadUp;
    const PadButton padMinus = horizontal ? PadButton::DpadLeft : PadButton::DpadDown;
    // Opposite directions cancel: Left and Right held together give 0, and the stick then decides.
    // Right on the keyboard plus right on a d-pad gives 2, which the clamp below brings back to 1.
    float held = (keyHeld(plus) ? 1.0f : 0.0f) - (keyHeld(minus) ? 1.0f : 0.0f);
    float stick = 0;
    for (const Gamepad& pad : pads_.connected()) {
        held += (pad.buttonHeld(padPlus) ? 1.0f : 0.0f) - (pad.buttonHeld(padMinus) ? 1.0f : 0.0f);
        const float v = stickPastDeadZone(pad.axis(horizontal ? PadAxis::LeftX : PadAxis::LeftY));
        // The stick tilted furthest wins, whatever its sign: of 0.6 and -0.8 the result is -0.8.
        // On a tie the pad connected first keeps it.
        if (std::abs(v) > std::abs(stick)) stick = v;
    }
    // A key or a d-pad button counts in full; the stick only when none of them is held.
    if (held != 0) return std::clamp(held, -1.0f, 1.0f);
    return stick;
}

// Keys are read through keyDown, which includes auto-repeat, so a held arrow key can step through
// a menu again and again. Sticks take no part here, and an unknown name is false.
bool Input::buttonDown(std::string_view name) const {
    auto anyPad = [this](PadButton b) {
        for (const Gamepad& pad : pads_.connected())
            if (pad.buttonDown(b)) return true;
        return false;
    };
    if (name == "Submit") return keyDown(Key::Return) || anyPad(PadButton::A);
    if (name == "Cancel") return keyDown(Key::Escape);
    if (name == "Horizontal")
        return keyDown(Key::Left) || keyDown(Key::Right) || anyPad(PadButton::DpadLeft) || anyPad(PadButton::DpadRight);
    if (name == "Vertical")
        return keyDown(Key::Up) || keyDown(Key::Down) || anyPad(PadButton::DpadUp) || anyPad(PadButton::DpadDown);
    return false;
}

void Input::releaseHeldKeys() {
    // Only keys that were held report a release; setting up on the others would show releases of
    // keys nobody pressed.
    for (auto& k : keys_)
        if (k.held) k.held = false, k.up = true;
    pads_.releaseAll();
}

// A size of zero or less, as a minimised window may report, becomes 1, so dividing by the width or
// height stays possible.
void Input::setScreenSize(int w, int h) {
    screenWidth_ = std::max(1, w);
    screenHeight_ = std::max(1, h);
}

// Ended and cancelled touches stay listed until the next beginFrame but are passed over here, so a
// new finger reusing the id gets its own entry. The pointer holds only until touches_ is next
// added to or erased from.
Touch* Input::findTouch(int id) {
    for (auto& t : touches_)
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) return &t;
    return nullptr;
}

void Input::beginFrame() {
    // This must come before the phases are reset: once set to Stationary, a finished touch could
    // no longer be told from a resting one and would stay for good.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        t.began = false;
    }
    for (auto& b : mouse_) b.down = b.up = false;
    for (auto& k : keys_) k.down = k.pressed = k.up = k.used = false;
    pads_.beginFrame();
    scroll_ = {};
    typed_.clear();
    focusChanged_ = backgroundChanged_ = false;
    pointerDown_ = pointerUp_ = false;
}

void Input::apply(const RawEvent& e) {
    using K = RawEvent::Kind;
    switch (e.kind) {
        case K::MouseMove:
            mousePosition_ = e.position;
            break;
        case K::MouseDown:
            mousePosition_ = e.position;
            // The position is taken for any button, but only ids 0 to 2 have a state to set.
            if (e.id >= 0 && e.id < 3) mouse_[e.id].down = mouse_[e.id].held = true;
            break;
        case K::MouseUp:
            mousePosition_ = e.position;
            if (e.id >= 0 && e.id < 3) {
                mouse_[e.id].up = true;
                mouse_[e.id].held = false;
            }
            break;
        case K::Wheel:
            scroll_ = scroll_ + e.position;
            break;
        case K::TouchDown: {
            if (findTouch(e.id)) break;  // a finger cannot go down twice
            Touch t;
            t.fingerId = e.id;
            t.phase = TouchPhase::Began;
            t.position = e.position;
            t.began = true;
            touches_.push_back(t);
            break;
        }
        case K::TouchMove:
            if (Touch* t = findTouch(e.id)) {
                // A finger reported where it already is stays stationary.
                if (t->phase != TouchPhase::Began && !(e.position == t->position)) t->phase = TouchPhase::Moved;
                // Deltas add up over the frame: moves from x = 10 to 13 and then to 18 give 3 + 5
                // = 8.
                t->deltaPosition = t->deltaPosition + (e.position - t->position);
                t->position = e.position;
            }
            break;
        case K::TouchUp:
        case K::TouchCancel:
            // Once the phase is Ended or Cancelled, findTouch no longer returns this touch, so a
            // second release of the same finger is ignored.
            if (Touch* t = findTouch(e.id)) {
                t->deltaPosition = t->deltaPosition + (e.position - t->position);
                t->position = e.position;
                t->phase = e.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Cancelled;
            }
            break;
        case K::Text:
            typed_ += e.text;
            break;
        case K::KeyDown: {
            auto& k = keys_[static_cast<int>(e.key)];
            // A repeat without a press first (the key went down while another window had the
            // focus) is a press of its own.
            if (!e.repeat || !k.held) k.pressed = true;
            k.down = k.held = true;
            break;
        }
        case K::KeyUp: {
            auto& k = keys_[static_cast<int>(e.key)];
            k.up = true;
            k.held = false;
            break;
        }
        case K::FocusGained:
            focus_ = true, focusChanged_ = true;
            break;
        case K::FocusLost:
            focus_ = false, focusChanged_ = true;
            releaseHeldKeys();
            break;
        case K::AppBackground:
            background_ = true, backgroundChanged_ = true;
            break;
        case K::AppForeground:
            background_ = false, backgroundChanged_ = true;
            break;
        case K::Resize:
            setScreenSize(e.width, e.height);
            break;
        case K::Quit:
            quit_ = true;
            break;
        case K::PadAdded:
        case K::PadRemoved:
        case K::PadButtonDown:
        case K::PadButtonUp:
        case K::PadAxisMotion:
            pads_.apply(e);
            break;
    }
}

void Input::post(RawEvent e) { waiting_.push_back(std::move(e)); }

// Takes at least one event whenever any wait: with the marks just cleared, changesAgain is false
// for the first one. An event held back in one frame therefore opens the next.
void Input::endEvents() {
    changes_.clear();
    std::size_t taken = 0;
    for (; taken < waiting_.size(); ++taken) {
        const RawEvent& e = waiting_[taken];
        // With 1003 events waiting, the first three are taken unasked; at the fourth, 1000 are
        // left, which is not above the limit, and the usual rule returns. At most 1000 events
        // remain afterwards. Events taken this way are still noted, so later ones are checked
        // against them.
        const bool flood = waiting_.size() - taken > maxWaitingEvents;
        if (!flood && changes_.changesAgain(e, *this)) break;
        changes_.note(e);
        apply(e);
    }
    // Erasing waits until the loop is done, because e refers into the queue. The event that
    // stopped the loop stays in front.
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(taken));

    // The first finger drives the primary pointer while any finger is down; the left mouse
    // button does otherwise.
    const Touch* first = touches_.empty() ? nullptr : &touches_.front();
    // A finger that ended in this frame is still listed, which is how its release reaches
    // pointerUp_ at the place where it lifted.
    if (first) {
        const bool ended = first->phase == TouchPhase::Ended || first->phase == TouchPhase::Cancelled;
        pointerDown_ = first->began;
        pointerUp_ = ended;
        pointerHeld_ = !ended;
        pointerPosition_ = first->position;
        primaryFromTouch_ = true;
        primaryFinger_ = first->fingerId;
        return;
    }
    if (primaryFromTouch_) {
        // The last finger lifted in an earlier frame: nothing is held.
        primaryFromTouch_ = false;
        pointerHeld_ = false;
    }
    const auto& left = mouse_[idx(MouseButton::Left)];
    pointerDown_ = left.down;
    pointerUp_ = left.up;
    pointerHeld_ = left.held;
    pointerPosition_ = mousePosition_;
}

}  // namespace engine
