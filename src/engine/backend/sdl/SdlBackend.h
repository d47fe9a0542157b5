// The window backend: an SDL2 window with the GPU renderer (software fallback), SDL events
// turned into the frame's raw events, orientation requests applied to the window's aspect.
#pragma once

#include <memory>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

struct SdlOptions {
    int width = 540;
    int height = 960;
    // The window's icon (title bar, task switcher); none when empty.
    Image icon;
    // The name the desktop knows the program by (its launcher entry's name without
    // ".desktop"), so the window is shown under the launcher's icon; SDL's own when empty.
    std::string appId;
    // The smallest the player may make the window (0: no limit).
    int minWidth = 0;
    int minHeight = 0;
};

// Null, with `error` set, when no window can be opened (no display).
std::unique_ptr<Backend> makeSdlBackend(const SdlOptions& options, std::string& error);

}  // namespace engine
