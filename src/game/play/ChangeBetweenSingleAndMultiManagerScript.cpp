/*
 * Moves between neighbouring scenes of the build order with one routine that saves, waits and then
 * loads. The two public calls only start it, with a step of +1 or -1.
 */
#include "game/play/ChangeBetweenSingleAndMultiManagerScript.h"

#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/world/LevelDataManager.h"

namespace game {

void ChangeBetweenSingleAndMultiManagerScript::ChangeToTwoPlayerMode() { startRoutine(SwitchScene(+1)); }

void ChangeBetweenSingleAndMultiManagerScript::ReturnToSingleMode() { startRoutine(SwitchScene(-1)); }

engine::Routine ChangeBetweenSingleAndMultiManagerScript::SwitchScene(int buildIndexStep) {
    const int target = scene().buildIndex() + buildIndexStep;
    // The chain stops at the first failure, so the cache is not written after a failed level save,
    // and a missing manager counts as a failure.
    const bool saved =
        levelDataManagerScript && levelDataManagerScript->SaveLvlInfo() && levelDataManagerScript->SaveMainMenuCache();
    if (!saved) {
        engine::Log::error("the level could not be saved, so scene " + std::to_string(target) +
                           " is not opened: the level stays on screen as it is");
        if (switchFailedText) switchFailedText->text = "Saving failed: the level stays here.";
        co_return;
    }
    // Counted in real time, so the wait ends even at time scale 0.
    co_await engine::waitRealtime(switchWaitSeconds);
    time().setTimeScale(1);
    runtime().scenes.load(target);
}

}  // namespace game
