#include "scenes/level/LevelSceneParts.h"

namespace scenes {

// Filled in by the play work; until then this step adds nothing to the scene.
void buildLevelPlay(LevelSceneParts& parts) { (void)parts; }

}  // namespace scenes
