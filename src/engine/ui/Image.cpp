#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/Painter.h"

namespace engine::ui {

void Image::drawUi(const DrawContext& ctx) {
    const Color c = withAlpha(multiply(color, stateTint), ctx.alpha);
    if (c.a <= 0) return;
    if (sprite == noSprite) {
        ctx.painter.fillRect(ctx.screen, c);
        return;
    }
    Rect r = ctx.screen;
    if (preserveAspect) {
        const float side = std::min(r.w, r.h);
        r = {r.x + (r.w - side) / 2, r.y + (r.h - side) / 2, side, side};
    }
    ctx.painter.sprite(sprite, r, c);
}

}  // namespace engine::ui
