// Which controls one frame's events have changed so far: the keys, the mouse buttons, the
// fingers, the pad buttons and the pads themselves, the window's focus and the app's place in
// the foreground. A frame shows each control's state once, so a second change of the same
// control (a click's release after its press, the next press after a release) cannot be shown
// in the same frame without hiding the first: the input keeps it, and all that follows it, for
// the next frame.
//
// A pointer moved after it was pressed in this frame is such a second change too: the press is
// seen where it landed, the move a frame later. So is a key pressed after text was typed in the
// frame: a frame shows its keys before its text, and the Return or Backspace that comes right
// after the last letter must find that letter typed.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/input/Gamepads.h"
#include "engine/input/RawEvent.h"

namespace engine {

class Input;

class FrameChanges {
public:
    // True when `e` would change a control this frame has already changed (`input` is the
    // state after the frame's events so far).
    bool changesAgain(const RawEvent& e, const Input& input) const;
    // `e` is taken into the frame.
    void note(const RawEvent& e);
    void clear();

private:
    bool fingerChanged(int id) const;
    bool padChanged(int id) const;
    bool padButtonChanged(int id, PadButton b) const;
    bool heldKeyChanged(const Input& input) const;
    static constexpr int anyPad = -1;
    bool heldPadButtonChanged(const Input& input, int padId) const;

    std::array<bool, static_cast<int>(Key::Count)> keys_{};
    std::array<bool, 3> mouseButtons_{};
    bool anyMouseButton_ = false;
    std::vector<int> fingers_;
    std::vector<int> pads_;  // plugged in or pulled out
    std::vector<std::pair<int, PadButton>> padButtons_;
    bool focus_ = false;
    bool background_ = false;
    bool typed_ = false;
};

}  // namespace engine
