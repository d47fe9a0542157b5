// The game controllers plugged in, in the order they were connected: each one's buttons (went
// down, held, went up this frame) and axes. Pads come and go while the game runs; a pad that is
// gone is simply no longer listed, so nothing it last reported keeps acting.
//
// Axes read from -1 to 1 with y up (a stick pushed away from the player reads LeftY = 1);
// triggers from 0 to 1. A value outside its range, or not a number, is a fault of the device or
// its driver and reads as the axis at rest.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

struct RawEvent;

enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// The names replays and log lines use: "A", "Start", "LeftShoulder", "DpadUp", "LeftX" ...
const char* padButtonName(PadButton b);
const char* padAxisName(PadAxis a);
std::optional<PadButton> padButtonNamed(std::string_view name);
std::optional<PadAxis> padAxisNamed(std::string_view name);

class Gamepad {
public:
    explicit Gamepad(int id) : id_(id) {}
    // The backend's id of the pad, unique while it is plugged in.
    int id() const { return id_; }
    bool buttonDown(PadButton b) const { return buttons_[idx(b)].down; }
    bool buttonHeld(PadButton b) const { return buttons_[idx(b)].held; }
    bool buttonUp(PadButton b) const { return buttons_[idx(b)].up; }
    float axis(PadAxis a) const { return axes_[static_cast<int>(a)]; }

private:
    friend class Gamepads;
    struct ButtonState {
        bool down = false, held = false, up = false;
    };
    static int idx(PadButton b) { return static_cast<int>(b); }
    int id_;
    std::array<ButtonState, static_cast<int>(PadButton::Count)> buttons_{};
    std::array<float, static_cast<int>(PadAxis::Count)> axes_{};
    bool faultReported_ = false;
};

class Gamepads {
public:
    const std::vector<Gamepad>& connected() const { return pads_; }
    const Gamepad* find(int id) const;

    void beginFrame();
    // PadAdded, PadRemoved, PadButtonDown, PadButtonUp, PadAxisMotion; a button or axis of a
    // pad not yet listed connects it first.
    void apply(const RawEvent& e);
    // Every button let go and every axis at rest (the window lost the focus, and with it the
    // pads' events).
    void releaseAll();

private:
    Gamepad* findOrAdd(int id);
    std::vector<Gamepad> pads_;
};

}  // namespace engine
