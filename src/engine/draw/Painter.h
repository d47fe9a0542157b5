// The drawing surface the UI toolkit paints itself on: rectangles, sprites and text in screen
// pixels (bottom-left origin). The renderer implements it for the window and for offscreen
// screenshots; the UI never sees SDL.
#pragma once

#include <string_view>

#include "engine/math/Vec.h"
#include "engine/tiles/TileAsset.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 40;  // pixel height of a line at this draw's scale
    Color color{0, 0, 0, 1};
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = true;
    bool bold = false;
    // A text too big for its box shrinks down to this share of `size`, then is shortened
    // with "..." (unless `ellipsis` is off, when the box's edge cuts it).
    float minScale = 1;
    bool ellipsis = true;
};

class Painter {
public:
    virtual ~Painter() = default;
    virtual void fillRect(Rect screen, Color color) = 0;
    virtual void outlineRect(Rect screen, Color color, float thickness) = 0;
    // A sprite of the atlas stretched over the rectangle, multiplied by tint.
    virtual void sprite(SpriteId id, Rect screen, Color tint) = 0;
    // The part of a sprite given in fractions of its picture (x and y from its top-left
    // corner) stretched over the rectangle. By default the whole sprite drawn so that the
    // part lands there, clipped to it.
    virtual void spritePart(SpriteId id, Rect screen, Rect part, Color tint) {
        if (part.w <= 0 || part.h <= 0) return;
        const float w = screen.w / part.w, h = screen.h / part.h;
        const float top = screen.y + screen.h + part.y * h;
        pushClip(screen);
        sprite(id, {screen.x - part.x * w, top - h, w, h}, tint);
        popClip();
    }
    // UTF-8 text laid out inside the box (wrapped at its width if asked, fitted as the style
    // says), clipped to the box.
    virtual void text(std::string_view utf8, Rect box, const TextStyle& style) = 0;
    // Makes ready what text() needs to draw this text in this box and style, drawing nothing,
    // so its first drawing costs no more than any other. By default nothing is kept to make.
    virtual void prepareText(std::string_view /*utf8*/, Rect /*box*/, const TextStyle& /*style*/) {}
    // Size in pixels the text takes on one line.
    virtual Vec2 measureText(std::string_view utf8, float size) = 0;
    virtual void pushClip(Rect screen) = 0;
    virtual void popClip() = 0;
};

}  // namespace engine
