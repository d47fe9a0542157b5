/*
 * Reaches the scene, and through it the runtime's clock and input, by way of the object carrying
 * the component, so these calls and the routine calls need an attached object.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Component::~Component() = default;

Scene& Component::scene() const { return object_->scene(); }
Runtime& Component::runtime() const { return object_->scene().runtime(); }
Time& Component::time() const { return runtime().time; }
Input& Component::input() const { return runtime().input; }

// The flag changes before the callback, so onEnable() already finds isActiveAndEnabled() true.
// Setting the same value again notifies nobody.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) ++object_->scene().treeVersion_;
    if (object_ && object_->activeInHierarchy()) {
        if (enabled)
            onEnable();
        else
            onDisable();
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::startRoutine(Routine routine) { scene().routines().start(this, std::move(routine)); }

void Component::stopAllRoutines() { scene().routines().stopOwnedBy(this); }

const char* Collider::tag() const { return object ? object->tag().c_str() : ""; }

}  // namespace engine
