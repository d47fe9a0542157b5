// Scene 0: the save-slot menu.
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

void buildMainMenu(engine::Scene& scene);

}  // namespace scenes
