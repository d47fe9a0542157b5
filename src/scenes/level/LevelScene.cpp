#include "scenes/level/LevelSceneParts.h"

namespace scenes {

void buildLevelScene(engine::Scene& scene, int slot, bool sharedScreen) {
    LevelSceneParts parts;
    parts.scene = &scene;
    parts.slot = slot;
    parts.sharedScreen = sharedScreen;
    buildLevelUiRoot(parts);
    buildLevelWorld(parts);
    buildLevelPainters(parts);
    buildLevelTools(parts);
    buildLevelPalette(parts);
    buildLevelPlay(parts);
    buildLevelPauseMenu(parts);
    buildLevelSlotNotice(parts);
    buildLevelSound(parts);
}

}  // namespace scenes
