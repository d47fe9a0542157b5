// The window backend: an SDL2 window with the GPU renderer (software fallback), SDL events
// turned into the frame's raw events, orientation requests applied to the window's aspect.
#pragma once

#include <memory>
#include <string>

#include "engine/backend/Backend.h"

namespace engine {

struct SdlOptions {
    int width = 540;
    int height = 960;
};

// Null, with `error` set, when no window can be opened (no display).
std::unique_ptr<Backend> makeSdlBackend(const SdlOptions& options, std::string& error);

}  // namespace engine
