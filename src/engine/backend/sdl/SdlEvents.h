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

// The size a requested orientation gives a desktop window of `width` x `height`: the same
// window turned on its side when it has the other shape; none when it has the shape already
// (the size the player chose, with --size or by hand, is kept) or for automatic rotation.
// A turned window that would not fit the room the screen has for it (`roomWidth` x
// `roomHeight`, 0 when unknown) is made smaller, keeping its shape, so that it fits.
std::optional<std::pair<int, int>> windowSizeFor(Orientation requested, int width, int height, int roomWidth = 0,
                                                 int roomHeight = 0);

}  // namespace engine
