// Whether a body's shape overlaps any tile of a layer: the answer behind trigger areas.
// A body touches a cell when it reaches more than `tolerance` into the cell's square, so a
// body resting exactly against a cell edge does not touch the cell beyond it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/tiles/CellLayer.h"

namespace engine {

namespace detail {

// Without SSE4.1 std::floor is a library call, and this runs for every body and layer each
// step. Positions are far inside the int range (the world is a few hundred cells wide).
inline std::int32_t floorToInt(float v) {
    const auto i = static_cast<std::int32_t>(v);
    // Without a branch: which way it goes depends on where a moving body is, so it would be
    // mispredicted often.
    return i - static_cast<std::int32_t>(v < static_cast<float>(i));
}

// Cells whose square meets the open interval (lo, hi) on one axis.
inline void cellSpan(float lo, float hi, std::int32_t& first, std::int32_t& last) {
    first = floorToInt(lo);
    last = -floorToInt(-hi) - 1;
}

// Cell lookups for the few cells under a body: they nearly always share one chunk, so the
// chunk is looked up once.
class CellReader {
public:
    explicit CellReader(const CellLayer& layer) : layer_(layer) {}
    // Starts from a chunk found earlier; only valid while the layer has not changed since.
    CellReader(const CellLayer& layer, CellLayer::ChunkCoord coord, const CellLayer::Chunk* chunk)
        : layer_(layer), chunk_(chunk), coord_(coord), known_(true) {}
    bool has(std::int32_t x, std::int32_t y) {
        const CellLayer::ChunkCoord cc = CellLayer::chunkOf({x, y, 0});
        if (!known_ || !(cc == coord_)) {
            coord_ = cc;
            chunk_ = layer_.chunkAt(cc);
            known_ = true;
        }
        return chunk_ && chunk_->at(x & CellLayer::chunkMask, y & CellLayer::chunkMask);
    }

    CellLayer::ChunkCoord coord() const { return coord_; }
    const CellLayer::Chunk* chunk() const { return chunk_; }
    bool known() const { return known_; }

private:
    const CellLayer& layer_;
    const CellLayer::Chunk* chunk_ = nullptr;
    CellLayer::ChunkCoord coord_{};
    bool known_ = false;
};

}  // namespace detail

// The cells a body's shape reaches into, inclusive.
struct CellSpan {
    std::int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    friend bool operator==(CellSpan a, CellSpan b) = default;
};

// What a body learnt about one layer at its last test. While the body covers the same cells
// of the unchanged layer, and those cells were all filled or all empty, the answer stands
// without a lookup: a body crossing a wide field of grass only looks at cells when its edge
// passes onto new ones. Over the same cells partly filled (a body at the edge of a pond, or
// across rows that alternate), which of them are filled is kept, so only the distances to
// them are worked out again.
struct TouchMemo {
    enum class Fill : std::uint8_t { Unknown, Empty, Full, Mixed };
    static constexpr int maxKeptCells = 64;  // spans of more cells keep no pattern
    const CellLayer* layer = nullptr;
    std::uint64_t version = 0;
    CellSpan span;
    Fill fill = Fill::Unknown;
    bool touching = false;
    // Bit i: the i-th cell of the span (rows from y0, within a row from x0) holds a tile;
    // valid while `filledKnown`.
    std::uint64_t filled = 0;
    bool filledKnown = false;
    // The chunk last read, valid while the layer's version is `version`.
    CellLayer::ChunkCoord chunkCoord{};
    const CellLayer::Chunk* chunk = nullptr;
    bool chunkKnown = false;
};

// The reach of a body's shape for the tests below: a circle of radius `ex` (circle) or a box
// of half sizes ex, ey, each less the tolerance; and the cells it spans.
struct Reach {
    bool circle = true;
    Vec2 centre;
    float ex = 0, ey = 0;
    CellSpan span;
    bool empty() const { return ex <= 0 || ey <= 0; }
};

inline Reach reachOf(bool circle, Vec2 centre, float radius, Vec2 size, float tolerance) {
    Reach r;
    r.circle = circle;
    r.centre = centre;
    r.ex = (circle ? radius : size.x / 2) - tolerance;
    r.ey = (circle ? radius : size.y / 2) - tolerance;
    detail::cellSpan(centre.x - r.ex, centre.x + r.ex, r.span.x0, r.span.x1);
    detail::cellSpan(centre.y - r.ey, centre.y + r.ey, r.span.y0, r.span.y1);
    return r;
}

namespace detail {

// Whether a circle reaches into the cell (x, y): its centre is nearer than its radius to the
// cell's square. `dy` is the centre's distance to the cell's row.
inline bool circleReaches(const Reach& reach, std::int32_t x, float dy) {
    const float dx = reach.centre.x - std::clamp(reach.centre.x, float(x), float(x + 1));
    return dx * dx + dy * dy < reach.ex * reach.ex;
}
inline float rowDistance(const Reach& reach, std::int32_t y) {
    return reach.centre.y - std::clamp(reach.centre.y, float(y), float(y + 1));
}

}  // namespace detail

// Whether the shape reaches into any tile of the layer.
inline bool touchesTiles(const CellLayer& layer, const Reach& reach, TouchMemo& memo) {
    if (reach.empty()) return false;
    const CellSpan& span = reach.span;
    const bool unchanged = memo.layer == &layer && memo.version == layer.version();
    if (unchanged && memo.span == span) {
        if (memo.fill == TouchMemo::Fill::Empty || memo.fill == TouchMemo::Fill::Full) return memo.touching;
        // A box reaches into every cell of its span; a circle over the same partly filled
        // cells only needs its distances to them again.
        if (memo.fill == TouchMemo::Fill::Mixed && memo.filledKnown) {
            if (!reach.circle) return memo.touching;
            bool touching = false;
            std::uint64_t bit = 1;
            for (std::int32_t y = span.y0; y <= span.y1 && !touching; ++y) {
                const float dy = detail::rowDistance(reach, y);
                for (std::int32_t x = span.x0; x <= span.x1; ++x, bit <<= 1)
                    if ((memo.filled & bit) && detail::circleReaches(reach, x, dy)) {
                        touching = true;
                        break;
                    }
            }
            memo.touching = touching;
            return touching;
        }
    }

    detail::CellReader cells = unchanged && memo.chunkKnown ? detail::CellReader(layer, memo.chunkCoord, memo.chunk)
                                                            : detail::CellReader(layer);
    int filled = 0, total = 0;
    bool touching = false;
    std::uint64_t pattern = 0;
    for (std::int32_t y = span.y0; y <= span.y1; ++y) {
        const float dy = detail::rowDistance(reach, y);
        for (std::int32_t x = span.x0; x <= span.x1; ++x) {
            const int index = total++;
            if (!cells.has(x, y)) continue;
            ++filled;
            if (index < TouchMemo::maxKeptCells) pattern |= std::uint64_t{1} << index;
            if (touching) continue;
            touching = !reach.circle || detail::circleReaches(reach, x, dy);
        }
    }
    memo.layer = &layer;
    memo.version = layer.version();
    memo.span = span;
    memo.fill = filled == 0 ? TouchMemo::Fill::Empty : filled == total ? TouchMemo::Fill::Full : TouchMemo::Fill::Mixed;
    memo.touching = touching;
    memo.filled = pattern;
    memo.filledKnown = total <= TouchMemo::maxKeptCells;
    memo.chunkKnown = cells.known();
    memo.chunkCoord = cells.coord();
    memo.chunk = cells.chunk();
    return touching;
}

}  // namespace engine
