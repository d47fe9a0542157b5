// Screenshots without a display: the scene drawn by the software renderer into a memory
// surface the size of the input's screen, then written as a PNG.
#pragma once

#include <string>

namespace engine {

class Runtime;
class Scene;

// False (after logging the path and the reason) when the picture cannot be made or written;
// the run goes on either way.
bool writeOffscreenScreenshot(Scene* scene, const Runtime& runtime, const std::string& path);

}  // namespace engine
