// The storage of a shared-screen level scene: the same slot file, level text and names-cache
// entry as the slot's single-player scene, so the two scenes of a slot show one level. The
// level's name and description are player 1's pair of fields; player 2's pair never reaches a
// file. Only one avatar's place is stored: the one of playerRigidBody.
#pragma once

#include <cstdint>

#include "game/world/LevelDataManager.h"

namespace game {

class SharedModeLevelDataManagerScript : public LevelDataManager {
public:
    SharedModeLevelDataManagerScript();

    engine::ui::InputField* p2LvlNameInputField = nullptr;
    engine::ui::InputField* p2LvlDescriptionInputField = nullptr;
    // The slot of the most recently started shared-screen scene, apart from the one the
    // single-player managers share.
    static inline std::int32_t _saveSlotIndex = 0;

    void start() override;

    using LevelDataManager::SpawnInMapCenter;
    // Back to the middle of the map: only the avatar whose place the level stores.
    void SpawnInMapCenter();
};

}  // namespace game
