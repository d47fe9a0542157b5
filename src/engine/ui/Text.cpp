/*
 * Draws a label through the painter, with size and scroll scaled from canvas units to screen
 * pixels. Scrolled text takes a separate, clipped path.
 */
#include "engine/ui/Text.h"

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
    style.minScale = minScale;
    style.ellipsis = ellipsis;
    if (style.color.a <= 0 || style.size <= 0) return;
    if (scrollX <= 0) {
        ctx.painter.text(text, ctx.screen, style);
        return;
    }
    const float shift = scrollX * ctx.scale;
    const Rect& box = ctx.screen;
    // Wrapping, shrinking or an ellipsis would change the line that the scroll offset refers to.
    style.align = TextAlign::Left;
    style.wrap = false;
    style.minScale = 1;
    style.ellipsis = false;
    ctx.painter.pushClip(box);
    // Widened by the shift to keep the right edge: x 100, width 200 and shift 30 give 70 and 230,
    // still ending at 300.
    ctx.painter.text(text, {box.x - shift, box.y, box.w + shift, box.h}, style);
    ctx.painter.popClip();
}

}  // namespace engine::ui
