#include "scenes/menu/MainMenuScene.h"

namespace scenes {

// Filled in by the menu work; until then the menu scene is empty.
void buildMainMenu(engine::Scene& scene) { (void)scene; }

}  // namespace scenes
