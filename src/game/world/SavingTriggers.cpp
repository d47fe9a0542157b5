#include "game/world/SavingTriggers.h"

#include "engine/audio/Audio.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "game/world/LevelDataManager.h"
#include "sound/GameSounds.h"

namespace game {

void SavingTriggers::Save() {
    startRoutine(SaveLevelRoutine());
    currentTimerTime = 0;
}

void SavingTriggers::SaveBeforeLeaving(std::function<void()> leave) {
    startRoutine(SaveLevelRoutine(std::move(leave)));
    currentTimerTime = 0;
}

void SavingTriggers::update() {
    currentTimerTime += time().delta();
    if (currentTimerTime >= autosaveSeconds) {
        startRoutine(AutosaveLevel());
        currentTimerTime = 0;
    }
}

// The level is written inside this call, before the application ends; a level (or its entry in
// the names cache) that could not be written makes the whole run end with a failure, and the
// line says which of the two files holds what.
void SavingTriggers::onApplicationQuit() {
    const LevelDataManager* level = levelDataManagerScript;
    const int failedBefore = level ? level->failedSaves() : 0;
    Save();
    if (!level)
        runtime().noteRunFault("the level was not saved when the game quit");
    else if (level->failedSaves() == failedBefore)
        return;
    else if (level->lastSaveWroteLevel())
        runtime().noteRunFault("the level was saved in " + level->saveFileSlot + " when the game quit, but " +
                               level->lvlNamesCacheFileName + " could not be updated with its name");
    else
        runtime().noteRunFault("the level was not saved when the game quit; " + level->saveFileSlot +
                               " keeps what it held before");
}

// A phone may never come back from the background, so leaving it is saved like a quit.
void SavingTriggers::onApplicationPause(bool paused) {
    if (paused) Save();
}

// Routines still waiting end with the scene; the next scene must not start frozen.
void SavingTriggers::onDestroy() {
    if (requestedSavesWaiting_ + autosavesWaiting_ > 0) time().setTimeScale(1);
}

void SavingTriggers::showPanel(engine::SceneObject* panel, engine::ui::Text* label, const char* text) {
    if (label) label->text = text;
    if (panel) panel->setActive(true);
}

bool SavingTriggers::writeLevel() {
    if (!levelDataManagerScript) {
        engine::Log::error("saving: no level data manager is set; the level was not saved");
        return false;
    }
    return levelDataManagerScript->Save();
}

void SavingTriggers::freezeForSave() {
    if (requestedSavesWaiting_ + autosavesWaiting_ == 0) timeScaleBeforeSave_ = time().timeScale();
    time().setTimeScale(0);
}

void SavingTriggers::resumeWhenLastSaveEnds() {
    // The save button lives in the pause menu: a game paused there stays paused behind it,
    // so no autosave and no advertisement can come while the menu is still open.
    if (requestedSavesWaiting_ + autosavesWaiting_ == 0) time().setTimeScale(timeScaleBeforeSave_);
}

engine::Routine SavingTriggers::SaveLevelRoutine(std::function<void()> thenLeave) {
    savingRoutineIsOn = true;
    freezeForSave();
    ++requestedSavesWaiting_;
    showPanel(savingPanel(), coverScreenSavingLabel, savingText);
    const bool saved = writeLevel();
    if (!saved && coverScreenSavingLabel) coverScreenSavingLabel->text = failedText;
    runtime().audio.playNotice(saved ? sound::names::saveDone : sound::names::saveFailed);
    co_await engine::waitRealtime(coverSeconds - savedSeconds);
    if (saved && coverScreenSavingLabel) coverScreenSavingLabel->text = savedText;
    co_await engine::waitRealtime(savedSeconds);

    savingRoutineIsOn = --requestedSavesWaiting_ > 0;
    if (!savingRoutineIsOn && savingPanel()) savingPanel()->setActive(false);
    resumeWhenLastSaveEnds();
    if (saved && thenLeave) thenLeave();
}

engine::Routine SavingTriggers::AutosaveLevel() {
    // A requested save is on screen: this period's autosave is dropped.
    if (savingRoutineIsOn) co_return;
    freezeForSave();
    ++autosavesWaiting_;
    showPanel(autosavingPanel(), coverScreenAutosavingLabel, autosavingText);
    const bool saved = writeLevel();
    if (!saved && coverScreenAutosavingLabel) coverScreenAutosavingLabel->text = failedText;
    runtime().audio.playNotice(saved ? sound::names::saveDone : sound::names::saveFailed);
    co_await engine::waitRealtime(coverSeconds - savedSeconds);
    if (saved && coverScreenAutosavingLabel) coverScreenAutosavingLabel->text = savedText;
    co_await engine::waitRealtime(savedSeconds);

    if (onAutosaveDone) onAutosaveDone();
    if (--autosavesWaiting_ == 0 && autosavingPanel()) autosavingPanel()->setActive(false);
    resumeWhenLastSaveEnds();
}

}  // namespace game
