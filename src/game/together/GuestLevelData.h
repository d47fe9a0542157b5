// The level data of a guest's level scene: the host's level as it arrived when the guest
// joined, laid on the layers when the scene starts. It belongs to no slot of this device, so it
// never saves; nor does it lay a default background (an empty level is the host's).
#pragma once

#include "game/world/LevelDataManager.h"

namespace game::together {

class GuestLevelData : public LevelDataManager {
public:
    GuestLevelData() { savesToSlot = false; }
    // The guest's avatar stands this far beside where the host's stood when it joined.
    engine::Vec2 arriveBeside{2, 0};

    void start() override;
    // Lays `text` (level text) on the layers: name, description, the avatar's place, tiles.
    void loadLevelText(std::string_view text);
};

}  // namespace game::together
