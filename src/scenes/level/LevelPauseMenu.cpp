#include "scenes/level/LevelSceneParts.h"

namespace scenes {

// Filled in by the menu work; until then this step adds nothing to the scene.
void buildLevelPauseMenu(LevelSceneParts& parts) { (void)parts; }

}  // namespace scenes
