// Game controllers through SDL's game controller interface: a pad plugged in (or found when the
// game starts) is opened and listed, one pulled out is closed and let go, and its buttons and
// axes become the frame's raw events under the pad's id. Sticks are turned to y up.
#pragma once

#include <SDL.h>

#include <map>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class SdlPads {
public:
    SdlPads() = default;
    ~SdlPads();
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;

    // The raw events of one SDL controller event; empty for other events.
    std::vector<RawEvent> translate(const SDL_Event& ev);
    // Where every open pad's axes stand now: the window had lost the focus, and with it the
    // pads' events, so a stick held through the switch is read again.
    std::vector<RawEvent> axesNow() const;
    int openCount() const { return static_cast<int>(open_.size()); }
    // Closes every pad; due before SDL itself shuts down.
    void closeAll();

    // SDL's axis value (-32768 to 32767) as the game reads it: -1 to 1, y up.
    static float axisValue(SDL_GameControllerAxis axis, Sint16 raw);

private:
    std::map<SDL_JoystickID, SDL_GameController*> open_;
};

}  // namespace engine
