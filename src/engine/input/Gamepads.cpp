/*
 * Keeps the state of the connected pads up to date from raw events. In each frame beginFrame has
 * to come before the events: it clears the down and up marks, which apply then sets afresh, while
 * held buttons and axis values last from frame to frame. releaseAll brings all pads to rest
 * without unlisting them.
 */
#include "engine/input/Gamepads.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Indexed by the enum's value, so the order must match PadButton. The asserts below compare the
// counts alone and would not notice two names swapped.
constexpr const char* buttonNames[] = {"A",
                                       "B",
                                       "X",
                                       "Y",
                                       "Back",
                                       "Guide",
                                       "Start",
                                       "LeftStick",
                                       "RightStick",
                                       "LeftShoulder",
                                       "RightShoulder",
                                       "DpadUp",
                                       "DpadDown",
                                       "DpadLeft",
                                       "DpadRight"};
constexpr const char* axisNames[] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
static_assert(std::size(buttonNames) == static_cast<std::size_t>(PadButton::Count));
static_assert(std::size(axisNames) == static_cast<std::size_t>(PadAxis::Count));

bool isTrigger(PadAxis a) { return a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger; }

// The finite check turns away NaN and infinities. A value of -0.5 passes for a stick but not for a
// trigger.
bool inRange(PadAxis a, float v) { return std::isfinite(v) && v <= 1.0f && v >= (isTrigger(a) ? 0.0f : -1.0f); }

}  // namespace

const char* padButtonName(PadButton b) { return buttonNames[static_cast<int>(b)]; }
const char* padAxisName(PadAxis a) { return axisNames[static_cast<int>(a)]; }

// The match is exact, including case: "a" finds nothing.
std::optional<PadButton> padButtonNamed(std::string_view name) {
    for (int i = 0; i < static_cast<int>(PadButton::Count); ++i)
        if (name == buttonNames[i]) return static_cast<PadButton>(i);
    return std::nullopt;
}

std::optional<PadAxis> padAxisNamed(std::string_view name) {
    for (int i = 0; i < static_cast<int>(PadAxis::Count); ++i)
        if (name == axisNames[i]) return static_cast<PadAxis>(i);
    return std::nullopt;
}

const Gamepad* Gamepads::find(int id) const {
    auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Gamepad& p) { return p.id() == id; });
    return it == pads_.end() ? nullptr : &*it;
}

// The pointer is good until pads_ next grows or shrinks, so use it at once and don't store it.
Gamepad* Gamepads::findOrAdd(int id) {
    for (Gamepad& p : pads_)
        if (p.id() == id) return &p;
    pads_.emplace_back(id);
    return &pads_.back();
}

void Gamepads::beginFrame() {
    for (Gamepad& p : pads_)
        for (auto& b : p.buttons_) b.down = b.up = false;
}

void Gamepads::apply(const RawEvent& e) {
    using K = RawEvent::Kind;
    switch (e.kind) {
        case K::PadAdded:
            findOrAdd(e.id);
            break;
        case K::PadRemoved:
            // The pad goes with its state, so buttons still held give no up mark.
            std::erase_if(pads_, [&](const Gamepad& p) { return p.id() == e.id; });
            break;
        case K::PadButtonDown:
        case K::PadButtonUp: {
            // Count is no real button, and its index would lie past the end of buttons_.
            if (e.padButton == PadButton::Count) break;
            auto& b = findOrAdd(e.id)->buttons_[Gamepad::idx(e.padButton)];
            if (e.kind == K::PadButtonDown) {
                // A second down while held makes no new mark. A press and release within one frame
                // leave down and up both set and held false.
                if (!b.held) b.down = true;
                b.held = true;
            } else if (b.held) {
                b.held = false;
                b.up = true;
            }
            break;
        }
        case K::PadAxisMotion: {
            if (e.padAxis == PadAxis::Count) break;
            Gamepad& pad = *findOrAdd(e.id);
            float v = e.value;
            if (!inRange(e.padAxis, v)) {
                // Warns once for each listed pad, whichever axis it was; a pad removed and added
                // again starts afresh.
                if (!pad.faultReported_)
                    Log::warning("gamepad " + std::to_string(e.id) + ": axis " + padAxisName(e.padAxis) + " reported " +
                                 std::to_string(v) + ", outside its range; read as at rest");
                pad.faultReported_ = true;
                v = 0;
            }
            pad.axes_[static_cast<int>(e.padAxis)] = v;
            break;
        }
        default:
            break;
    }
}

// The up marks last until the next beginFrame. Axes stay at 0 until new motion events arrive,
// which SdlPads::axesNow supplies when the focus returns.
void Gamepads::releaseAll() {
    for (Gamepad& p : pads_) {
        for (auto& b : p.buttons_)
            if (b.held) b.held = false, b.up = true;
        p.axes_.fill(0);
    }
}

}  // namespace engine
