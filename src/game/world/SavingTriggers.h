// When a level is saved: on the save button, after every 500 s of play, when the application
// quits or goes to the background, and before the player leaves the level. Each save freezes
// the game behind a covering panel for 1.6 s of real time, then gives the game back at the
// speed it had before (a save from the pause menu leaves it paused); an autosave then asks for
// an advertisement. The single-player and the shared-screen level each name their own two
// panels (SavingUIManager, SharedModeSavingUIManager); the rest is this.
#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Text;
}

namespace game {

class LevelDataManager;

class SavingTriggers : public engine::Component {
public:
    static constexpr float autosaveSeconds = 500;
    static constexpr double coverSeconds = 1.6;
    // What the panels say.
    static constexpr const char* savingText = "Saving...";
    static constexpr const char* autosavingText = "Autosaving...";
    static constexpr const char* failedText = "Saving failed!\nYour level could not be written.";
    // A save that reached the disk says so for the end of its panel's time.
    static constexpr const char* savedText = "Saved";
    static constexpr double savedSeconds = 0.6;

    LevelDataManager* levelDataManagerScript = nullptr;
    // The label of each panel; a save that fails says so there before the panel goes.
    engine::ui::Text* coverScreenSavingLabel = nullptr;
    engine::ui::Text* coverScreenAutosavingLabel = nullptr;

    float currentTimerTime = 0;
    bool savingRoutineIsOn = false;
    // Runs when an autosave's panel goes (the scene asks for an advertisement there). Saving
    // knows nothing of advertising; the scene ties the two together.
    std::function<void()> onAutosaveDone;

    // The save button.
    void Save();
    // Saves behind the saving panel, and once the panel's time is over runs `leave` (the
    // scene change) if the level was written. A failed save says so on the panel and keeps
    // the player where they are, so nothing is lost by leaving.
    void SaveBeforeLeaving(std::function<void()> leave);

    void update() override;
    void onApplicationQuit() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

    // The panel that covers the screen during a requested save, and during an autosave.
    virtual engine::SceneObject* savingPanel() const = 0;
    virtual engine::SceneObject* autosavingPanel() const = 0;

protected:
    SavingTriggers() = default;

private:
    engine::Routine SaveLevelRoutine(std::function<void()> thenLeave = {});
    engine::Routine AutosaveLevel();
    // Writes the level and the names cache; false when either did not reach the disk.
    bool writeLevel();
    // The first of overlapping saves notes the speed the game had, to give it back after.
    void freezeForSave();
    void resumeWhenLastSaveEnds();
    void showPanel(engine::SceneObject* panel, engine::ui::Text* label, const char* text);

    // Saves overlap when the player presses save during another one: a panel stays up, and
    // the game stays frozen, until the last save that needs it has finished its wait.
    int requestedSavesWaiting_ = 0;
    int autosavesWaiting_ = 0;
    float timeScaleBeforeSave_ = 1;
};

}  // namespace game
