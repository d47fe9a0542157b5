/*
 * Keeps scene builders by build index and swaps scenes in two steps: load() only notes the index,
 * the latest request winning, and applyPendingLoad() later ends the old scene before it
 * constructs, builds and wakes the new one.
 */
#include "engine/scene/SceneManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"

namespace engine {

SceneManager::~SceneManager() { unloadActive(); }

void SceneManager::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
    builders_[buildIndex] = Entry{std::move(name), std::move(builder)};
}

void SceneManager::load(int buildIndex) {
    if (!isRegistered(buildIndex)) {
        Log::error("cannot load scene " + std::to_string(buildIndex) + ": no scene has that build index");
        return;
    }
    pending_ = buildIndex;
}

void SceneManager::unloadActive() { active_.reset(); }

bool SceneManager::applyPendingLoad() {
    if (!pending_) return false;
    const int index = *pending_;
    // Cleared before building, so a load() made while the new scene wakes stays pending.
    pending_.reset();
    const Entry& entry = builders_.at(index);
    active_.reset();
    active_ = std::make_unique<Scene>(runtime_, index, entry.name);
    entry.builder(*active_);
    active_->awakeAll();
    return true;
}

}  // namespace engine
