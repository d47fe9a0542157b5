#include "scenes/level/LevelSceneParts.h"

namespace scenes {

// Filled in by the UI helper; until then this step adds nothing to the scene.
void buildLevelUiRoot(LevelSceneParts& parts) { (void)parts; }

}  // namespace scenes
