/*
 * Waits for the lock once, in the constructor, and never throws away a failure: a caller checks
 * taken() before touching the cache and reports error() otherwise.
 */
#include "game/world/LvlStringsCacheLock.h"

#include "engine/platform/Files.h"

namespace game {

LvlStringsCacheLock::LvlStringsCacheLock(const engine::Files& files) {
    const std::string path = files.path(fileName);
    switch (lock_.lockWithin(path, waitSeconds, &error_)) {
        case engine::FileLock::Result::taken:
            break;
        case engine::FileLock::Result::heldElsewhere:
            error_ = "cannot lock " + path + ": another game held it for more than " +
                     std::to_string(static_cast<int>(waitSeconds)) + " seconds";
            break;
        // error_ was handed to lockWithin, so it is left as that call set it.
        case engine::FileLock::Result::failed:
            break;
    }
}

}  // namespace game
