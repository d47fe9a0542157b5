/*
 * Passes loading at scene start and saving on request to the level data manager; without one, both
 * do nothing and no message is logged.
 */
#include "game/unplaced/DataSavingUIManager.h"

#include "engine/platform/Log.h"
#include "game/world/LevelDataManager.h"

namespace game {

void DataSavingUIManager::start() {
    if (levelDataManagerScript) levelDataManagerScript->Load();
}

void DataSavingUIManager::Save() {
    if (!levelDataManagerScript) return;
    levelDataManagerScript->Save();
    engine::Log::info("Game finished saving! animation");
}

}  // namespace game
