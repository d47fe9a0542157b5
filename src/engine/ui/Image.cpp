#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/Painter.h"

namespace engine::ui {

void Image::drawRounded(Painter& p, Rect r, float radius, Color c) const {
    // Pieces that never overlap, so a translucent panel has an even tint; their edges on whole
    // pixels, so no seam shows between them at any scale.
    const float x0 = std::round(r.x), y0 = std::round(r.y);
    r = {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
    radius = std::max(1.0f, std::round(radius));
    p.fillRect({r.x + radius, r.y, r.w - 2 * radius, r.h}, c);
    p.fillRect({r.x, r.y + radius, radius, r.h - 2 * radius}, c);
    p.fillRect({r.x + r.w - radius, r.y + radius, radius, r.h - 2 * radius}, c);
    // Each corner a quarter of the circle (the picture's own top-left quarter for the top-left
    // corner, and so on; the UI's y grows upwards, the picture's downwards).
    const Rect corners[4] = {{r.x, r.y, radius, radius},
                             {r.x + r.w - radius, r.y, radius, radius},
                             {r.x, r.y + r.h - radius, radius, radius},
                             {r.x + r.w - radius, r.y + r.h - radius, radius, radius}};
    const Rect quarters[4] = {
        {0, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 0.5f, 0.5f}, {0.5f, 0, 0.5f, 0.5f}};
    for (int i = 0; i < 4; ++i) p.spritePart(cornerSprite, corners[i], quarters[i], c);
}

bool Image::coversItsRect(float alpha) const {
    // A plain rectangle of an opaque colour; pictures and rounded corners may show through.
    const bool rounded = cornerRadius > 0 && cornerSprite != noSprite;
    return sprite == noSprite && !rounded && withAlpha(multiply(color, stateTint), alpha).a >= 1;
}

void Image::drawUi(const DrawContext& ctx) {
    if (halo.a > 0 && haloWidth > 0) {
        // The ring is a larger copy drawn first, so the picture covers all but its rim.
        const float w = haloWidth * ctx.scale;
        const Rect outer{ctx.screen.x - w, ctx.screen.y - w, ctx.screen.w + 2 * w, ctx.screen.h + 2 * w};
        const Color hc = withAlpha(halo, ctx.alpha);
        if (cornerRadius > 0 && cornerSprite != noSprite)
            drawRounded(ctx.painter, outer, std::min(cornerRadius * ctx.scale + w, std::min(outer.w, outer.h) / 2), hc);
        else
            ctx.painter.fillRect(outer, hc);
    }
    const Color c = withAlpha(multiply(color, stateTint), ctx.alpha);
    if (c.a <= 0) return;
    if (cornerRadius > 0 && cornerSprite != noSprite) {
        drawRounded(ctx.painter, ctx.screen,
                    std::min(cornerRadius * ctx.scale, std::min(ctx.screen.w, ctx.screen.h) / 2), c);
        return;
    }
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
