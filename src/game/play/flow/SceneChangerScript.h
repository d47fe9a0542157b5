// The pause menu's way back to the main menu, and the quit button.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class SavingTriggers;

class SceneChangerScript : public engine::Component {
public:
    // Saves the level on the way out, as quitting does. Without it the menu opens at once.
    SavingTriggers* savingUIManager = nullptr;

    // Back to the menu at normal speed, once the level is saved behind the saving panel. A
    // save that fails keeps the player in the level with the failure on the panel.
    void MainMenuScene();
    void QuitGame();

private:
    void openMainMenu();
};

}  // namespace game
