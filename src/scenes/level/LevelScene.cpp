/*
 * Runs one fixed list of build steps over a LevelSceneParts that lives on the stack, so nothing in
 * the scene may keep a reference to it. The order matters: later steps read pointers that earlier
 * ones filled in.
 */
#include "scenes/level/LevelSceneParts.h"

namespace scenes {

namespace {
void buildSteps(LevelSceneParts& parts) {
    buildLevelUiRoot(parts);
    buildLevelWorld(parts);
    buildLevelPainters(parts);
    buildLevelTools(parts);
    buildLevelPalette(parts);
    buildLevelPlay(parts);
    buildLevelPauseMenu(parts);
    buildLevelSlotNotice(parts);
    buildLevelSound(parts);
    buildLevelTogether(parts);
}
}  // namespace

void buildLevelScene(engine::Scene& scene, int slot, bool sharedScreen) {
    LevelSceneParts parts;
    parts.scene = &scene;
    parts.slot = slot;
    parts.sharedScreen = sharedScreen;
    buildSteps(parts);
}

void buildGuestLevelScene(engine::Scene& scene) {
    LevelSceneParts parts;
    parts.scene = &scene;
    parts.slot = -1;
    parts.guest = true;
    buildSteps(parts);
}

}  // namespace scenes
