#include "scenes/level/LevelSceneParts.h"

namespace scenes {

// Filled in by the painting work; until then this step adds nothing to the scene.
void buildLevelPalette(LevelSceneParts& parts) { (void)parts; }

}  // namespace scenes
