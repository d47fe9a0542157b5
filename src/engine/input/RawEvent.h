// What the platform reports, one event at a time and in the order it happened: a key, a mouse
// button, a finger, a pad button going down or up, a move, typed text, the window's focus and
// size. Backends post these to the Input (Input::post), which turns them into frames.
#pragma once

#include <string>

#include "engine/input/Gamepads.h"
#include "engine/math/Vec.h"

namespace engine {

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
    // Either Alt key; held while pressing on the map in draw mode it picks the tile there.
    Alt,
    Count
};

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

}  // namespace engine
