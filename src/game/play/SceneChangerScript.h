// The pause menu's way back to the main menu, and the quit button.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class SceneChangerScript : public engine::Component {
public:
    // Back to the menu at normal speed; the level is not saved on this way out.
    void MainMenuScene();
    void QuitGame();
};

}  // namespace game
