#include "engine/ui/UiDraw.h"

#include "engine/render/Painter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/UiVisual.h"

namespace engine::ui {

void drawCanvases(Scene& scene, Painter& painter) {
    for (Canvas* canvas : rootCanvases(scene)) {
        const float scale = canvas->scaleFactor();
        walkCanvas(*canvas, [&](SceneObject& o, const UiWalkState& s) {
            if (s.alpha <= 0 || !s.hasRect) return;
            const Rect r{s.rect.x * scale, s.rect.y * scale, s.rect.w * scale, s.rect.h * scale};
            for (auto& c : o.components()) {
                if (!c->isEnabled()) continue;
                if (auto* v = dynamic_cast<UiVisual*>(c.get())) v->drawUi(DrawContext{painter, r, s.alpha, scale});
            }
        });
    }
}

}  // namespace engine::ui
