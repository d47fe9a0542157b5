/*
 * Assembles a level scene for one save slot by passing a single parts record, marked sharedScreen,
 * through six build steps in order.
 */
#include "scenes/level/LevelSceneParts.h"

namespace scenes {

void buildSharedScreenLevel(engine::Scene& scene, int slot) {
    LevelSceneParts parts;
    parts.scene = &scene;
    parts.slot = slot;
    parts.sharedScreen = true;
    buildLevelUiRoot(parts);
    buildLevelWorld(parts);
    buildLevelPalette(parts);
    buildLevelPlay(parts);
    buildLevelPauseMenu(parts);
    buildLevelSlotNotice(parts);
}

}  // namespace scenes
