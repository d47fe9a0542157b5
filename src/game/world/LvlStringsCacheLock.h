// The lock every writer of the level-names cache holds while it reads the cache, changes one
// entry and writes it back ("LvlNamesCache_json.txt.lock" in the data directory): a level's
// save, the menu's create, delete and mending, and an import. Two games saving different slots
// at once then both land, instead of the later write carrying the cache it read before the
// other's entry was in. A holder keeps it for a read and a write of a small file; a writer that
// cannot have it within `waitSeconds` says so and writes nothing.
#pragma once

#include <string>

#include "engine/platform/FileLock.h"

namespace engine {
class Files;
}

namespace game {

class LvlStringsCacheLock {
public:
    static constexpr double waitSeconds = 5;
    static constexpr const char* fileName = "LvlNamesCache_json.txt.lock";

    explicit LvlStringsCacheLock(const engine::Files& files);
    bool taken() const { return lock_.held(); }
    // Why it was not taken (with the path).
    const std::string& error() const { return error_; }

private:
    engine::FileLock lock_;
    std::string error_;
};

}  // namespace game
