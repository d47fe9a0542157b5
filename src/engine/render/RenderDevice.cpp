/*
 * Keeps one GPU texture in step with the shared sprite atlas and answers where each sprite lies in
 * it. syncAtlas does the work: it compares versions, remakes the texture when the page outgrows
 * it, uploads what changed and recomputes the texture coordinates. uv and place call it themselves
 * when asked for a sprite they do not know yet. The tables of places, coordinates and opaque flags
 * are all indexed by sprite id.
 */
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/FontCache.h"

namespace engine {

namespace {

constexpr int pageWidth = 2048;

// The sprite is added to the shared atlas once per process, so every device uses the same id.
SpriteId whiteSprite() {
    static const SpriteId id = SpriteAtlas::shared().add(Image(4, 4, packRgba(255, 255, 255)), "white");
    return id;
}

// The smallest power of two not below `v`: 1500 gives 2048, 1024 stays 1024, and anything up to 1
// gives 1.
int nextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

}  // namespace

RenderDevice::RenderDevice(SDL_Renderer* renderer)
    : renderer_(renderer), white_(whiteSprite()), fonts_(std::make_unique<FontCache>(renderer)) {
    SDL_RendererInfo info{};
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The renderer is not owned and must still exist here, because destroying it also frees its
// textures. writeOffscreenScreenshot ends the device's scope first for that reason.
RenderDevice::~RenderDevice() {
    fonts_.reset();
    if (atlas_) SDL_DestroyTexture(atlas_);
}

void RenderDevice::setFontFiles(const FontFiles& files) { fonts_ = std::make_unique<FontCache>(renderer_, files); }

int RenderDevice::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int RenderDevice::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

SDL_Color RenderDevice::toSdl(Color c) {
    // Adding 0.5 rounds to nearest instead of down: 0.5 becomes 128. Clamping first keeps values
    // outside 0 to 1 from overflowing the byte.
    auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

bool RenderDevice::syncAtlas() {
    const SpriteAtlas& atlas = SpriteAtlas::shared();
    const std::uint64_t version = atlas.version();
    if (version == atlasVersion_) return atlas_ != nullptr;
    int height = 0;
    std::vector<AtlasPlace> places = atlas.layout(pageWidth, height);
    // Sprites below this index were in the last sync; zero means the whole page must go up.
    std::size_t uploaded = places_.size();
    if (!atlas_ || height > texH_) {
        // Grow in powers of two so a few late sprites do not remake the texture each time.
        const int h = nextPow2(std::max(height, 1024));
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pageWidth, h);
        // Returns before the version is stored, so the next call tries again. An older texture is
        // kept, and the error is logged only once.
        if (!t) {
            if (!failedLogged_)
                Log::error(std::string("cannot create the sprite atlas texture (") + std::to_string(pageWidth) + " x " +
                           std::to_string(h) + "): " + SDL_GetError());
            failedLogged_ = true;
            return false;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        if (atlas_) SDL_DestroyTexture(atlas_);
        atlas_ = t;
        texW_ = pageWidth;
        texH_ = h;
        // Goes up with each new texture, so a holder of the old pointer or old coordinates can
        // tell that they are out of date.
        ++generation_;
        uploaded = 0;
    }
    if (uploaded == 0) {
        const SpriteAtlas::Page page = atlas.pack(pageWidth);
        const SDL_Rect rows{0, 0, page.width, std::min(page.height, texH_)};
        SDL_UpdateTexture(atlas_, &rows, page.pixels.data(), page.width * 4);
        places = page.places;
    } else {
        // Sprites keep their places as more are added: only the new ones and those whose
        // picture was replaced go up.
        auto upload = [&](std::size_t i) {
            const AtlasPlace& p = places[i];
            if (p.w <= 0 || p.h <= 0) return;
            const Image b = atlas.bordered(static_cast<SpriteId>(i));
            // Starts one pixel up and left of the sprite's place so that the border lands around
            // it. The pitch stays the full image width even when the rectangle is cut narrower.
            const SDL_Rect r{p.x - 1, p.y - 1, std::min(b.width, p.w + 2), b.height};
            SDL_UpdateTexture(atlas_, &r, b.pixels.data(), b.width * 4);
        };
        // Replaced sprites at or past `uploaded` are skipped here because the next loop sends them
        // anyway.
        for (SpriteId id : atlas.replacedSince(atlasVersion_))
            if (static_cast<std::size_t>(id) < uploaded) upload(static_cast<std::size_t>(id));
        for (std::size_t i = uploaded; i < places.size(); ++i) upload(i);
    }
    places_ = std::move(places);
    auto opaque = [&](SpriteId id) {
        const Image& img = atlas.image(id);
        return std::all_of(img.pixels.begin(), img.pixels.end(), [](std::uint32_t p) { return (p >> 24) == 255; });
    };
    // Must run before atlasVersion_ is updated below, since the list of replaced sprites is taken
    // from the old version.
    if (atlasVersion_ != ~0ull)
        for (SpriteId id : atlas.replacedSince(atlasVersion_))
            if (static_cast<std::size_t>(id) < opaque_.size()) opaque_[static_cast<std::size_t>(id)] = opaque(id);
    for (std::size_t i = opaque_.size(); i < places_.size(); ++i) opaque_.push_back(opaque(static_cast<SpriteId>(i)));
    // All coordinates are redone, as a taller texture changes them even for sprites that did not
    // move: y 512 is 0.5 of 1024 rows but 0.25 of 2048.
    uvs_.resize(places_.size());
    for (std::size_t i = 0; i < places_.size(); ++i) {
        const AtlasPlace& p = places_[i];
        uvs_[i] = {static_cast<float>(p.x) / texW_, static_cast<float>(p.y) / texH_,
                   static_cast<float>(p.x + p.w) / texW_, static_cast<float>(p.y + p.h) / texH_};
    }
    atlasVersion_ = version;
    return true;
}

AtlasUv RenderDevice::uv(SpriteId id) {
    // Only an id past the end triggers a sync; a replaced picture waits for the next syncAtlas
    // call. A negative id, or one still unknown afterwards, gets default coordinates.
    if (id >= static_cast<int>(uvs_.size())) syncAtlas();
    if (id < 0 || id >= static_cast<int>(uvs_.size())) return {};
    return uvs_[static_cast<std::size_t>(id)];
}

AtlasPlace RenderDevice::place(SpriteId id) {
    if (id >= static_cast<int>(places_.size())) syncAtlas();
    if (id < 0 || id >= static_cast<int>(places_.size())) return {};
    return places_[static_cast<std::size_t>(id)];
}

AtlasUv RenderDevice::whiteUv() {
    AtlasUv u = uv(white_);
    // The middle of the white square, clear of any sampling at its edge.
    const float du = (u.u1 - u.u0) / 4, dv = (u.v1 - u.v0) / 4;
    // A quarter comes off each side, which leaves the middle 2 x 2 pixels of a 4 x 4 square.
    return {u.u0 + du, u.v0 + dv, u.u1 - du, u.v1 - dv};
}

}  // namespace engine
