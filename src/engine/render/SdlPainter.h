// The UI's drawing surface on an SDL renderer. Rectangles and sprites share one batch on the
// atlas texture; text, clipping changes and the end of the frame flush it.
#pragma once

#include <string>
#include <vector>

#include "engine/draw/Painter.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class SdlPainter : public Painter {
public:
    // `screenHeight` turns the UI's bottom-left origin into SDL's top-left one.
    SdlPainter(RenderDevice& device, int screenHeight);
    ~SdlPainter() override;

    void fillRect(Rect screen, Color color) override;
    void outlineRect(Rect screen, Color color, float thickness) override;
    void sprite(SpriteId id, Rect screen, Color tint) override;
    // The part's own texels, batched with the rest: no clipping, no extra draw call.
    void spritePart(SpriteId id, Rect screen, Rect part, Color tint) override;
    void text(std::string_view utf8, Rect box, const TextStyle& style) override;
    // The text's layout and the pictures of its lines, made and kept in the font cache.
    void prepareText(std::string_view utf8, Rect box, const TextStyle& style) override;
    Vec2 measureText(std::string_view utf8, float size) override;
    void pushClip(Rect screen) override;
    void popClip() override;

    // Draws what is still batched.
    void flush();

private:
    // Rectangles of at least this many pixels are filled on their own, not batched.
    static constexpr float largeFill = 64 * 64;
    void applyClip();
    float sdlY(float y) const { return static_cast<float>(screenHeight_) - y; }

    RenderDevice& device_;
    int screenHeight_;
    QuadBatch batch_;
    std::vector<Rect> clips_;
};

}  // namespace engine
