// When the single-player level is saved: on the save button, after every 500 s of play, when
// the application quits or goes to the background. Each save freezes the game behind a
// covering panel for 1.6 s of real time; an autosave then asks for an advertisement.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Text;
}

namespace game {

class LevelDataManager;

class SavingUIManager : public engine::Component {
public:
    static constexpr float autosaveSeconds = 500;
    static constexpr double coverSeconds = 1.6;

    LevelDataManager* levelDataManagerScript = nullptr;
    engine::SceneObject* coverScreenSavingPanel = nullptr;
    engine::SceneObject* coverScreenAutosavingPanel = nullptr;
    // The label of each panel; a save that fails says so there before the panel goes.
    engine::ui::Text* coverScreenSavingLabel = nullptr;
    engine::ui::Text* coverScreenAutosavingLabel = nullptr;

    float currentTimerTime = 0;
    bool savingRoutineIsOn = false;

    // The save button.
    void Save();

    void update() override;
    void onApplicationQuit() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

private:
    engine::Routine SaveLevelRoutine();
    engine::Routine AutosaveLevel();
    // Writes the level and the names cache; false when either did not reach the disk.
    bool writeLevel();
    void resumeWhenLastSaveEnds();
    void showPanel(engine::SceneObject* panel, engine::ui::Text* label, const char* text);

    // Saves overlap when the player presses save during another one: a panel stays up, and
    // the game stays frozen, until the last save that needs it has finished its wait.
    int requestedSavesWaiting_ = 0;
    int autosavesWaiting_ = 0;
};

}  // namespace game
