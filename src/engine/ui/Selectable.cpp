/*
 * Combines hover, press, selection and interactability into one look for the target graphic, and
 * moves the selection in a direction. The hover and press flags live here, while the selection is
 * always asked of the event system. Handlers change their flag first and then call refreshLook,
 * which takes the tint from state(). The update repeats this so that changes without a callback,
 * such as a group turning non-interactable, show as well.
 */
#include "engine/ui/Selectable.h"

#include <cmath>
#include <limits>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

EventSystem& Selectable::eventSystem() const { return scene().service<EventSystem>(); }

void Selectable::awake() {
    // A graphic assigned beforehand wins. Without an Image it stays null, and refreshLook does
    // nothing.
    if (!targetGraphic) targetGraphic = object().getComponent<Image>();
    refreshLook();
}

void Selectable::onEnable() { refreshLook(); }

void Selectable::onDisable() {
    // A hidden control forgets the finger that was on it; it stays selected if it was.
    pointerInside_ = pointerDown_ = false;
    refreshLook();
}

void Selectable::update() { refreshLook(); }

void Selectable::setInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // Otherwise a control switched off and on again under a held finger would come back as
    // Pressed. The hover flag stays.
    if (!value) pointerDown_ = false;
    refreshLook();
}

bool Selectable::isInteractable() const { return interactable_ && groupStateOf(object()).interactable; }

void Selectable::select() {
    EventSystem& es = eventSystem();
    // A request made during a selection change is dropped, not queued.
    if (es.isSelecting()) return;
    es.setSelected(&object());
}

bool Selectable::isSelected() const {
    auto* es = scene().findService<EventSystem>();
    return es && es->currentSelected() == &object();
}

// The order of the tests is the priority: Disabled hides everything else, and Selected hides
// Highlighted. Pressed needs both flags, so sliding off a held control ends that look and sliding
// back restores it.
SelectionState Selectable::state() const {
    if (!isInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (isSelected()) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::refreshLook() {
    if (!targetGraphic) return;
    // The ring depends on the selection, not on the state, so a selected control keeps it while
    // pressed or disabled. An outline with zero alpha turns it off.
    const bool ring = isSelected() && selectedOutline.a > 0;
    targetGraphic->halo = ring ? selectedOutline : Color{0, 0, 0, 0};
    targetGraphic->haloWidth = ring ? selectedOutlineWidth : 0;
    switch (state()) {
        case SelectionState::Normal:
            targetGraphic->stateTint = colors.normal;
            break;
        case SelectionState::Highlighted:
            targetGraphic->stateTint = colors.highlighted;
            break;
        case SelectionState::Pressed:
            targetGraphic->stateTint = colors.pressed;
            break;
        case SelectionState::Selected:
            targetGraphic->stateTint = colors.selected;
            break;
        case SelectionState::Disabled:
            targetGraphic->stateTint = colors.disabled;
            break;
    }
}

void Selectable::onPointerEnter(PointerEvent&) {
    pointerInside_ = true;
    refreshLook();
}

void Selectable::onPointerExit(PointerEvent&) {
    pointerInside_ = false;
    refreshLook();
}

void Selectable::onPointerDown(PointerEvent& e) {
    if (e.button != PointerButton::Left) return;
    if (selectOnPress && isInteractable()) select();
    pointerDown_ = true;
    refreshLook();
}

void Selectable::onPointerUp(PointerEvent& e) {
    if (e.button != PointerButton::Left) return;
    pointerDown_ = false;
    refreshLook();
}

void Selectable::onSelect(BaseEvent&) {
    refreshLook();
    // Walking a copy lets a handler add or remove handlers; the change counts from the next
    // selection.
    const auto handlers = onSelected;
    for (auto& h : handlers) h();
}

void Selectable::onDeselect(BaseEvent&) {
    refreshLook();
    const auto handlers = onDeselected;
    for (auto& h : handlers) h();
}

// The lowest score wins, and a tie keeps the one found first. A control 300 straight ahead scores
// 300; one 100 ahead and 120 to the side scores 100 + 2 * 120 = 340 and loses. Distances run
// between centres in screen pixels. Null when this control is hidden or nothing qualifies.
Selectable* Selectable::findSelectable(MoveDirection dir) const {
    if (dir == MoveDirection::None) return nullptr;
    auto* rt = object().getComponent<RectTransform>();
    std::optional<Rect> from = rt ? rt->screenRect() : std::nullopt;
    if (!from) return nullptr;
    const Vec2 c = from->center();
    const Vec2 want = dir == MoveDirection::Left    ? Vec2{-1, 0}
                      : dir == MoveDirection::Right ? Vec2{1, 0}
                      : dir == MoveDirection::Up    ? Vec2{0, 1}
                                                    : Vec2{0, -1};
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    Canvas* myCanvas = rt->canvas();
    for (Selectable* s : scene().findComponents<Selectable>()) {
        if (s == this || !s->isActiveAndEnabled() || !s->isInteractable() || !s->navigable) continue;
        auto* srt = s->object().getComponent<RectTransform>();
        if (!srt || srt->canvas() != myCanvas) continue;
        std::optional<Rect> r = srt->screenRect();
        if (!r) continue;
        const Vec2 d = r->center() - c;
        const float along = Vec2::dot(d, want);
        // Leaves out controls behind this one and those exactly level with it, such as a neighbour
        // in the same row when moving Up.
        if (along <= 0) continue;
        // Prefer controls straight ahead: sideways distance counts double.
        const float across = std::abs(want.x != 0 ? d.y : d.x);
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

void Selectable::onMove(AxisEvent& e) {
    if (!navigable) return;
    // The event is used only when a neighbour was found; at the edge of a layout it stays unused.
    if (Selectable* next = findSelectable(e.moveDir)) {
        next->select();
        e.use();
    }
}

}  // namespace engine::ui
