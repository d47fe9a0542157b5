// A named thing in a scene: tag, active flag, position, parent and children, components.
// Positions are world positions; children do not move with their parent (the game has no
// use for nested transforms, the UI lays out its own rectangles).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Scene& scene() const { return scene_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Shows or hides the object and everything under it.
    void setActive(bool active);

    Vec3 position() const { return position_; }
    void setPosition(Vec3 p);
    // Bumped by every setPosition, so a body can tell that its object was moved.
    std::uint64_t positionVersion() const { return positionVersion_; }

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    void setParent(SceneObject* parent);
    // Index among the parent's children (or among the scene's roots).
    int siblingIndex() const;
    void setSiblingIndex(int index);
    SceneObject* findChild(const std::string& name) const;

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (auto* child : children_)
            if (auto* t = child->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool isDestroyed() const { return destroyed_; }

private:
    friend class Scene;
    void attach(std::unique_ptr<Component> component);
    void notifyActiveChanged(bool wasActive);

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool destroyed_ = false;
    Vec3 position_{};
    std::uint64_t positionVersion_ = 0;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Shows or hides an object a scene may have left unset (a panel or label it did not build).
inline void show(SceneObject* object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace engine
