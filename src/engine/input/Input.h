// This frame's input: primary pointer, mouse, every touch by finger id, keys, typed text and
// the screen. Screen positions are pixels with (0, 0) at the bottom-left corner, y up.
// Backends feed raw events; the engine turns them into the per-frame state below.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Gamepads.h"
#include "engine/math/Vec.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the previous frame
    bool began = false;  // went down this frame (also when it ended in the same frame)
    bool indirect = false;
};

// Keys by what their caps say (the keyboard layout decides which key gives a letter). Plus is
// also the key that gives '=' unshifted on layouts where '+' needs Shift, and both keypad signs.
enum class Key {
    Return,
    Escape,
    Left,
    Right,
    Up,
    Down,
    Backspace,
    Delete,
    Home,
    End,
    Tab,
    Space,
    Plus,
    Minus,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    // Either Ctrl key; held with a letter it makes a shortcut (Ctrl+A in a text field).
    Control,
    // Either Shift key; held with Ctrl+Z it turns undo into redo.
    Shift,
    Count
};

enum class Orientation { Portrait, LandscapeLeft, LandscapeRight, PortraitUpsideDown, AutoRotation };

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

struct RawEvent {
    enum class Kind {
        MouseDown,
        MouseUp,
        MouseMove,
        Wheel,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        Text,
        KeyDown,
        KeyUp,
        FocusGained,
        FocusLost,
        AppBackground,
        AppForeground,
        Resize,
        Quit,
        PadAdded,
        PadRemoved,
        PadButtonDown,
        PadButtonUp,
        PadAxisMotion,
    };
    explicit RawEvent(Kind k = Kind::MouseMove) : kind(k) {}
    Kind kind;
    Vec2 position{};  // screen pixels, bottom-left origin (Wheel: scroll delta)
    int id = 0;       // finger id, or mouse button index
    Key key = Key::Return;
    bool repeat = false;                     // KeyDown: sent by the keyboard's auto-repeat while the key is held
    std::string text;                        // Text: UTF-8
    int width = 0, height = 0;               // Resize
    PadButton padButton = PadButton::Count;  // PadButtonDown, PadButtonUp
    PadAxis padAxis = PadAxis::Count;        // PadAxisMotion, with its new value
    float value = 0;
};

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
    void beginFrame();
    void apply(const RawEvent& e);
    void endEvents();  // after all of the frame's events: derive the primary pointer
    bool quitRequested() const { return quit_; }

private:
    struct ButtonState {
        bool down = false, held = false, up = false;
    };
    struct KeyState {
        bool down = false, pressed = false, held = false, up = false, used = false;
    };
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
};

}  // namespace engine
