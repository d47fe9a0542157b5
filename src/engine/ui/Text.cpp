/*
 * Draws a label, or makes the pictures of its text ready ahead, with both paths taking their style
 * from one helper. Sizes go from canvas units to screen pixels by the context's scale, and a
 * positive scrollX switches both paths to a single shifted line.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

TextStyle Text::styleFor(const DrawContext& ctx) const {
    TextStyle style;
    style.size = size * ctx.scale;
    style.color = withAlpha(color, ctx.alpha);
    style.align = align;
    style.valign = valign;
    style.wrap = wrap;
    style.bold = bold;
    style.minScale = minScale;
    style.ellipsis = ellipsis;
    if (scrollX > 0) {
        // Scrolled: set on one line from its left end, cut by the box (see drawUi).
        style.align = TextAlign::Left;
        style.wrap = false;
        style.minScale = 1;
        style.ellipsis = false;
    }
    return style;
}

void Text::drawUi(const DrawContext& ctx) {
    if (text.empty()) return;
    const TextStyle style = styleFor(ctx);
    if (style.color.a <= 0 || style.size <= 0) return;
    if (scrollX <= 0) {
        ctx.painter.text(text, ctx.screen, style);
        return;
    }
    // The box moves left and widens by the same shift, so its right edge stays put: x 100, width
    // 300 and shift 40 give x 60 and width 340, still ending at 400. The clip cuts what sticks out
    // on the left.
    const float shift = scrollX * ctx.scale;
    const Rect& box = ctx.screen;
    ctx.painter.pushClip(box);
    ctx.painter.text(text, {box.x - shift, box.y, box.w + shift, box.h}, style);
    ctx.painter.popClip();
}

void Text::prepareUi(const DrawContext& ctx) {
    // Repeats the rectangle drawUi passes, shifted or not, so both calls ask for the same layout.
    const float shift = scrollX > 0 ? scrollX * ctx.scale : 0;
    const Rect& box = ctx.screen;
    const TextStyle style = styleFor(ctx);
    if (!text.empty()) ctx.painter.prepareText(text, {box.x - shift, box.y, box.w + shift, box.h}, style);
    for (const std::string& other : alsoShown)
        if (!other.empty()) ctx.painter.prepareText(other, box, style);
}

}  // namespace engine::ui
