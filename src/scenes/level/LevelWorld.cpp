#include "scenes/level/LevelSceneParts.h"

namespace scenes {

// Filled in by the levels work; until then this step adds nothing to the scene.
void buildLevelWorld(LevelSceneParts& parts) { (void)parts; }

}  // namespace scenes
