/*
 * Keeps the copied area as one flat array, layer by layer and row by row from the lowest y, the
 * order at() computes its index in. Turning and mirroring rearrange that array, and whatever
 * alters the area ends by taking a new version, which ToolPreview compares to know when to redraw.
 */
#include "game/painting/painters/TileClipboard.h"

#include "engine/tiles/CellLayer.h"
#include "game/painting/painters/CellShapes.h"
#include "game/painting/painters/TileTurns.h"

namespace game {

// The counter is shared by all clipboards and its first stamp is 1, so two changed clipboards
// never carry the same version and 0 means never changed.
void TileClipboard::changed() {
    static std::uint64_t stamps = 0;
    version_ = ++stamps;
}

void TileClipboard::copyFrom(const LevelLayers& from, engine::CellRect box) {
    if (box.empty()) {
        clear();
        return;
    }
    width_ = box.max.x - box.min.x + 1;
    height_ = box.max.y - box.min.y + 1;
    cells_.assign(static_cast<std::size_t>(layers) * width_ * height_, nullptr);
    std::size_t i = 0;
    for (int l = 0; l < layers; ++l)
        for (std::int32_t y = box.min.y; y <= box.max.y; ++y)
            for (std::int32_t x = box.min.x; x <= box.max.x; ++x, ++i)
                cells_[i] = from[l] ? from[l]->get({x, y, 0}) : nullptr;
    changed();
}

void TileClipboard::clear() {
    width_ = height_ = 0;
    cells_.clear();
    changed();
}

void TileClipboard::turnClockwise() {
    if (empty()) return;
    // (x, y) of a w x h area goes to (y, w - 1 - x) of the h x w one: clockwise with y up.
    std::vector<const engine::TileAsset*> turned(cells_.size());
    const int w = width_, h = height_;
    for (int l = 0; l < layers; ++l)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int nx = y, ny = w - 1 - x;
                // The new area is h wide and w high, so the two trade places in the index: with w
                // = 3 and h = 2, cell (2, 0) goes to (0, 0) and (0, 1) to (1, 2). at() still needs
                // the old size here, so width_ and height_ change only after the loop.
                turned[(static_cast<std::size_t>(l) * w + ny) * h + nx] = turnedClockwise(at(l, x, y));
            }
    cells_.swap(turned);
    width_ = h;
    height_ = w;
    changed();
}

void TileClipboard::mirrorSideways() {
    if (empty()) return;
    for (int l = 0; l < layers; ++l)
        for (int y = 0; y < height_; ++y) {
            const std::size_t row = (static_cast<std::size_t>(l) * height_ + y) * width_;
            // Meeting at x == m matters: the middle column of an odd width stays put, but its
            // tiles must still be mirrored, once.
            for (int x = 0, m = width_ - 1; x <= m; ++x, --m) {
                const engine::TileAsset* left = mirroredSideways(cells_[row + x]);
                cells_[row + x] = mirroredSideways(cells_[row + m]);
                cells_[row + m] = left;
            }
        }
    changed();
}

void TileClipboard::writeTo(const LevelLayers& to, engine::CellCoord origin, engine::CellRect within) const {
    if (empty()) return;
    const engine::CellRect area{origin, {origin.x + width_ - 1, origin.y + height_ - 1, 0}};
    const engine::CellRect part = clippedTo(area, within);
    if (part.empty()) return;
    for (int l = 0; l < layers; ++l) {
        engine::CellLayer* layer = to[l];
        if (!layer) continue;
        // Clipping moves the start, not the source: with origin.x = -2 and part.min.x = 0, the
        // first column written is column 2.
        for (std::int32_t y = part.min.y; y <= part.max.y; ++y)
            for (std::int32_t x = part.min.x; x <= part.max.x; ++x)
                layer->set({x, y, 0}, at(l, x - origin.x, y - origin.y));
    }
}

TileClipboard& builderClipboard(int seat) {
    static std::array<TileClipboard, 2> seats;
    return seats[seat == 1 ? 1 : 0];
}

}  // namespace game
