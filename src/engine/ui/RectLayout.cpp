#include "engine/ui/RectLayout.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

void RectLayout::stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    size = {};
}

void RectLayout::setFixed(Vec2 anchor, Vec2 sz) {
    anchorMin = anchorMax = anchor;
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    size = sz;
}

Canvas* RectLayout::canvas() const { return object().getComponentInParent<Canvas>(); }

RectLayout* RectLayout::parentRect() const {
    SceneObject* p = object().parent();
    return p ? p->getComponent<RectLayout>() : nullptr;
}

Rect RectLayout::rectFor(Vec2 canvasSize) const {
    Rect parent{0, 0, canvasSize.x, canvasSize.y};
    // A canvas's own rectangle is the whole canvas; below it, each parent lays out its child.
    if (!object().getComponent<Canvas>()) {
        if (RectLayout* p = parentRect()) parent = p->rectFor(canvasSize);
    }
    return layoutIn(parent);
}

Rect RectLayout::layoutIn(Rect parent) const {
    const float x0 = parent.x + anchorMin.x * parent.w;
    const float x1 = parent.x + anchorMax.x * parent.w;
    const float y0 = parent.y + anchorMin.y * parent.h;
    const float y1 = parent.y + anchorMax.y * parent.h;
    const float w = (x1 - x0) + size.x;
    const float h = (y1 - y0) + size.y;
    // The pivot sits at the same fraction of the anchored span, moved by anchoredPosition.
    const float px = x0 + (x1 - x0) * pivot.x + anchoredPosition.x;
    const float py = y0 + (y1 - y0) * pivot.y + anchoredPosition.y;
    return {px - pivot.x * w, py - pivot.y * h, w, h};
}

Rect RectLayout::rect() const {
    Canvas* c = canvas();
    return rectFor(c ? c->canvasSize() : Canvas::referenceResolution);
}

std::optional<Rect> RectLayout::screenRect() const {
    if (!object().activeInHierarchy()) return std::nullopt;
    Canvas* c = canvas();
    if (!c) return std::nullopt;
    const float s = c->scaleFactor();
    const Rect r = rectFor(c->canvasSize());
    return Rect{r.x * s, r.y * s, r.w * s, r.h * s};
}

void RectLayout::onDestroy() {
    // Pointer records and the selection must not keep pointing at an object that is freed.
    if (auto* es = scene().findService<EventSystem>()) es->forget(&object());
}

}  // namespace engine::ui
