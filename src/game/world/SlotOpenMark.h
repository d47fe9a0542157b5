// Marks a save slot as open while its level scene runs, by holding the slot's lock file, so
// that a command-line import never replaces a level under a running game (the game would save
// its own level over the import). The mark goes with the scene, or with the process if it ends.
#pragma once

#include <cstdint>

#include "engine/platform/FileLock.h"
#include "engine/scene/Component.h"

namespace game {

class SlotOpenMark : public engine::Component {
public:
    std::int32_t saveFileSlotNumber = 0;

    void awake() override;
    void onDestroy() override;

private:
    engine::FileLock lock_;
};

}  // namespace game
