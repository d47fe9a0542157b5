// The way between the two scenes of a slot: the single-player level and the shared-screen
// level directly after it in the build order. The level is saved first (slot file and names
// cache), then after a second of real time the other scene opens at normal speed and loads
// what was just saved (saved again if the player changed the level during that second). A
// save that fails calls the switch off, so the level on screen is not left for an older file.
#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {
class Text;
}

namespace game {

class LevelDataManager;

class ChangeBetweenSingleAndMultiManagerScript : public engine::Component {
public:
    static constexpr double switchWaitSeconds = 1.0;
    static constexpr const char* switchFailedMessage = "Saving failed: the level stays here.";

    LevelDataManager* levelDataManagerScript = nullptr;
    // Says so to the player when the switch was called off. May be left unset.
    engine::ui::Text* switchFailedText = nullptr;

    // The single-player pause menu's button: this slot's shared-screen scene.
    void ChangeToTwoPlayerMode();
    // The shared-screen pause menu's button: this slot's single-player scene.
    void ReturnToSingleMode();

private:
    engine::Routine SwitchScene(int buildIndexStep);
    // Writes the slot file and the names cache; when either fails, says so and stays.
    bool saveOrCallOff(int target);
};

}  // namespace game
