/*
 * Runs three passes over a scene's root canvases, each a walkCanvas visit that scales the object's
 * rectangle to pixels and asks its enabled UiVisual components. One paints, one lets visuals
 * prepare, hidden ones included, and one finds the last object that covers the screen. That object
 * can be handed to the painting pass as its starting point, which works because both walk the tree
 * in the same order.
 */
#include "engine/ui/UiDraw.h"

#include "engine/draw/Painter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/UiVisual.h"

namespace engine::ui {

namespace {

Rect onScreen(const UiWalkState& s, float scale) {
    return {s.rect.x * scale, s.rect.y * scale, s.rect.w * scale, s.rect.h * scale};
}

}  // namespace

void drawCanvases(Scene& scene, Painter& painter, const SceneObject* from) {
    bool drawing = from == nullptr;
    for (Canvas* canvas : rootCanvases(scene)) {
        const float scale = canvas->scaleFactor();
        walkCanvas(*canvas, [&](SceneObject& o, const UiWalkState& s) {
            // Stays true from the start object on, through later canvases too, and the start
            // object itself is painted. If the walk never meets it, nothing is painted.
            drawing = drawing || &o == from;
            if (!drawing || s.alpha <= 0 || !s.hasRect) return;
            const Rect r = onScreen(s, scale);
            for (auto& c : o.components()) {
                if (!c->isEnabled()) continue;
                if (auto* v = dynamic_cast<UiVisual*>(c.get())) v->drawUi(DrawContext{painter, r, s.alpha, scale});
            }
        });
    }
}

void prepareCanvases(Scene& scene, Painter& painter) {
    for (Canvas* canvas : rootCanvases(scene)) {
        const float scale = canvas->scaleFactor();
        walkCanvas(
            *canvas,
            [&](SceneObject& o, const UiWalkState& s) {
                if (!s.hasRect) return;
                const Rect r = onScreen(s, scale);
                // A group faded out to nothing for now (a picture being dragged) is made ready
                // as it shows when it comes back.
                for (auto& c : o.components())
                    if (c->isEnabled())
                        if (auto* v = dynamic_cast<UiVisual*>(c.get()))
                            v->prepareUi(DrawContext{painter, r, s.alpha > 0 ? s.alpha : 1, scale});
            },
            /*hiddenToo*/ true);
    }
}

const SceneObject* screenCover(Scene& scene, float width, float height) {
    const SceneObject* cover = nullptr;
    for (Canvas* canvas : rootCanvases(scene)) {
        const float scale = canvas->scaleFactor();
        walkCanvas(*canvas, [&](SceneObject& o, const UiWalkState& s) {
            if (s.alpha <= 0 || !s.hasRect) return;
            const Rect r = onScreen(s, scale);
            // All four screen edges must be reached: on a screen 1080 wide, a rectangle at x 0
            // with width 1079 is rejected.
            if (r.x > 0 || r.y > 0 || r.x + r.w < width || r.y + r.h < height) return;
            for (auto& c : o.components()) {
                if (!c->isEnabled()) continue;
                // A later match replaces an earlier one, so the topmost cover wins. The combined
                // alpha is passed on so that a visual can refuse while its groups are faded.
                if (auto* v = dynamic_cast<UiVisual*>(c.get()); v && v->coversItsRect(s.alpha)) cover = &o;
            }
        });
    }
    return cover;
}

}  // namespace engine::ui
