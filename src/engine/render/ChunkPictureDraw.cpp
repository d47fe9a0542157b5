#include "engine/render/ChunkPictureDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteAtlas.h"

namespace engine {

namespace {
constexpr int CS = CellLayer::chunkSize;
constexpr int artPixels = 32;  // the tile pictures are drawn 32 pixels a side
}  // namespace

int ChunkPictureDraw::edge(int i, int side) {
    return static_cast<int>(std::round(static_cast<float>(i) * static_cast<float>(side) / CS));
}

void ChunkPictureDraw::draw(const ChunkBatch& b, const ChunkBatch::Picture& p, const ChunkBatch::Cells& cells) {
    if (cells.none()) return;
    const int side = p.side;
    const int cellPixels = (side + CS - 1) / CS;
    // The frame the picture shows of each animated cell.
    shown_ = b.sprites;
    frameIndex_.assign(b.animatedAssets.size(), 0);
    for (std::size_t k = 0; k < b.animatedAssets.size() && k < p.frames.size(); ++k) {
        const std::vector<SpriteId>& all = b.animatedAssets[k]->frames;
        frameIndex_[k] = static_cast<std::size_t>(std::find(all.begin(), all.end(), p.frames[k]) - all.begin());
    }
    for (const ChunkBatch::Animated& a : b.animated)
        for (std::size_t k = 0; k < b.animatedAssets.size() && k < p.frames.size(); ++k)
            if (b.animatedAssets[k] == a.tile && frameIndex_[k] < a.frames.size())
                shown_[static_cast<std::size_t>(a.cell)] = a.frames[frameIndex_[k]];
    sprites_.clear();
    cleared_.clear();
    for (int cell = 0; cell < CS * CS; ++cell) {
        if (!cells.test(static_cast<std::size_t>(cell))) continue;
        // Row ly = 15 is the chunk's top row on screen.
        const int lx = cell % CS, top = CS - 1 - cell / CS;
        const int x0 = edge(lx, side), y0 = edge(top, side);
        cleared_.push_back({p.x + x0, p.y + y0, edge(lx + 1, side) - x0, edge(top + 1, side) - y0});
        if (b.firstVertex[static_cast<std::size_t>(cell)] < 0) continue;
        // Drawn small, a picture's pixels would be picked here and there; smoothed copies of
        // the right size keep the tiles' colours true when the camera is far out.
        const SpriteId s = shown_[static_cast<std::size_t>(cell)];
        sprites_.push_back(cellPixels < artPixels ? SpriteAtlas::shared().reduced(s, cellPixels) : s);
    }
    // Every new small copy is on the atlas texture before the first uv is read.
    device_.syncAtlas();

    vertices_.clear();
    indices_.clear();
    std::size_t next = 0;
    for (int cell = 0; cell < CS * CS; ++cell) {
        const int first = b.firstVertex[static_cast<std::size_t>(cell)];
        if (!cells.test(static_cast<std::size_t>(cell)) || first < 0) continue;
        const AtlasUv uv = device_.uv(sprites_[next++]);
        const SDL_Vertex* v = &b.vertices[static_cast<std::size_t>(first)];
        const int base = static_cast<int>(vertices_.size());
        const SDL_FPoint uvs[4] = {{uv.u0, uv.v0}, {uv.u1, uv.v0}, {uv.u1, uv.v1}, {uv.u0, uv.v1}};
        for (int k = 0; k < 4; ++k) {
            const SDL_FPoint at{static_cast<float>(p.x + edge(static_cast<int>(v[k].position.x), side)),
                                static_cast<float>(p.y + edge(static_cast<int>(v[k].position.y), side))};
            vertices_.push_back({at, v[k].color, uvs[k]});
        }
        const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        indices_.insert(indices_.end(), idx, idx + 6);
    }

    SDL_Renderer* r = device_.sdl();
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, p.texture);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    if (cells.all() && !p.paged) {
        SDL_RenderClear(r);
    } else if (cells.all()) {
        const SDL_Rect slot{p.x, p.y, side, side};
        SDL_RenderFillRect(r, &slot);
    } else {
        SDL_RenderFillRects(r, cleared_.data(), static_cast<int>(cleared_.size()));
    }
    // Cells never overlap inside a chunk, so copying the pictures' pixels as they are keeps
    // their soft edges and shadows exactly as drawn.
    SDL_SetTextureBlendMode(device_.atlasTexture(), SDL_BLENDMODE_NONE);
    if (!vertices_.empty()) {
        SDL_RenderGeometry(r, device_.atlasTexture(), vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        device_.countDraw();
    }
    SDL_SetTextureBlendMode(device_.atlasTexture(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(r, previous);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

}  // namespace engine
