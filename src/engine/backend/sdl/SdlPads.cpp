/*
 * Opens and closes controllers as SDL reports them and turns their events into raw events.
 * Everything rests on open_, keyed by SDL's instance id: translate adds a pad when it arrives and
 * drops it when it leaves, and button or axis events of an id not in the map are ignored. axesNow
 * builds the same axis events by asking SDL for the present readings. closeAll has to run while
 * SDL is still up, which SdlBackend's destructor sees to.
 */
#include "engine/backend/sdl/SdlPads.h"

#include <string>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// Gives no value for a button that PadButton has no entry for, such as a paddle; translate then
// drops the event.
std::optional<PadButton> padButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

std::optional<PadAxis> padAxis(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return PadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return PadAxis::RightTrigger;
        default:
            return std::nullopt;
    }
}

RawEvent axisEvent(SDL_JoystickID id, PadAxis axis, float value) {
    RawEvent e{RawEvent::Kind::PadAxisMotion};
    e.id = static_cast<int>(id);
    e.padAxis = axis;
    e.value = value;
    return e;
}

}  // namespace

// Finds an empty map if closeAll was called earlier, since that clears it, so no pad is closed
// twice.
SdlPads::~SdlPads() { closeAll(); }

void SdlPads::closeAll() {
    for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
    open_.clear();
}

float SdlPads::axisValue(SDL_GameControllerAxis axis, Sint16 raw) {
    // The negative half of Sint16 reaches one step further, so each half has its own divisor:
    // -32768 gives exactly -1 and 32767 exactly 1. With 32767 for both, the low end would be about
    // -1.00003, which Gamepads takes for a fault and reads as 0.
    const float v = raw < 0 ? static_cast<float>(raw) / 32768.0f : static_cast<float>(raw) / 32767.0f;
    // SDL counts a stick pushed away from the player as negative y; the game's y is up.
    return axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY ? -v : v;
}

std::vector<RawEvent> SdlPads::translate(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is the device index here; events later name the pad by its instance id.
            SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which);
            if (!pad) {
                Log::warning(std::string("a gamepad was plugged in but cannot be opened: ") + SDL_GetError());
                return {};
            }
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // Opening a pad that is already open returns the same handle with its reference count
            // raised. The close below undoes just that, and the handle kept in open_ stays usable.
            if (open_.count(id)) {
                SDL_GameControllerClose(pad);  // SDL reports pads present at start twice
                return {};
            }
            open_[id] = pad;
            const char* name = SDL_GameControllerName(pad);
            Log::info("gamepad " + std::to_string(id) + " connected: " + (name ? name : "unnamed"));
            RawEvent e{RawEvent::Kind::PadAdded};
            e.id = static_cast<int>(id);
            return {e};
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Here `which` is the instance id, the key of open_. A pad that could not be opened is
            // not found, so no PadRemoved goes out without its PadAdded.
            auto it = open_.find(ev.cdevice.which);
            if (it == open_.end()) return {};
            SDL_GameControllerClose(it->second);
            open_.erase(it);
            // The iterator is invalid after the erase, so the id comes from the event.
            Log::info("gamepad " + std::to_string(ev.cdevice.which) + " disconnected");
            RawEvent e{RawEvent::Kind::PadRemoved};
            e.id = static_cast<int>(ev.cdevice.which);
            return {e};
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto b = padButton(ev.cbutton.button);
            // Events of an unopened pad must stop here, because Gamepads::apply would list the pad
            // on its first button or axis event.
            if (!b || !open_.count(ev.cbutton.which)) return {};
            RawEvent e{ev.type == SDL_CONTROLLERBUTTONDOWN ? RawEvent::Kind::PadButtonDown
                                                           : RawEvent::Kind::PadButtonUp};
            e.id = static_cast<int>(ev.cbutton.which);
            e.padButton = *b;
            return {e};
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto a = padAxis(ev.caxis.axis);
            if (!a || !open_.count(ev.caxis.which)) return {};
            return {axisEvent(ev.caxis.which, *a,
                              axisValue(static_cast<SDL_GameControllerAxis>(ev.caxis.axis), ev.caxis.value))};
        }
        default:
            return {};
    }
}

// Includes axes at rest, pad by pad in order of instance id. Values go through axisValue as in
// translate, so both paths agree on sign and scale.
std::vector<RawEvent> SdlPads::axesNow() const {
    std::vector<RawEvent> out;
    for (const auto& [id, pad] : open_) {
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
            const auto axis = static_cast<SDL_GameControllerAxis>(a);
            if (auto which = padAxis(static_cast<Uint8>(a)))
                out.push_back(axisEvent(id, *which, axisValue(axis, SDL_GameControllerGetAxis(pad, axis))));
        }
    }
    return out;
}

}  // namespace engine
