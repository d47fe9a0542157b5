/*
 * Turns raw key and pad state into one ControlFrame per call of read(). Keys and d-pads merge into
 * held directions, stick tilts are added to them, and the sum is cut to length 1. Whether the
 * player was moving and how long zoom has been held carry over from call to call, so starts, ends
 * and repeats come out right only when read() runs once a frame. reset() clears that memory when
 * reading was interrupted.
 */
#include "game/play/controls/PlayerControls.h"

#include <algorithm>
#include <cmath>

#include "game/play/controls/PadSeats.h"

namespace game {

namespace {

using engine::Key;
using engine::PadButton;

engine::Vec2 clampLength(engine::Vec2 v) {
    const float len = v.length();
    return len > 1 ? engine::Vec2{v.x / len, v.y / len} : v;
}

}  // namespace

engine::Vec2 PlayerControls::stickWalk(engine::Vec2 stick) {
    const float len = stick.length();
    // Leaves before the division below, so a centred stick never divides by zero; written as a
    // negation, it also turns a NaN tilt into no walk.
    if (!(len > stickDeadZone)) return {};
    // The rest of the range is stretched over 0 to 1, so a walk starts gently at the dead zone's
    // edge: a tilt of 0.625 gives 0.375 / 0.75 = 0.5. The cap is for sticks that report corners
    // longer than 1.
    const float scaled = std::min(1.0f, (len - stickDeadZone) / (1.0f - stickDeadZone));
    return {stick.x / len * scaled, stick.y / len * scaled};
}

std::vector<const engine::Gamepad*> PlayerControls::pads(const engine::Input& input) const {
    const auto& all = input.pads().connected();
    std::vector<const engine::Gamepad*> out;
    if (scheme_.pad == ControlScheme::allPads) {
        for (const auto& p : all) out.push_back(&p);
    } else if (seats_) {
        // An empty seat leaves the list empty, so read() goes on with the keys alone.
        if (const engine::Gamepad* pad = seats_->at(input.pads(), scheme_.pad)) out.push_back(pad);
    } else if (scheme_.pad >= 0 && scheme_.pad < static_cast<int>(all.size())) {
        out.push_back(&all[scheme_.pad]);
    }
    return out;
}

void PlayerControls::reset() {
    // A direction still held at the next read() then counts as a new start, and no end is reported
    // for the walk that was cut off.
    moving_ = false;
    zoomHeld_ = 0;
}

int PlayerControls::zoomSteps(int held, bool pressed, float realDelta) {
    if (held == 0) {
        zoomHeld_ = 0;
        return 0;
    }
    // A fresh press or a change of direction steps at once and restarts the delay, even if the
    // other zoom control was repeating.
    if (pressed || held != zoomHeld_) {
        zoomHeld_ = held;
        zoomHeldFor_ = 0;
        nextZoomRepeat_ = zoomRepeatDelay;
        return held;
    }
    // Frame times add up with rounding: a repeat due within a hair of now is due now.
    constexpr float hair = 1e-4f;
    zoomHeldFor_ += realDelta;
    int steps = 0;
    // A loop, as one slow frame can owe several steps: if the held time jumps to 0.75, the repeats
    // due at 0.5, 0.6 and 0.7 all count and the next is due at 0.8.
    while (zoomHeldFor_ + hair >= nextZoomRepeat_) {
        steps += held;
        nextZoomRepeat_ += zoomRepeatEvery;
    }
    return steps;
}

ControlFrame PlayerControls::read(const engine::Input& input, float realDelta) {
    ControlFrame f;
    // A direction is held when any of its keys or d-pad buttons is; opposite ones cancel.
    bool up = false, left = false, down = false, right = false, pressed = false;
    for (const MoveKeys& m : scheme_.moveKeys) {
        up = up || input.keyHeld(m.up), left = left || input.keyHeld(m.left);
        down = down || input.keyHeld(m.down), right = right || input.keyHeld(m.right);
        for (Key k : {m.up, m.left, m.down, m.right}) pressed = pressed || input.keyPressed(k);
    }
    engine::Vec2 stick{};
    // A key something else has acted on this frame (a text field took it) is not the player's
    // shortcut.
    const ActionKeys& actions = scheme_.actions;
    auto held = [&](Key k) { return k != ControlScheme::none && input.keyHeld(k); };
    auto pressedKey = [&](Key k) { return k != ControlScheme::none && input.keyPressed(k) && !input.keyUsed(k); };
    bool zoomInHeld = held(actions.zoomIn);
    bool zoomOutHeld = held(actions.zoomOut);
    bool zoomPressed = pressedKey(actions.zoomIn) || pressedKey(actions.zoomOut);
    f.tap = pressedKey(actions.tap);
    f.toggleDraw = pressedKey(actions.draw);
    f.togglePause = pressedKey(actions.pause);
    for (const engine::Gamepad* pad : pads(input)) {
        up = up || pad->buttonHeld(PadButton::DpadUp), left = left || pad->buttonHeld(PadButton::DpadLeft);
        down = down || pad->buttonHeld(PadButton::DpadDown), right = right || pad->buttonHeld(PadButton::DpadRight);
        for (PadButton b : {PadButton::DpadUp, PadButton::DpadLeft, PadButton::DpadDown, PadButton::DpadRight})
            pressed = pressed || pad->buttonDown(b);
        stick = stick + stickWalk({pad->axis(engine::PadAxis::LeftX), pad->axis(engine::PadAxis::LeftY)});
        f.tap = f.tap || pad->buttonDown(PadButton::A);
        f.toggleDraw = f.toggleDraw || pad->buttonDown(PadButton::X);
        f.togglePause = f.togglePause || pad->buttonDown(PadButton::Start);
        zoomInHeld = zoomInHeld || pad->buttonHeld(PadButton::RightShoulder);
        zoomOutHeld = zoomOutHeld || pad->buttonHeld(PadButton::LeftShoulder);
        zoomPressed =
            zoomPressed || pad->buttonDown(PadButton::RightShoulder) || pad->buttonDown(PadButton::LeftShoulder);
    }

    // A diagonal walks no faster than a straight line.
    const engine::Vec2 keys{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f), (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
    f.move = clampLength(keys + stick);
    const bool movingNow = f.move.length() > 0;
    // A new key or d-pad press counts as a start even in mid-walk; a stick starts a walk only from
    // rest.
    f.moveStarted = movingNow && (pressed || !moving_);
    f.moveEnded = moving_ && !movingNow;
    moving_ = movingNow;

    // Both zoom directions held give 0, which also clears the repeat, so letting one go steps the
    // other way at once.
    const int zoomHeld = (zoomInHeld ? 1 : 0) - (zoomOutHeld ? 1 : 0);
    f.zoomSteps = zoomSteps(zoomHeld, zoomPressed, realDelta);
    return f;
}

}  // namespace game
