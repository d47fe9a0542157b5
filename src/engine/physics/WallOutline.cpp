#include "engine/physics/WallOutline.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

// Edge directions in counter-clockwise order, so that turning left is +1.
enum Dir : int { PlusX = 0, PlusY = 1, MinusX = 2, MinusY = 3 };
constexpr int stepX[4] = {1, 0, -1, 0};
constexpr int stepY[4] = {0, 1, 0, -1};
int leftOf(int d) { return (d + 1) & 3; }
int rightOf(int d) { return (d + 3) & 3; }

// One unit edge of the outline: it starts at vertex (x, y) and runs one cell in `dir`.
struct Edge {
    std::int32_t x, y;
    int dir;
    friend bool operator==(Edge a, Edge b) = default;
};

class Outliner {
public:
    Outliner(const CellLayer& layer, CellLayer::ChunkCoord cc)
        : layer_(layer),
          chunk_(layer.chunkAt(cc)),
          baseX_(cc.x * CellLayer::chunkSize),
          baseY_(cc.y * CellLayer::chunkSize) {}

    std::vector<WallChain> run() {
        std::vector<WallChain> out;
        if (!chunk_ || chunk_->count() == 0) return out;
        for (int ly = 0; ly < CellLayer::chunkSize; ++ly)
            for (int lx = 0; lx < CellLayer::chunkSize; ++lx) {
                if (!blocks(baseX_ + lx, baseY_ + ly)) continue;
                const std::int32_t x = baseX_ + lx, y = baseY_ + ly;
                const Edge sides[4] = {{x, y, PlusX}, {x + 1, y, PlusY}, {x + 1, y + 1, MinusX}, {x, y + 1, MinusY}};
                for (const Edge& e : sides)
                    if (exists(e) && !visited(e)) out.push_back(trace(e));
            }
        return out;
    }

private:
    bool blocks(std::int32_t x, std::int32_t y) const {
        const TileAsset* t;
        if (x >= baseX_ && y >= baseY_ && x < baseX_ + CellLayer::chunkSize && y < baseY_ + CellLayer::chunkSize)
            t = chunk_->at(x - baseX_, y - baseY_);
        else
            t = layer_.get({x, y, 0});
        return t && t->blocks;
    }

    // The cell whose face the edge is: the wall side of it.
    static void ownerOf(Edge e, std::int32_t& cx, std::int32_t& cy) {
        switch (e.dir) {
            case PlusX:
                cx = e.x, cy = e.y;
                break;
            case PlusY:
                cx = e.x - 1, cy = e.y;
                break;
            case MinusX:
                cx = e.x - 1, cy = e.y - 1;
                break;
            default:
                cx = e.x, cy = e.y - 1;
                break;
        }
    }
    // The cell on the open side of the edge.
    static void outsideOf(Edge e, std::int32_t& cx, std::int32_t& cy) {
        ownerOf(e, cx, cy);
        // The open side is to the right of the direction of travel.
        cx += stepY[e.dir];
        cy -= stepX[e.dir];
    }

    bool exists(Edge e) const {
        std::int32_t cx, cy, ox, oy;
        ownerOf(e, cx, cy);
        outsideOf(e, ox, oy);
        return blocks(cx, cy) && !blocks(ox, oy);
    }

    bool owned(Edge e) const {
        std::int32_t cx, cy;
        ownerOf(e, cx, cy);
        return cx >= baseX_ && cy >= baseY_ && cx < baseX_ + CellLayer::chunkSize && cy < baseY_ + CellLayer::chunkSize;
    }

    // Where two walls meet only at a corner the outline turns left, so each wall keeps an
    // outline of its own.
    Edge next(Edge e) const {
        const std::int32_t x = e.x + stepX[e.dir], y = e.y + stepY[e.dir];
        for (int d : {leftOf(e.dir), e.dir, rightOf(e.dir)})
            if (exists({x, y, d})) return {x, y, d};
        return {x, y, e.dir};  // unreachable for a consistent layer
    }

    Edge previous(Edge e) const {
        for (int d : {rightOf(e.dir), e.dir, leftOf(e.dir)}) {
            const Edge p{e.x - stepX[d], e.y - stepY[d], d};
            if (exists(p) && next(p) == e) return p;
        }
        return {e.x - stepX[e.dir], e.y - stepY[e.dir], e.dir};
    }

    std::size_t slot(Edge e) const {
        std::int32_t cx, cy;
        ownerOf(e, cx, cy);
        return (static_cast<std::size_t>(cy - baseY_) * CellLayer::chunkSize + (cx - baseX_)) * 4 + e.dir;
    }
    bool visited(Edge e) const { return seen_[slot(e)]; }

    static void addPoint(std::vector<Vec2>& pts, std::vector<int>& dirs, Edge e) {
        const Vec2 end{float(e.x + stepX[e.dir]), float(e.y + stepY[e.dir])};
        if (!dirs.empty() && dirs.back() == e.dir) {
            pts.back() = end;
        } else {
            pts.push_back(end);
            dirs.push_back(e.dir);
        }
    }

    WallChain trace(Edge first) {
        constexpr int limit = CellLayer::chunkSize * CellLayer::chunkSize * 4 + 4;
        WallChain chain;
        Edge start = first;
        bool loop = false;
        for (int i = 0; i < limit; ++i) {
            const Edge p = previous(start);
            if (p == first) {
                loop = true;
                break;
            }
            if (!owned(p) || visited(p)) break;
            start = p;
        }
        std::vector<int> dirs;  // direction of the edge that ends at each point after the first
        chain.points.push_back({float(start.x), float(start.y)});
        Edge e = start, last = start;
        for (int i = 0; i < limit; ++i) {
            seen_[slot(e)] = true;
            addPoint(chain.points, dirs, e);
            last = e;
            e = next(e);
            if (!owned(e) || visited(e)) break;
        }
        chain.loop = loop && e == start;
        if (chain.loop) {
            // The walk came back to its first point; drop the repeat, and the first point too
            // when it sits in the middle of a straight run.
            chain.points.pop_back();
            if (dirs.back() == start.dir) chain.points.erase(chain.points.begin());
        } else {
            const Edge p = previous(start);
            chain.before = {float(p.x), float(p.y)};
            const Edge n = next(last);
            chain.after = {float(n.x + stepX[n.dir]), float(n.y + stepY[n.dir])};
        }
        return chain;
    }

    const CellLayer& layer_;
    const CellLayer::Chunk* chunk_;
    std::int32_t baseX_, baseY_;
    std::array<bool, CellLayer::chunkSize * CellLayer::chunkSize * 4> seen_{};
};

}  // namespace

std::vector<WallChain> wallOutline(const CellLayer& layer, CellLayer::ChunkCoord chunk) {
    return Outliner(layer, chunk).run();
}

}  // namespace engine
