#include "game/play/flow/SceneChangerScript.h"

#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "game/world/SavingTriggers.h"

namespace game {

void SceneChangerScript::MainMenuScene() {
    if (savingUIManager)
        savingUIManager->SaveBeforeLeaving([this] { openMainMenu(); });
    else
        openMainMenu();
}

void SceneChangerScript::openMainMenu() {
    // The pause menu froze the game; the menu must not inherit that.
    time().setTimeScale(1);
    runtime().scenes.load(0);
}

void SceneChangerScript::QuitGame() {
    engine::Log::info("QUIT!");
    runtime().requestQuit();
}

}  // namespace game
