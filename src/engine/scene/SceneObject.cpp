/*
 * Carries out the changes to an object's place in the scene tree, its active flag and its
 * component list. Changes to the tree or the active flag raise the scene's treeVersion_, which is
 * what makes the scene's cached walks refresh. Switching the flag passes enable and disable calls
 * down to the components below, and attach wakes a new component when the scene already runs.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_ || o->destroyed_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    // An equal value returns before the version moves, so repeated calls leave cached walks valid.
    if (active_ == active) return;
    // Taken before the flag flips. Under a hidden ancestor it is false both before and after, so
    // no component is notified.
    const bool was = activeInHierarchy();
    active_ = active;
    ++scene_.treeVersion_;
    notifyActiveChanged(was);
}

void SceneObject::notifyActiveChanged(bool wasActive) {
    const bool now = activeInHierarchy();
    if (now == wasActive) return;
    for (auto& c : components_) {
        if (!c->isEnabled()) continue;
        if (now)
            c->onEnable();
        else
            c->onDisable();
    }
    // A child whose own flag is off was inactive before and stays so; its whole branch is skipped.
    for (SceneObject* child : children_)
        if (child->active_) child->notifyActiveChanged(wasActive);
}

void SceneObject::setPosition(Vec3 p) {
    position_ = p;
    ++positionVersion_;
}

void SceneObject::setParent(SceneObject* parent) {
    if (parent == parent_ || parent == this) return;
    // Looked up before parent_ changes and again after it, as the list depends on the current
    // parent. The object ends up last among its new siblings.
    auto& from = scene_.siblingsOf(this);
    std::erase(from, this);
    parent_ = parent;
    scene_.siblingsOf(this).push_back(this);
    ++scene_.treeVersion_;
}

int SceneObject::siblingIndex() const {
    auto& list = scene_.siblingsOf(const_cast<SceneObject*>(this));
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void SceneObject::setSiblingIndex(int index) {
    auto& list = scene_.siblingsOf(this);
    std::erase(list, this);
    // Clamped after the erase, against the remaining siblings: of three, index 5 becomes 2, the
    // last place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    ++scene_.treeVersion_;
}

SceneObject* SceneObject::findChild(const std::string& name) const {
    for (SceneObject* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component* c = component.get();
    components_.push_back(std::move(component));
    ++scene_.treeVersion_;
    // Components added to a running scene wake at once; during building, the scene wakes
    // them all together once every reference is wired.
    if (scene_.awoken_) {
        // Set before awake() runs; onEnable() follows only once awake() has returned.
        c->awoken_ = true;
        c->awake();
        if (c->isActiveAndEnabled()) c->onEnable();
    }
}

}  // namespace engine
