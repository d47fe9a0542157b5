#include "engine/ui/UiEvents.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

SceneObject* BaseEvent::selected() const { return system_ ? system_->currentSelected() : nullptr; }

void PointerEvent::forget(SceneObject* o) {
    for (SceneObject** p : {&currentHit, &pressHit, &enterTarget, &rawPressTarget, &clickTarget, &dragTarget,
                            &pressTarget_, &lastPressTarget_})
        if (*p == o) *p = nullptr;
    std::erase(hovered, o);
}

namespace {

// Calls `fn` on every component of `o` that handles `kind` and may receive events now.
// Returns whether there was one. With a null `event` only the test is made.
bool visit(const SceneObject* o, EventKind kind, BaseEvent* event) {
    if (!o || !o->activeInHierarchy()) return false;
    bool any = false;
    // A handler may add components or change the tree; walk a snapshot.
    std::vector<Component*> comps;
    comps.reserve(o->components().size());
    for (auto& c : o->components()) comps.push_back(c.get());
    for (Component* c : comps) {
        if (!c->isActiveAndEnabled()) continue;
        auto* pe = static_cast<PointerEvent*>(event);
        auto* ae = static_cast<AxisEvent*>(event);
        bool handled = false;
        switch (kind) {
#define TG_DISPATCH(KIND, IFACE, CALL, REC)                       \
    case EventKind::KIND:                                          \
        if (auto* h = dynamic_cast<IFACE*>(c)) {                   \
            handled = true;                                        \
            if (event) h->CALL(*REC);                              \
        }                                                          \
        break;
            TG_DISPATCH(PointerEnter, HandlesPointerEnter, onPointerEnter, pe)
            TG_DISPATCH(PointerExit, HandlesPointerExit, onPointerExit, pe)
            TG_DISPATCH(PointerDown, HandlesPointerDown, onPointerDown, pe)
            TG_DISPATCH(PointerUp, HandlesPointerUp, onPointerUp, pe)
            TG_DISPATCH(PointerClick, HandlesPointerClick, onPointerClick, pe)
            TG_DISPATCH(PotentialDrag, HandlesPotentialDrag, onPotentialDrag, pe)
            TG_DISPATCH(BeginDrag, HandlesBeginDrag, onBeginDrag, pe)
            TG_DISPATCH(Drag, HandlesDrag, onDrag, pe)
            TG_DISPATCH(EndDrag, HandlesEndDrag, onEndDrag, pe)
            TG_DISPATCH(Drop, HandlesDrop, onDrop, pe)
            TG_DISPATCH(Scroll, HandlesScroll, onScroll, pe)
            TG_DISPATCH(UpdateSelected, HandlesUpdateSelected, onUpdateSelected, event)
            TG_DISPATCH(Select, HandlesSelect, onSelect, event)
            TG_DISPATCH(Deselect, HandlesDeselect, onDeselect, event)
            TG_DISPATCH(Move, HandlesMove, onMove, ae)
            TG_DISPATCH(Submit, HandlesSubmit, onSubmit, event)
            TG_DISPATCH(Cancel, HandlesCancel, onCancel, event)
#undef TG_DISPATCH
        }
        if (handled) {
            any = true;
            if (!event) return true;
        }
    }
    return any;
}

}  // namespace

bool handlesEvent(const SceneObject* object, EventKind kind) { return visit(object, kind, nullptr); }

bool sendEvent(SceneObject* target, EventKind kind, BaseEvent& event) { return visit(target, kind, &event); }

SceneObject* findEventHandler(SceneObject* target, EventKind kind) {
    for (SceneObject* o = target; o; o = o->parent())
        if (handlesEvent(o, kind)) return o;
    return nullptr;
}

SceneObject* sendEventUpwards(SceneObject* target, EventKind kind, BaseEvent& event) {
    SceneObject* handler = findEventHandler(target, kind);
    if (handler) sendEvent(handler, kind, event);
    return handler;
}

}  // namespace engine::ui
