/*
 * Holds the selection and the per-pointer hits of a scene, and drives its input modules. In the UI
 * phase runPhase() clears the hits, updates the enabled modules, picks the one to be active and
 * lets it process the frame; modules report what lies under each pointer through recordHit(),
 * which hitOf() and IsPointerOverUI() read back. Objects are held as plain pointers, so forget()
 * must be called before one goes away.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputModuleBase.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/UiVisual.h"

namespace engine::ui {

EventSystem::EventSystem(Scene& scene) : scene_(scene) {}

EventSystem::~EventSystem() = default;

Input& EventSystem::input() const { return scene_.runtime().input; }
Time& EventSystem::time() const { return scene_.runtime().time; }

bool EventSystem::isFocused() const { return input().hasFocus(); }

void EventSystem::setSelected(SceneObject* object) {
    BaseEvent ev(this);
    setSelected(object, ev);
}

void EventSystem::setSelected(SceneObject* object, BaseEvent& event) {
    if (selecting_) return;
    if (object && object->isDestroyed()) object = nullptr;
    if (object == selected_) return;
    // From here to the end, nested calls return at once. The old object gets its deselect event
    // while selected_ still names it; the new one gets its select event once selected_ already
    // names it.
    selecting_ = true;
    SceneObject* old = selected_;
    if (old) {
        event.reset();
        sendEvent(old, EventKind::Deselect, event);
    }
    selected_ = object;
    if (object) {
        event.reset();
        sendEvent(object, EventKind::Select, event);
    }
    selecting_ = false;
}

bool EventSystem::IsPointerOverUI(int pointerId) const { return hitOf(pointerId) != nullptr; }

SceneObject* EventSystem::hitOf(int pointerId) const {
    // If the first direct touch has finger id 3, both 0 and -1 look up entry 3. Without a direct
    // touch they read entry -1.
    if (pointerId == 0 || pointerId == -1) {
        const Input& in = input();
        for (const Touch& t : in.touches()) {
            if (t.indirect) continue;
            auto it = hits_.find(t.fingerId);
            return it == hits_.end() ? nullptr : it->second;
        }
        pointerId = -1;
    }
    auto it = hits_.find(pointerId);
    return it == hits_.end() ? nullptr : it->second;
}

void EventSystem::recordHit(int pointerId, SceneObject* object) { hits_[pointerId] = object; }

std::optional<UiHit> EventSystem::raycast(Vec2 screen) const {
    std::optional<UiHit> best;
    for (Canvas* canvas : rootCanvases(scene_)) {
        const Vec2 p = canvas->screenToCanvas(screen);
        walkCanvas(*canvas, [&](SceneObject& o, const UiWalkState& s) {
            if (!s.blocksRaycasts || !s.hasRect || !s.rect.contains(p)) return;
            for (auto& c : o.components()) {
                if (!c->isEnabled()) continue;
                if (auto* v = dynamic_cast<UiVisual*>(c.get()); v && v->catchesPointer()) {
                    // Drawing order: whatever is drawn later lies on top.
                    best = UiHit{&o, screen};
                    // Leaves only this object's visit; the walk goes on, and a later hit replaces
                    // this one.
                    return;
                }
            }
        });
    }
    return best;
}

void EventSystem::addModule(InputModuleBase* module) {
    if (std::find(modules_.begin(), modules_.end(), module) == modules_.end()) modules_.push_back(module);
}

void EventSystem::removeModule(InputModuleBase* module) {
    std::erase(modules_, module);
    if (current_ == module) {
        // Cleared before the call, so the module no longer counts as current while it deactivates.
        current_ = nullptr;
        module->DeactivateModule();
    }
}

void EventSystem::changeModule(InputModuleBase* module) {
    if (current_ == module) return;
    if (current_) current_->DeactivateModule();
    current_ = module;
    if (module) module->ActivateModule();
}

// Clears the pointers without sending a deselect event, so no handler runs on the departing
// object.
void EventSystem::forget(SceneObject* object) {
    if (selected_ == object) selected_ = nullptr;
    if (firstSelected == object) firstSelected = nullptr;
    for (auto it = hits_.begin(); it != hits_.end(); ++it)
        if (it->second == object) it->second = nullptr;
    for (InputModuleBase* m : modules_) m->forgetObject(object);
}

void EventSystem::runPhase(FramePhase phase) {
    if (phase != FramePhase::UI) return;
    // Until this point, queries still answer from the previous UI phase.
    hits_.clear();
    // The calls below walk this copy, so a module that adds or removes one while updating does not
    // upset the loop.
    std::vector<InputModuleBase*> live;
    for (InputModuleBase* m : modules_)
        if (m->isActiveAndEnabled()) live.push_back(m);
    for (InputModuleBase* m : live) m->UpdateModule();

    InputModuleBase* next = nullptr;
    // The module registered first wins when several want to be active.
    for (InputModuleBase* m : live)
        if (m->IsModuleSupported() && m->ShouldActivateModule()) {
            next = m;
            break;
        }
    // Nobody asked and none is active yet: the first supported module takes over.
    if (!next && !current_)
        for (InputModuleBase* m : live)
            if (m->IsModuleSupported()) {
                next = m;
                break;
            }
    // Without a candidate the current module simply stays.
    if (next) changeModule(next);
    // A module processes the frame it becomes active in too, so the very first touch of a
    // scene is not lost.
    if (current_) current_->Process();
}

}  // namespace engine::ui
