/*
 * Finds which components handle a UI event and calls them. Testing and sending share one function,
 * visit, so an object reported as a handler is judged by the same rules that delivery uses. The
 * upward helpers climb the parents with that test, and delivery then goes to the single object
 * found.
 */
#include "engine/ui/UiEvents.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

// Null when the record was made without an event system.
SceneObject* BaseEvent::selected() const { return system_ ? system_->currentSelected() : nullptr; }

// Clears the press targets directly: going through setPressTarget would move the departing object
// into lastPressTarget_ and keep the dead reference.
void PointerEvent::forget(SceneObject* o) {
    for (SceneObject** p : {&currentHit, &pressHit, &enterTarget, &rawPressTarget, &clickTarget, &dragTarget,
                            &pressTarget_, &lastPressTarget_})
        if (*p == o) *p = nullptr;
    std::erase(hovered, o);
}

namespace {

// Delivers the event to every component of `o` that handles `kind` and may receive events
// now; returns whether there was one. With a null `event` only the test is made. A record of
// the wrong type for the kind is never handed over.
bool visit(const SceneObject* o, EventKind kind, BaseEvent* event) {
    // An inactive object handles nothing, so an upward search passes over it to its parent.
    if (!o || !o->activeInHierarchy()) return false;
    bool any = false;
    // A handler may add components or change the tree; walk a snapshot.
    std::vector<Component*> comps;
    comps.reserve(o->components().size());
    for (auto& c : o->components()) comps.push_back(c.get());
    for (Component* c : comps) {
        // Checked just before each call, so a component that an earlier handler disabled during
        // this dispatch is skipped.
        if (!c->isActiveAndEnabled()) continue;
        bool handled = false;
        switch (kind) {
// Each case looks for the interface on the component first, then for the record type on the event.
// A dynamic_cast of a null pointer gives null, so a test without an event finds the handler but
// calls nothing.
#define TG_DISPATCH(KIND, IFACE, CALL, RECORD)                       \
    case EventKind::KIND:                                            \
        if (auto* h = dynamic_cast<IFACE*>(c)) {                     \
            handled = true;                                          \
            if (auto* r = dynamic_cast<RECORD*>(event)) h->CALL(*r); \
        }                                                            \
        break;
            TG_DISPATCH(PointerEnter, HandlesPointerEnter, onPointerEnter, PointerEvent)
            TG_DISPATCH(PointerExit, HandlesPointerExit, onPointerExit, PointerEvent)
            TG_DISPATCH(PointerDown, HandlesPointerDown, onPointerDown, PointerEvent)
            TG_DISPATCH(PointerUp, HandlesPointerUp, onPointerUp, PointerEvent)
            TG_DISPATCH(PointerClick, HandlesPointerClick, onPointerClick, PointerEvent)
            TG_DISPATCH(PotentialDrag, HandlesPotentialDrag, onPotentialDrag, PointerEvent)
            TG_DISPATCH(BeginDrag, HandlesBeginDrag, onBeginDrag, PointerEvent)
            TG_DISPATCH(Drag, HandlesDrag, onDrag, PointerEvent)
            TG_DISPATCH(EndDrag, HandlesEndDrag, onEndDrag, PointerEvent)
            TG_DISPATCH(Drop, HandlesDrop, onDrop, PointerEvent)
            TG_DISPATCH(Scroll, HandlesScroll, onScroll, PointerEvent)
            TG_DISPATCH(UpdateSelected, HandlesUpdateSelected, onUpdateSelected, BaseEvent)
            TG_DISPATCH(Select, HandlesSelect, onSelect, BaseEvent)
            TG_DISPATCH(Deselect, HandlesDeselect, onDeselect, BaseEvent)
            TG_DISPATCH(Move, HandlesMove, onMove, AxisEvent)
            TG_DISPATCH(Submit, HandlesSubmit, onSubmit, BaseEvent)
            TG_DISPATCH(Cancel, HandlesCancel, onCancel, BaseEvent)
#undef TG_DISPATCH
        }
        if (handled) {
            any = true;
            // A test can stop at the first handler; a delivery goes on so that the object's other
            // handlers get the event too.
            if (!event) return true;
        }
    }
    return any;
}

}  // namespace

bool handlesEvent(const SceneObject* object, EventKind kind) { return visit(object, kind, nullptr); }

bool sendEvent(SceneObject* target, EventKind kind, BaseEvent& event) { return visit(target, kind, &event); }

SceneObject* findEventHandler(SceneObject* target, EventKind kind) {
    // Starts at `target` itself, and a null `target` ends the loop at once.
    for (SceneObject* o = target; o; o = o->parent())
        if (handlesEvent(o, kind)) return o;
    return nullptr;
}

SceneObject* sendEventUpwards(SceneObject* target, EventKind kind, BaseEvent& event) {
    // The handler is chosen before delivery, so the returned object is the one picked even if its
    // handlers change the tree.
    SceneObject* handler = findEventHandler(target, kind);
    if (handler) sendEvent(handler, kind, event);
    return handler;
}

}  // namespace engine::ui
