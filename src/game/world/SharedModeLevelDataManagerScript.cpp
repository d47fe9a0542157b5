/*
 * Ties a shared-screen level scene to its slot.
 */
#include "game/world/SharedModeLevelDataManagerScript.h"

namespace game {

// The file name first follows the slot last started in this mode, or slot 0.
SharedModeLevelDataManagerScript::SharedModeLevelDataManagerScript() { saveFileSlot = SlotFileName(_saveSlotIndex); }

void SharedModeLevelDataManagerScript::start() {
    _saveSlotIndex = saveFileSlotNumber;
    openSlot();
}

void SharedModeLevelDataManagerScript::SpawnInMapCenter() { SpawnInMapCenter(playerRigidBody); }

}  // namespace game
