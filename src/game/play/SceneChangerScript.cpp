#include "game/play/SceneChangerScript.h"

#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"

namespace game {

void SceneChangerScript::MainMenuScene() {
    // The pause menu froze the game; the menu must not inherit that.
    time().setTimeScale(1);
    runtime().scenes.load(0);
}

void SceneChangerScript::QuitGame() {
    engine::Log::info("QUIT!");
    runtime().requestQuit();
}

}  // namespace game
