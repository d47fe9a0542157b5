// One loaded scene: its objects (in tree order), its stepped routines and its per-scene
// services (the physics world, the UI event system...). Built by a scene builder registered
// with the SceneManager under a build index.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/FramePhase.h"
#include "engine/scene/RoutineRunner.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Runtime;

// A per-scene subsystem that lives exactly as long as its scene, created on first use.
// It outlives every object of the scene, so components may hold references to it.
class SceneService {
public:
    virtual ~SceneService() = default;
    // Called once per frame for each phase, in the order the services were created.
    virtual void runPhase(FramePhase /*phase*/) {}
};

class Scene {
public:
    Scene(Runtime& runtime, int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Runtime& runtime() const { return runtime_; }
    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }

    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Removed at the end of the frame; until then it is inactive.
    void destroy(SceneObject& object);
    // The first object with this name in tree order (active or not), or null.
    SceneObject* find(std::string_view name) const;
    const std::vector<SceneObject*>& roots() const { return roots_; }
    // Grows whenever an object or a component joins or leaves the scene, an object moves in
    // the tree, is shown, hidden or destroyed, or a component is switched on or off: whoever
    // keeps what a walk over the scene found (and who was active) knows when to look again.
    std::uint64_t treeVersion() const { return treeVersion_; }
    // Every object in tree order (depth first, parents before children).
    std::vector<SceneObject*> objectsInOrder() const;

    // Every component of type T (or derived from it) in tree order.
    template <class T>
    std::vector<T*> findComponents() const {
        const std::vector<void*>& found = foundOf<T>();
        std::vector<T*> out;
        out.reserve(found.size());
        for (void* c : found) out.push_back(static_cast<T*>(c));
        return out;
    }
    template <class T>
    T* findComponent() const {
        const std::vector<void*>& found = foundOf<T>();
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }

    // The service of type T, created with T(Scene&) on first use.
    template <class T>
    T& service() {
        auto it = services_.find(typeid(T));
        if (it == services_.end()) {
            it = services_.emplace(typeid(T), std::make_unique<T>(*this)).first;
            serviceOrder_.push_back(it->second.get());
        }
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* findService() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    RoutineRunner& routines() { return routines_; }

    // Frame phases driven by the engine.
    void awakeAll();
    void startAndUpdate();
    void resumeRoutines() { routines_.resumeDue(); }
    void runPhase(FramePhase phase);
    void notifyQuit();
    void notifyPause(bool paused);
    void notifyFocus(bool focused);
    void flushDestroyed();

private:
    friend class SceneObject;
    friend class Component;
    // What a walk of the tree found, kept until the tree changes: a frame asks for the same
    // kinds of components many times over, and a menu of many widgets made each ask a walk
    // with a cast of every component.
    // A version the tree never has marks what was never looked for.
    static constexpr std::uint64_t neverWalked = ~std::uint64_t{0};
    struct FoundComponents {
        std::uint64_t version = neverWalked;
        std::vector<void*> items;
    };
    template <class T>
    const std::vector<void*>& foundOf() const {
        FoundComponents& f = found_[std::type_index(typeid(T))];
        if (f.version != treeVersion_) {
            f.items.clear();
            for (SceneObject* o : order())
                for (auto& c : o->components())
                    if (auto* t = dynamic_cast<T*>(c.get())) f.items.push_back(static_cast<void*>(t));
            f.version = treeVersion_;
        }
        return f.items;
    }
    const std::vector<SceneObject*>& order() const;
    void collect(SceneObject* o, std::vector<SceneObject*>& out) const;
    void destroyNow(SceneObject* o);
    std::vector<SceneObject*>& siblingsOf(SceneObject* o);

    Runtime& runtime_;
    int buildIndex_;
    std::string name_;
    RoutineRunner routines_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneService>> services_;
    std::vector<SceneService*> serviceOrder_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<SceneObject*> pendingDestroy_;
    bool awoken_ = false;
    std::uint64_t treeVersion_ = 0;
    mutable std::vector<SceneObject*> order_;
    mutable std::uint64_t orderVersion_ = neverWalked;
    mutable std::unordered_map<std::type_index, FoundComponents> found_;
};

}  // namespace engine
