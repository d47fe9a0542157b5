/*
 * Owns a scene's objects in a flat list and links them into a tree by raw pointers, from which
 * order() derives a cached depth-first list that lookups and notifications walk. A change to the
 * tree must raise treeVersion_, or that list goes stale. Destruction takes two steps: destroy()
 * marks and queues an object, and flushDestroyed() later frees it with its children, so pointers
 * held during a round of callbacks outlast a destroy() call.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/Runtime.h"

namespace engine {

Scene::Scene(Runtime& runtime, int buildIndex, std::string name)
    : runtime_(runtime), buildIndex_(buildIndex), name_(std::move(name)), routines_(runtime.time) {}

Scene::~Scene() {
    // Routines first (they may refer to components), then objects, then the services that
    // objects may still use while they are torn down.
    routines_.stopAll();
    for (SceneObject* o : objectsInOrder())
        for (auto& c : o->components()) c->onDestroy();
    roots_.clear();
    // Components go while all objects still exist, those of the newest object first, so a
    // component's destructor can still reach other objects.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) (*it)->components_.clear();
    objects_.clear();
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
        for (auto& [type, svc] : services_)
            if (svc.get() == *it) svc.reset();
    }
    services_.clear();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject* o = objects_.back().get();
    o->parent_ = parent;
    // Needs parent_ set already: siblingsOf picks the parent's children by it, or roots_ when it
    // is null.
    siblingsOf(o).push_back(o);
    ++treeVersion_;
    return *o;
}

std::vector<SceneObject*>& Scene::siblingsOf(SceneObject* o) { return o->parent_ ? o->parent_->children_ : roots_; }

void Scene::destroy(SceneObject& object) {
    if (object.destroyed_) return;
    // Read before the mark, so that notifyActiveChanged learns the state from before the
    // destruction.
    const bool was = object.activeInHierarchy();
    object.destroyed_ = true;
    ++treeVersion_;
    object.notifyActiveChanged(was);
    pendingDestroy_.push_back(&object);
}

// Among equal names the first in depth-first order wins. Marked objects are skipped, though they
// stay in the tree until flushed.
SceneObject* Scene::find(std::string_view name) const {
    for (SceneObject* o : order())
        if (o->name() == name && !o->destroyed_) return o;
    return nullptr;
}

void Scene::collect(SceneObject* o, std::vector<SceneObject*>& out) const {
    out.push_back(o);
    for (SceneObject* c : o->children_) collect(c, out);
}

const std::vector<SceneObject*>& Scene::order() const {
    if (orderVersion_ != treeVersion_) {
        order_.clear();
        order_.reserve(objects_.size());
        for (SceneObject* r : roots_) collect(r, order_);
        orderVersion_ = treeVersion_;
    }
    return order_;
}

// Returns a copy, so a callback that creates objects, and thereby makes order() refill order_,
// does not disturb the caller's loop.
std::vector<SceneObject*> Scene::objectsInOrder() const { return order(); }

void Scene::awakeAll() {
    awoken_ = true;
    for (SceneObject* o : objectsInOrder()) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->awoken_) continue;
            c->awoken_ = true;
            c->awake();
        }
    }
    // A second pass, so that onEnable() runs only after the awake() calls above.
    for (SceneObject* o : objectsInOrder())
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            if (o->components_[i]->isActiveAndEnabled()) o->components_[i]->onEnable();
}

// Starts run before the first update. If A precedes B and B's start() enables A, A has already
// been passed over, so it starts and updates only on the next call.
void Scene::startAndUpdate() {
    std::vector<Component*> order;
    for (SceneObject* o : objectsInOrder())
        for (auto& c : o->components_) order.push_back(c.get());
    for (Component* c : order) {
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
    }
    for (Component* c : order)
        if (c->started_ && c->isActiveAndEnabled()) c->update();
}

void Scene::runPhase(FramePhase phase) {
    for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->runPhase(phase);
}

void Scene::notifyQuit() {
    for (SceneObject* o : objectsInOrder())
        for (std::size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->onApplicationQuit();
}

void Scene::notifyPause(bool paused) {
    for (SceneObject* o : objectsInOrder())
        for (std::size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->onApplicationPause(paused);
}

void Scene::notifyFocus(bool focused) {
    for (SceneObject* o : objectsInOrder())
        for (std::size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->onApplicationFocus(focused);
}

void Scene::destroyNow(SceneObject* o) {
    // Children go first, while siblingsOf can still reach this object as their parent. The list is
    // copied because each call erases its child from the original.
    for (SceneObject* c : std::vector<SceneObject*>(o->children_)) destroyNow(c);
    for (auto& c : o->components_) {
        routines_.stopOwnedBy(c.get());
        c->onDestroy();
    }
    std::erase(siblingsOf(o), o);
    std::erase_if(objects_, [o](const std::unique_ptr<SceneObject>& p) { return p.get() == o; });
    ++treeVersion_;
}

// The queue is checked anew each round, so objects that an onDestroy() queues are freed in the
// same call.
void Scene::flushDestroyed() {
    while (!pendingDestroy_.empty()) {
        SceneObject* o = pendingDestroy_.back();
        pendingDestroy_.pop_back();
        // A child may have been freed with its parent already.
        bool alive = std::any_of(objects_.begin(), objects_.end(),
                                 [o](const std::unique_ptr<SceneObject>& p) { return p.get() == o; });
        if (alive) destroyNow(o);
    }
}

}  // namespace engine
