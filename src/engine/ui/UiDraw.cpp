#include "engine/ui/UiDraw.h"

#include "engine/render/Painter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/UiVisual.h"

namespace engine::ui {

void drawCanvases(Scene& scene, Painter& painter) {
    for (Canvas* canvas : rootCanvases(scene)) {
        const float scale = canvas->scaleFactor();
        walkCanvas(*canvas, [&](SceneObject& o, const UiWalkState& s) {
            if (s.alpha <= 0) return;
            auto* rt = o.getComponent<RectTransform>();
            if (!rt) return;
            std::optional<Rect> r = rt->screenRect();
            if (!r) return;
            for (auto& c : o.components()) {
                if (!c->isEnabled()) continue;
                if (auto* v = dynamic_cast<UiVisual*>(c.get())) v->drawUi(DrawContext{painter, *r, s.alpha, scale});
            }
        });
    }
}

}  // namespace engine::ui
