#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Text::drawUi(const DrawContext& ctx) {
    if (text.empty()) return;
    TextStyle style;
    style.size = size * ctx.scale;
    style.color = withAlpha(color, ctx.alpha);
    style.align = align;
    style.valign = valign;
    style.wrap = wrap;
    style.bold = bold;
    if (style.color.a <= 0 || style.size <= 0) return;
    Rect box = ctx.screen;
    if (!clip) {
        // Give the text room for every line it needs, growing away from its anchored edge.
        const Vec2 one = ctx.painter.measureText(text, style.size);
        const float lines = wrap && box.w > 0 ? std::ceil(one.x / box.w) + 1 : 1;
        const float need = std::max(box.h, lines * one.y);
        const float extra = need - box.h;
        if (valign == TextVAlign::Middle)
            box.y -= extra / 2;
        else if (valign == TextVAlign::Top)
            box.y -= extra;
        box.h = need;
    }
    ctx.painter.text(text, box, style);
}

}  // namespace engine::ui
