// Everything the renderer keeps per SDL renderer: the atlas uploaded as one texture, where
// each sprite lies on it, the fonts and text textures, and the count of draw calls of the
// frame. A window has one device; an offscreen screenshot makes its own.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/FontFiles.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

class FontCache;

// A sprite's corners on the atlas texture, normalised.
struct AtlasUv {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class RenderDevice {
public:
    explicit RenderDevice(SDL_Renderer* renderer);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    // Drawing on the processor (offscreen pictures, a window without a graphics driver):
    // there a rectangle filled on its own costs less than one more quad in a batch.
    bool software() const { return software_; }
    int outputWidth() const;
    int outputHeight() const;

    // Uploads sprites registered since the last call. Returns false when the atlas texture
    // cannot be made (logged once).
    bool syncAtlas();
    SDL_Texture* atlasTexture() const { return atlas_; }
    // Changes whenever sprite places on the texture may have moved: whatever was built from
    // uvs of an older generation must be built again.
    std::uint64_t atlasGeneration() const { return generation_; }
    bool hasSprite(SpriteId id) const { return id >= 0 && id < static_cast<int>(uvs_.size()); }
    // The uv of a sprite; a sprite registered after the last sync is synced first.
    AtlasUv uv(SpriteId id);
    // A sprite without any see-through pixel.
    bool isOpaque(SpriteId id) const { return hasSprite(id) && opaque_[static_cast<std::size_t>(id)]; }
    // Where a sprite lies on the atlas texture, in pixels.
    AtlasPlace place(SpriteId id);
    // A plain white area of the atlas, for filled rectangles in the same batch as sprites.
    AtlasUv whiteUv();

    FontCache& fonts() { return *fonts_; }
    // Other font files than the game's own (tests of a missing font).
    void setFontFiles(const FontFiles& files);

    // Draw calls are counted by whoever issues them, so a frame's cost can be read back.
    void countDraw(int n = 1) { drawCalls_ += n; }
    int drawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }

    static SDL_Color toSdl(Color c);

private:
    SDL_Renderer* renderer_;
    bool software_ = false;
    SDL_Texture* atlas_ = nullptr;
    int texW_ = 0, texH_ = 0;
    std::uint64_t atlasVersion_ = ~0ull;
    std::uint64_t generation_ = 0;
    std::vector<AtlasUv> uvs_;
    std::vector<AtlasPlace> places_;
    std::vector<bool> opaque_;
    SpriteId white_ = noSprite;
    bool failedLogged_ = false;
    int drawCalls_ = 0;
    std::unique_ptr<FontCache> fonts_;
};

}  // namespace engine
