/*
 * Turns pointer, selection and enabled state into the look of one image, and moves the selection
 * between controls by arrow key. Events set the private flags and then call refreshLook, which
 * asks state() for the look and writes it to the image. The selection itself lives in the
 * EventSystem, so the control asks for it each time and keeps no copy. Arrow moves go from onMove
 * through neighbourToward, which accepts only controls that pass isReachable.
 */
#include "engine/ui/Control.h"

#include <cmath>
#include <limits>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

EventSystem& Control::eventSystem() const { return scene().service<EventSystem>(); }

void Control::awake() {
    // An image assigned beforehand wins; otherwise the one on the control's own object is used.
    // With neither, refreshLook does nothing.
    if (!lookImage) lookImage = object().getComponent<Image>();
    refreshLook();
}

void Control::onEnable() { refreshLook(); }

void Control::onDisable() {
    // A hidden control forgets the finger that was on it; it stays selected if it was.
    pointerInside_ = pointerDown_ = false;
    refreshLook();
}

// Repeated on each update because a panel group above can turn interaction off without any event
// reaching this control.
void Control::update() { refreshLook(); }

void Control::setInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // Forgets the press, so a control switched off and on again under a held finger does not come
    // back as pressed. The pointer still counts as inside.
    if (!value) pointerDown_ = false;
    refreshLook();
}

bool Control::isInteractable() const { return interactable_ && groupStateOf(object()).interactable; }

// A request made while the event system is already changing the selection is dropped, not queued.
void Control::select() {
    EventSystem& es = eventSystem();
    if (es.isSelecting()) return;
    es.setSelected(&object());
}

void Control::setChosen(bool chosen) {
    if (chosen_ == chosen) return;
    chosen_ = chosen;
    refreshLook();
}

bool Control::isSelected() const {
    auto* es = scene().findService<EventSystem>();
    return es && es->currentSelected() == &object();
}

// The order of the tests is the priority: disabled beats pressed, pressed beats selected, selected
// beats highlighted. A finger held down but moved off the control no longer shows as pressed;
// moving back shows it again.
SelectionState Control::state() const {
    if (!isInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (isSelected()) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// The ring follows the selection alone, so a selected control keeps it even when disabled. The
// chosen tint replaces normal, highlighted and selected, but not pressed or disabled.
void Control::refreshLook() {
    if (!lookImage) return;
    const bool ring = isSelected() && selectedOutline.a > 0;
    lookImage->halo = ring ? selectedOutline : Color{0, 0, 0, 0};
    lookImage->haloWidth = ring ? selectedOutlineWidth : 0;
    switch (state()) {
        case SelectionState::Normal:
            lookImage->stateTint = chosen_ ? colors.chosen : colors.normal;
            break;
        case SelectionState::Highlighted:
            lookImage->stateTint = chosen_ ? colors.chosen : colors.highlighted;
            break;
        case SelectionState::Pressed:
            lookImage->stateTint = colors.pressed;
            break;
        case SelectionState::Selected:
            lookImage->stateTint = chosen_ ? colors.chosen : colors.selected;
            break;
        case SelectionState::Disabled:
            lookImage->stateTint = colors.disabled;
            break;
    }
}

void Control::onPointerEnter(PointerEvent&) {
    pointerInside_ = true;
    refreshLook();
}

void Control::onPointerExit(PointerEvent&) {
    pointerInside_ = false;
    refreshLook();
}

void Control::onPointerDown(PointerEvent& e) {
    if (e.button != PointerButton::Left) return;
    if (selectOnPress && isInteractable()) select();
    pointerDown_ = true;
    refreshLook();
}

void Control::onPointerUp(PointerEvent& e) {
    if (e.button != PointerButton::Left) return;
    pointerDown_ = false;
    refreshLook();
}

void Control::onSelect(BaseEvent&) {
    refreshLook();
    // Runs a copy, since a handler may change the list while it is being walked. Unlike the click
    // handlers of Button, these are called without a test, so an empty function must not be added.
    const auto handlers = onSelected;
    for (auto& h : handlers) h();
}

void Control::onDeselect(BaseEvent&) {
    refreshLook();
    const auto handlers = onDeselected;
    for (auto& h : handlers) h();
}

// Picks the control with the lowest score among those ahead in the given direction, measured
// between centres in screen space with y upwards. On equal scores the first one found stays.
Control* Control::neighbourToward(MoveDirection dir) const {
    if (dir == MoveDirection::None) return nullptr;
    auto* rt = object().getComponent<RectLayout>();
    std::optional<Rect> from = rt ? rt->screenRect() : std::nullopt;
    if (!from) return nullptr;
    const Vec2 c = from->center();
    const Vec2 want = dir == MoveDirection::Left    ? Vec2{-1, 0}
                      : dir == MoveDirection::Right ? Vec2{1, 0}
                      : dir == MoveDirection::Up    ? Vec2{0, 1}
                                                    : Vec2{0, -1};
    Control* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    Canvas* myCanvas = rt->canvas();
    for (Control* s : scene().findComponents<Control>()) {
        if (s == this) continue;
        auto* srt = s->object().getComponent<RectLayout>();
        // The reachability test casts a ray, so it comes after the cheaper checks.
        if (!srt || srt->canvas() != myCanvas || !s->navigable || !s->isReachable()) continue;
        std::optional<Rect> r = srt->screenRect();
        if (!r) continue;
        const Vec2 d = r->center() - c;
        const float along = Vec2::dot(d, want);
        if (along <= 0) continue;
        // Prefer controls straight ahead: sideways distance counts double.
        const float across = std::abs(want.x != 0 ? d.y : d.x);
        // Moving right, a control 100 ahead and 80 aside scores 260 and loses to one 200 ahead and
        // 10 aside, which scores 220.
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

bool Control::isReachable() const {
    if (!isActiveAndEnabled() || !isInteractable()) return false;
    auto* rt = object().getComponent<RectLayout>();
    std::optional<Rect> r = rt ? rt->screenRect() : std::nullopt;
    if (!r) return false;
    auto* es = scene().findService<EventSystem>();
    if (!es) return false;
    std::optional<UiHit> hit = es->raycast(r->center());
    // The ray may land on a child such as a label, so the walk goes up through the parents.
    // Meeting this object on the way counts as a hit.
    for (const SceneObject* o = hit ? hit->object : nullptr; o; o = o->parent())
        if (o == &object()) return true;
    return false;
}

Control* Control::firstReachable(Scene& scene) {
    Control* best = nullptr;
    Vec2 bestAt{};
    for (Control* c : scene.findComponents<Control>()) {
        if (!c->navigable || !c->isReachable()) continue;
        // Both dereferences rely on isReachable, which returns true only for a control that has a
        // layout and a screen rectangle. Rows are told apart by exact centre height, so the
        // slightest difference in y outweighs x.
        const Vec2 at = c->object().getComponent<RectLayout>()->screenRect()->center();
        // Reading order: the top row first, and in it the leftmost.
        if (!best || at.y > bestAt.y || (at.y == bestAt.y && at.x < bestAt.x)) {
            best = c;
            bestAt = at;
        }
    }
    return best;
}

void Control::onMove(AxisEvent& e) {
    if (!navigable) return;
    if (Control* next = neighbourToward(e.moveDir)) {
        next->select();
        // Used only when the selection had somewhere to go; otherwise the event stays unused.
        e.use();
    }
}

}  // namespace engine::ui
