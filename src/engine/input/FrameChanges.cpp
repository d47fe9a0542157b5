/*
 * Remembers which controls the current frame's events have changed, so that Input::endEvents knows
 * where to cut its queue. The order matters: changesAgain is asked before note and before the
 * event is applied, because a key or button event noted first would collide with itself. The marks
 * alone say only that something changed; the Input state left by the earlier events tells a
 * control still held from one already let go. clear drops all marks so that the next batch starts
 * fresh.
 */
#include "engine/input/FrameChanges.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace engine {

namespace {

template <class T>
bool contains(const std::vector<T>& v, const T& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Guards the index into the three-entry button array: an id outside 0 to 2 is neither recorded nor
// held back.
bool isMouseButton(int id) { return id >= 0 && id < 3; }

}  // namespace

bool FrameChanges::fingerChanged(int id) const { return contains(fingers_, id); }
bool FrameChanges::padChanged(int id) const { return contains(pads_, id); }
bool FrameChanges::padButtonChanged(int id, PadButton b) const { return contains(padButtons_, {id, b}); }

// A mark together with a held state means the key went down in this frame and is still down. A key
// already released is marked but not held, so it does not delay the loss of focus.
bool FrameChanges::heldKeyChanged(const Input& input) const {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (keys_[k] && input.keyHeld(static_cast<Key>(k))) return true;
    return false;
}

// With anyPad the id test passes for every entry. The null check skips a pad that is no longer
// listed, which has no held button left to show.
bool FrameChanges::heldPadButtonChanged(const Input& input, int padId) const {
    for (const auto& [id, b] : padButtons_)
        if (padId == anyPad || id == padId)
            if (const Gamepad* pad = input.pads().find(id); pad && pad->buttonHeld(b)) return true;
    return false;
}

bool FrameChanges::changesAgain(const RawEvent& e, const Input& input) const {
    using K = RawEvent::Kind;
    switch (e.kind) {
        case K::MouseDown:
        case K::MouseUp:
            return isMouseButton(e.id) && mouseButtons_[e.id];
        case K::MouseMove:
            // A release pins the pointer as much as a press does. After a press at (10, 10), a
            // move to (12, 10) waits, while a move to (10, 10) passes because it hides nothing.
            return anyMouseButton_ && !(e.position == input.mousePosition());
        case K::TouchDown:
        case K::TouchUp:
        case K::TouchCancel:
            return fingerChanged(e.id);
        case K::TouchMove:
            // A finger that was down before this frame moves freely. Only one that began in it,
            // and is now somewhere else, has to wait.
            if (!fingerChanged(e.id)) return false;
            for (const Touch& t : input.touches())
                if (t.fingerId == e.id && t.phase == TouchPhase::Began) return !(t.position == e.position);
            return false;
        case K::KeyDown:
            return keys_[static_cast<int>(e.key)] || typed_;
        case K::KeyUp:
            return keys_[static_cast<int>(e.key)];
        case K::FocusGained:
            return focus_;
        case K::FocusLost:
            // Losing the focus lets go of every held key and pad button: one pressed in this
            // frame is seen pressed first.
            return focus_ || heldKeyChanged(input) || heldPadButtonChanged(input, anyPad);
        case K::AppBackground:
        case K::AppForeground:
            return background_;
        case K::PadAdded:
            return padChanged(e.id);
        case K::PadRemoved:
            // A pad pulled out takes its held buttons with it: one pressed in this frame is seen
            // pressed first.
            return padChanged(e.id) || heldPadButtonChanged(input, e.id);
        case K::PadButtonDown:
        case K::PadButtonUp:
            // A pad pulled out in this frame is gone from it; a button of it plugs it in anew.
            return padButtonChanged(e.id, e.padButton) || (padChanged(e.id) && !input.pads().find(e.id));
        // Several of these fit in one frame: wheel deltas add up, text is appended, the latest
        // size wins and a quit request stays set.
        case K::Wheel:
        case K::Text:
        case K::Resize:
        case K::Quit:
        case K::PadAxisMotion:
            return false;
    }
    return false;
}

void FrameChanges::note(const RawEvent& e) {
    using K = RawEvent::Kind;
    switch (e.kind) {
        case K::MouseDown:
        case K::MouseUp:
            if (isMouseButton(e.id)) mouseButtons_[e.id] = anyMouseButton_ = true;
            break;
        case K::TouchDown:
        case K::TouchUp:
        case K::TouchCancel:
            // The check keeps one entry for each finger, however many events it sends.
            if (!fingerChanged(e.id)) fingers_.push_back(e.id);
            break;
        case K::KeyDown:
        case K::KeyUp:
            keys_[static_cast<int>(e.key)] = true;
            break;
        case K::FocusGained:
        case K::FocusLost:
            focus_ = true;
            break;
        case K::AppBackground:
        case K::AppForeground:
            background_ = true;
            break;
        case K::PadAdded:
        case K::PadRemoved:
            if (!padChanged(e.id)) pads_.push_back(e.id);
            break;
        case K::PadButtonDown:
        case K::PadButtonUp:
            if (!padButtonChanged(e.id, e.padButton)) padButtons_.emplace_back(e.id, e.padButton);
            break;
        case K::Text:
            typed_ = true;
            break;
        default:
            break;
    }
}

void FrameChanges::clear() {
    keys_.fill(false);
    mouseButtons_.fill(false);
    anyMouseButton_ = focus_ = background_ = typed_ = false;
    fingers_.clear();
    pads_.clear();
    padButtons_.clear();
}

}  // namespace engine
