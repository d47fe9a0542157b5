// SDL events turned into the frame's raw events: window pixels (top-left origin, logical
// units) become screen pixels (bottom-left origin, the renderer's output pixels), fingers
// are placed on the screen, Ctrl drags play two fingers, game controllers are opened and read.
// No window is needed, so tests can feed it made-up events.
#pragma once

#include <SDL.h>

#include <optional>
#include <utility>

#include "engine/backend/sdl/MouseFingers.h"
#include "engine/backend/sdl/SdlPads.h"
#include "engine/input/Input.h"

namespace engine {

struct WindowGeometry {
    Vec2 window;  // the window's size in logical units (what mouse events use)
    Vec2 output;  // the renderer's output size in pixels (what the game's screen is)
};

class SdlEventTranslator {
public:
    enum class Effect { None, RenderTargetsLost };
    Effect translate(const SDL_Event& ev, Input& input, WindowGeometry geometry, bool ctrlHeld);

    SdlPads& pads() { return pads_; }

private:
    MouseFingers fingers_;
    SdlPads pads_;
};

// The window size a requested orientation gives a desktop window; none for automatic
// rotation, which leaves the window as the player sized it.
std::optional<std::pair<int, int>> windowSizeFor(Orientation requested);

}  // namespace engine
