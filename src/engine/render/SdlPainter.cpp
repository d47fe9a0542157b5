/*
 * Turns the UI's rectangles, whose y grows upwards, into SDL drawing. Sprites and small rectangles
 * gather as quads in one batch, while large fills and text go straight to the renderer. Whatever
 * draws directly or changes the clip flushes the batch first, so things land on the screen in the
 * order they were asked for. Clips form a stack, and the top one is what SDL has set. Text is laid
 * out and turned into line textures by the device's font cache, then copied line by line inside a
 * clip of its own box.
 */
#include "engine/render/SdlPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/FontCache.h"

namespace engine {

SdlPainter::SdlPainter(RenderDevice& device, int screenHeight) : device_(device), screenHeight_(screenHeight) {
    device_.syncAtlas();
}

SdlPainter::~SdlPainter() {
    // Quads still batched reach the target only here, so the painter must be gone before the frame
    // is shown or read. They are drawn before the clip is lifted, as they were added under it.
    flush();
    if (!clips_.empty()) SDL_RenderSetClipRect(device_.sdl(), nullptr);
}

void SdlPainter::flush() { batch_.flush(device_, device_.atlasTexture()); }

void SdlPainter::fillRect(Rect r, Color color) {
    if (r.w <= 0 || r.h <= 0 || color.a <= 0) return;
    // The limit is an area of 4096 pixels: 100 x 40 is batched, 64 x 64 is filled on its own.
    if (r.w * r.h < largeFill && !device_.software()) {
        batch_.add(r.x, sdlY(r.y + r.h), r.x + r.w, sdlY(r.y), device_.whiteUv(), RenderDevice::toSdl(color));
        return;
    }
    // A panel-sized rectangle (any rectangle on a software renderer) as a plain fill: a
    // software renderer fills (or blends) a colour many times faster than it stretches a
    // texel over the same pixels. The pixels are those whose centres lie inside, as for the
    // batched quads.
    flush();
    SDL_Renderer* sdl = device_.sdl();
    // With r.x = 10.5 and r.w = 3 this gives x0 = 10 and x1 = 13: pixels 10, 11 and 12, whose
    // centres are 10.5, 11.5 and 12.5. Rectangles sharing an edge therefore neither overlap nor
    // leave a gap.
    const int x0 = static_cast<int>(std::ceil(r.x - 0.5f)), x1 = static_cast<int>(std::ceil(r.x + r.w - 0.5f));
    const int y0 = static_cast<int>(std::ceil(sdlY(r.y + r.h) - 0.5f)),
              y1 = static_cast<int>(std::ceil(sdlY(r.y) - 0.5f));
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    const SDL_Color c = RenderDevice::toSdl(color);
    SDL_SetRenderDrawBlendMode(sdl, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(sdl, &rect);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    device_.countDraw();
}

void SdlPainter::outlineRect(Rect r, Color color, float t) {
    // Capped at half of each side, so opposite strips never overlap. A 10 x 4 box with thickness 3
    // gets 2: top and bottom fill it, and the sides, now of height 0, are dropped by fillRect.
    t = std::min({t, r.w / 2, r.h / 2});
    if (t <= 0) return;
    fillRect({r.x, r.y, r.w, t}, color);
    fillRect({r.x, r.y + r.h - t, r.w, t}, color);
    // The side strips leave out the corners, which a see-through colour would otherwise blend
    // twice.
    fillRect({r.x, r.y + t, t, r.h - 2 * t}, color);
    fillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, color);
}

void SdlPainter::sprite(SpriteId id, Rect r, Color tint) {
    if (r.w <= 0 || r.h <= 0 || tint.a <= 0) return;
    if (id == noSprite) return fillRect(r, tint);
    batch_.add(r.x, sdlY(r.y + r.h), r.x + r.w, sdlY(r.y), device_.uv(id), RenderDevice::toSdl(tint));
}

void SdlPainter::spritePart(SpriteId id, Rect r, Rect part, Color tint) {
    if (r.w <= 0 || r.h <= 0 || tint.a <= 0 || part.w <= 0 || part.h <= 0 || id == noSprite) return;
    const AtlasUv uv = device_.uv(id);
    const float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
    // `part` is in fractions of the sprite, counted from u0 and v0: {0.5, 0, 0.5, 1} runs from the
    // middle of its u range to u1, over the full v range.
    const AtlasUv sub{uv.u0 + part.x * du, uv.v0 + part.y * dv, uv.u0 + (part.x + part.w) * du,
                      uv.v0 + (part.y + part.h) * dv};
    batch_.add(r.x, sdlY(r.y + r.h), r.x + r.w, sdlY(r.y), sub, RenderDevice::toSdl(tint));
}

Vec2 SdlPainter::measureText(std::string_view utf8, float size) { return device_.fonts().measure(utf8, size, false); }

namespace {

// Shared by prepareText and text, so both ask the cache for the same layout and what was prepared
// is what gets drawn.
const TextLines& layoutOf(FontCache& fonts, std::string_view utf8, Rect box, const TextStyle& style) {
    TextFit fit;
    fit.wrap = style.wrap;
    fit.minScale = style.minScale;
    fit.ellipsis = style.ellipsis;
    return fonts.layout(utf8, {box.w, box.h}, style.size, style.bold, fit);
}

}  // namespace

void SdlPainter::prepareText(std::string_view utf8, Rect box, const TextStyle& style) {
    if (utf8.empty() || style.size <= 0 || style.color.a <= 0) return;
    FontCache& fonts = device_.fonts();
    const TextLines& laid = layoutOf(fonts, utf8, box, style);
    const SDL_Color c = RenderDevice::toSdl(style.color);
    // Asks with the layout's size, as text does, because fitting may have settled on another than
    // style.size.
    for (const std::string& l : laid.lines) fonts.line(l, laid.size, style.bold, c);
}

void SdlPainter::text(std::string_view utf8, Rect box, const TextStyle& style) {
    if (utf8.empty() || style.size <= 0 || style.color.a <= 0) return;
    flush();
    FontCache& fonts = device_.fonts();
    const TextLines& laid = layoutOf(fonts, utf8, box, style);

    const float lineHeight = laid.size;
    const float total = lineHeight * static_cast<float>(laid.lines.size());
    // Top of the first line, in UI coordinates (y up).
    float top = box.y + box.h;
    // Two lines of 20 in a box with y = 100 and h = 60 start at 160 for the top, 150 for the
    // middle and 140 for the bottom. Text taller than the box sticks out and is cut by the clip
    // below.
    if (style.valign == TextVAlign::Middle) top = box.y + box.h / 2 + total / 2;
    if (style.valign == TextVAlign::Bottom) top = box.y + total;

    pushClip(box);
    const SDL_Color c = RenderDevice::toSdl(style.color);
    for (const std::string& l : laid.lines) {
        FontCache::Line tex = fonts.line(l, lineHeight, style.bold, c);
        if (tex.texture) {
            float x = box.x;
            if (style.align == TextAlign::Center) x = box.x + (box.w - tex.width) / 2;
            if (style.align == TextAlign::Right) x = box.x + box.w - tex.width;
            // Whole pixels keep the glyphs sharp.
            const SDL_FRect dst{std::round(x), std::round(sdlY(top) + (lineHeight - tex.height) / 2),
                                static_cast<float>(tex.width), static_cast<float>(tex.height)};
            // SDL keeps this value on the texture, so it is set before each copy rather than left
            // from an earlier draw.
            SDL_SetTextureAlphaMod(tex.texture, c.a);
            SDL_RenderCopyF(device_.sdl(), tex.texture, nullptr, &dst);
            device_.countDraw();
        }
        // Moves on even when a line has no texture, so a blank line keeps its height.
        top -= lineHeight;
    }
    popClip();
}

void SdlPainter::pushClip(Rect r) {
    // Each entry is stored already cut to the one below, so the top alone holds the whole nesting
    // and popClip needs no recomputing. Pushing {80, 50, 50, 20} inside {0, 0, 100, 100} stores
    // {80, 50, 20, 20}; with no overlap the size becomes 0, not negative.
    if (!clips_.empty()) {
        const Rect& o = clips_.back();
        const float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        const float x1 = std::min(r.x + r.w, o.x + o.w), y1 = std::min(r.y + r.h, o.y + o.h);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    // Quads batched so far belong to the old clip and must be drawn before it changes.
    flush();
    clips_.push_back(r);
    applyClip();
}

void SdlPainter::popClip() {
    if (clips_.empty()) return;
    flush();
    clips_.pop_back();
    applyClip();
}

void SdlPainter::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(device_.sdl(), nullptr);
        return;
    }
    const Rect& r = clips_.back();
    // Rounded outwards, so a pixel only partly inside stays visible: from 10.4 to 15.6 gives 10 to
    // 16.
    const int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.x + r.w));
    const int yTop = static_cast<int>(std::floor(sdlY(r.y + r.h))), yBottom = static_cast<int>(std::ceil(sdlY(r.y)));
    // SDL treats an empty clip rectangle as no clipping; one pixel off-screen hides everything.
    SDL_Rect clip = x1 > x0 && yBottom > yTop ? SDL_Rect{x0, yTop, x1 - x0, yBottom - yTop} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(device_.sdl(), &clip);
}

}  // namespace engine
