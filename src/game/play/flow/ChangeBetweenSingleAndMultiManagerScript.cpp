#include "game/play/flow/ChangeBetweenSingleAndMultiManagerScript.h"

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
    if (!saveOrCallOff(target)) co_return;
    const LevelDataManager::SaveMark saved = levelDataManagerScript->saveMark();
    co_await engine::waitRealtime(switchWaitSeconds);
    // A player who went back to the level during the wait and painted, walked or renamed it
    // would lose that to the other scene, which opens the file: it is saved as well.
    if (levelDataManagerScript->saveMark() != saved && !saveOrCallOff(target)) co_return;
    time().setTimeScale(1);
    runtime().scenes.load(target);
}

bool ChangeBetweenSingleAndMultiManagerScript::saveOrCallOff(int target) {
    const bool saved =
        levelDataManagerScript && levelDataManagerScript->SaveLvlInfo() && levelDataManagerScript->SaveMainMenuCache();
    if (saved) return true;
    engine::Log::error("the level could not be saved, so scene " + std::to_string(target) +
                       " is not opened: the level stays on screen as it is");
    if (switchFailedText) switchFailedText->text = switchFailedMessage;
    return false;
}

}  // namespace game
