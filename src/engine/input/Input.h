// This frame's input: primary pointer, mouse, every touch by finger id, keys, typed text and
// the screen. Screen positions are pixels with (0, 0) at the bottom-left corner, y up.
//
// Backends post raw events in the order they happened; each frame takes them in that order,
// up to the first that would change a key, a mouse button, a finger or a pad button a second
// time (or move a pointer pressed in this frame). That event and all after it wait for the next
// frame. So a frame's state is always the state after some first events, every press and every
// release is seen in a frame of its own (a click whose down and up came within one frame is
// down in one frame and up in the next; down, up, down again is three frames), and what was
// held with what stays in order (Ctrl still held when Z went down). A press is therefore never
// seen together with its own release: `began` touches of a frame have not ended in it.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/FrameChanges.h"
#include "engine/input/Gamepads.h"
#include "engine/input/RawEvent.h"
#include "engine/math/Vec.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the previous frame
    bool began = false;  // went down this frame
    bool indirect = false;
};

enum class Orientation { Portrait, LandscapeLeft, LandscapeRight, PortraitUpsideDown, AutoRotation };

class Input {
public:
    // Primary pointer: the first finger on a touch screen, otherwise the left mouse button.
    bool pointerDown() const { return pointerDown_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerUp() const { return pointerUp_; }
    Vec2 pointerPosition() const { return pointerPosition_; }

    bool mousePresent() const { return mousePresent_; }
    Vec2 mousePosition() const { return mousePosition_; }
    bool mouseButtonDown(MouseButton b) const { return mouse_[idx(b)].down; }
    bool mouseButtonHeld(MouseButton b) const { return mouse_[idx(b)].held; }
    bool mouseButtonUp(MouseButton b) const { return mouse_[idx(b)].up; }
    Vec2 scrollDelta() const { return scroll_; }

    bool touchSupported() const { return touchSupported_; }
    // Touches in the order their fingers went down; an ended touch is listed in the frame it
    // ended and gone in the next.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }

    // Went down this frame, auto-repeats of a held key included (text editing wants them).
    bool keyDown(Key k) const { return keys_[static_cast<int>(k)].down; }
    // Went down this frame by a press of the player's, not by auto-repeat (toggles want this).
    bool keyPressed(Key k) const { return keys_[static_cast<int>(k)].pressed; }
    bool keyHeld(Key k) const { return keys_[static_cast<int>(k)].held; }
    bool keyUp(Key k) const { return keys_[static_cast<int>(k)].up; }
    // The game controllers plugged in, first connected first.
    const Gamepads& pads() const { return pads_; }
    // A key that something has already acted on this frame (a text field being typed into
    // takes every key, an open list closes on Escape): game shortcuts leave a used key alone.
    void useKey(Key k) { keys_[static_cast<int>(k)].used = true; }
    bool keyUsed(Key k) const { return keys_[static_cast<int>(k)].used; }
    // UTF-8 text typed this frame.
    const std::string& typedText() const { return typed_; }

    // Named navigation input: axes "Horizontal" and "Vertical" (arrow keys, every pad's d-pad
    // and left stick), buttons "Submit" (Return, a pad's A) and "Cancel" (Escape; a pad's B
    // steps back through the game's own back handling). A held key or d-pad button gives -1 or
    // 1, a stick its tilt once past a dead zone.
    float axisRaw(std::string_view name) const;
    bool buttonDown(std::string_view name) const;

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    Orientation orientation() const { return orientation_; }
    // Losing the focus lets go of every held key and pad button and rests every pad axis: their
    // releases would go to another window.
    bool hasFocus() const { return focus_; }
    bool focusChangedThisFrame() const { return focusChanged_; }
    bool backgroundChangedThisFrame() const { return backgroundChanged_; }
    bool inBackground() const { return background_; }

    // Screen side: what the game asked of the display (the backend applies it).
    void requestOrientation(Orientation o) { requestedOrientation_ = o; }
    Orientation requestedOrientation() const { return requestedOrientation_; }

    // Engine side.
    void setScreenSize(int w, int h);
    void setOrientation(Orientation o) { orientation_ = o; }
    void setMousePresent(bool v) { mousePresent_ = v; }
    void setTouchSupported(bool v) { touchSupported_ = v; }
    // An event of the platform's, in the order they happen; a frame takes it in endEvents.
    void post(RawEvent e);
    void beginFrame();
    // After the backend's events: takes this frame's share of the posted events (see above)
    // and derives the primary pointer.
    void endEvents();
    // Posted events left for the coming frames.
    std::size_t waitingEvents() const { return waiting_.size(); }
    // Events waiting beyond this many are taken at once, changes or not: input that comes far
    // faster than frames (a stuck key bouncing, a flood of synthetic clicks) must not queue up
    // without end. A player's presses never come near it.
    static constexpr std::size_t maxWaitingEvents = 1000;
    bool quitRequested() const { return quit_; }

private:
    struct ButtonState {
        bool down = false, held = false, up = false;
    };
    struct KeyState {
        bool down = false, pressed = false, held = false, up = false, used = false;
    };
    void apply(const RawEvent& e);
    void releaseHeldKeys();
    static int idx(MouseButton b) { return static_cast<int>(b); }
    Touch* findTouch(int id);

    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    Vec2 pointerPosition_{};
    bool mousePresent_ = true;
    bool touchSupported_ = true;
    Vec2 mousePosition_{};
    std::array<ButtonState, 3> mouse_{};
    Vec2 scroll_{};
    std::vector<Touch> touches_;
    std::array<KeyState, static_cast<int>(Key::Count)> keys_{};
    Gamepads pads_;
    std::string typed_;
    int screenWidth_ = 540, screenHeight_ = 960;
    Orientation orientation_ = Orientation::Portrait;
    Orientation requestedOrientation_ = Orientation::Portrait;
    bool focus_ = true, focusChanged_ = false;
    bool background_ = false, backgroundChanged_ = false;
    bool quit_ = false;
    bool primaryFromTouch_ = false;
    int primaryFinger_ = -1;
    std::deque<RawEvent> waiting_;
    FrameChanges changes_;
};

}  // namespace engine
