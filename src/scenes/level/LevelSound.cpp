// The level's ambience: the soundscape that listens around each player's camera, and what
// quiets the sound (the pause menu, an advertisement, a saving panel).
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/ads/LocalInterstitialView.h"
#include "game/play/modes/SharedModeToggleDrawingScript.h"
#include "game/play/modes/ToggleModesScript.h"
#include "game/play/terrain/Soundscape.h"
#include "game/world/SavingTriggers.h"
#include "scenes/level/LevelSceneParts.h"

namespace scenes {

namespace {

// Null counts as not shown, so a panel that does not exist never quiets the sound.
bool shown(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }

}  // namespace

// Reads the world step's cameras and layers and the play step's mode scripts, so it has to run
// after both.
void buildLevelSound(LevelSceneParts& parts) {
    engine::Scene& scene = *parts.scene;
    auto& sounds = scene.createObject("Soundscape").addComponent<game::Soundscape>();
    sounds.listeners = {parts.players[0].cameraObject, parts.sharedScreen ? parts.players[1].cameraObject : nullptr};
    sounds.groundLayer = parts.ground;
    sounds.liquidLayer = parts.liquid;
    sounds.waterfallLayer = parts.waterfall;
    sounds.colliderLayer = parts.collider;
    // Copied out so that the lambda below does not hold `parts`, which is gone once the scene is
    // built. Either pointer may be null.
    game::ToggleModesScript* modes = parts.modes;
    game::SharedModeToggleDrawingScript* shared = parts.sharedModes;
    sounds.paused = [modes, shared] {
        return (modes && modes->isPauseMenuOpen) || (shared && shared->isPauseMenuOpen);
    };
    // Both components are looked up at each call, so one added or removed after this step is still
    // noticed.
    sounds.covered = [&scene] {
        if (scene.findComponent<game::LocalInterstitialView>()) return true;
        const game::SavingTriggers* saving = scene.findComponent<game::SavingTriggers>();
        return saving && (shown(saving->savingPanel()) || shown(saving->autosavingPanel()));
    };
}

}  // namespace scenes
