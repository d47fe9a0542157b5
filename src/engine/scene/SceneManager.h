// Scene builders by build index (0 to 14) and the deferred scene load.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Scene.h"

namespace engine {

class Runtime;

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    static constexpr int maxBuildIndex = 14;

    explicit SceneManager(Runtime& runtime) : runtime_(runtime) {}
    ~SceneManager();

    void registerScene(int buildIndex, std::string name, SceneBuilder builder);
    bool isRegistered(int buildIndex) const { return builders_.count(buildIndex) != 0; }

    // Takes effect at the end of the frame: the old scene ends, the new one is built.
    void load(int buildIndex);
    bool hasPendingLoad() const { return pending_.has_value(); }

    Scene* active() const { return active_.get(); }
    // The build index of the active scene, -1 without one.
    int activeBuildIndex() const { return active_ ? active_->buildIndex() : -1; }

    // Engine side: replaces the active scene by the pending one. False when nothing was loaded.
    bool applyPendingLoad();
    // Ends the active scene (components get onDestroy, routines end).
    void unloadActive();

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    Runtime& runtime_;
    std::map<int, Entry> builders_;
    std::optional<int> pending_;
    std::unique_ptr<Scene> active_;
};

}  // namespace engine
