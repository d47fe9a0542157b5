/*
 * Runs the same six build steps as the shared-screen level, but leaves sharedScreen at its default
 * value.
 */
#include "scenes/level/LevelSceneParts.h"

namespace scenes {

void buildSinglePlayerLevel(engine::Scene& scene, int slot) {
    LevelSceneParts parts;
    parts.scene = &scene;
    parts.slot = slot;
    buildLevelUiRoot(parts);
    buildLevelWorld(parts);
    buildLevelPalette(parts);
    buildLevelPlay(parts);
    buildLevelPauseMenu(parts);
    buildLevelSlotNotice(parts);
}

}  // namespace scenes
