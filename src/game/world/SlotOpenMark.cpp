/*
 * Holds the slot's lock file from awake() to onDestroy(). Whatever the attempt to lock gives, the
 * level goes on opening; the two unsuccessful results only leave a warning in the log.
 */
#include "game/world/SlotOpenMark.h"

#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "game/world/SlotFiles.h"

namespace game {

void SlotOpenMark::awake() {
    std::string error;
    // saveFileSlotNumber must be set before awake() runs, since it is read here to name the lock
    // file.
    switch (lock_.tryLock(runtime().files.path(slotLockFileName(saveFileSlotNumber)), &error)) {
        case engine::FileLock::Result::taken:
            break;
        case engine::FileLock::Result::heldElsewhere:
            // Two games on one slot: the level still opens, the later save wins.
            engine::Log::warning("slot " + std::to_string(saveFileSlotNumber) +
                                 " is open in another running game too; whichever saves last keeps its level");
            break;
        case engine::FileLock::Result::failed:
            engine::Log::warning("slot " + std::to_string(saveFileSlotNumber) + " cannot be marked as open: " + error);
            break;
    }
}

void SlotOpenMark::onDestroy() { lock_.release(); }

}  // namespace game
