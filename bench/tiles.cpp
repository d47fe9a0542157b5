// Tile layers against a flat vector of tile pointers, 201 x 201 cells (the world), each pair
// run in turns:
//
//   T1  writing every cell one by one into a layer that holds its chunks but no tiles, and
//       the same writes into a vector already allocated and emptied. Neither side counts its
//       tiles while it writes (the layer counts when asked; the vector never does).
//   T1B filling the world on the layer in one call against the same vector writes.
//   T2  walking a full layer in save order (rows from the lowest y) against reading the
//       vector in the same order.
//
// Cells are visited as the game lays a background: x outer, y inner.
#include <algorithm>
#include <memory>
#include <vector>

#include "RatioReport.h"
#include "engine/tiles/CellLayer.h"

namespace {

constexpr int lo = -100, hi = 100, side = hi - lo + 1;
constexpr engine::CellRect world{{lo, lo, 0}, {hi, hi, 0}};
engine::PlainTile grass;

struct Targets {
    // On the heap, as a layer component of a scene is.
    std::unique_ptr<engine::CellLayer> layer = std::make_unique<engine::CellLayer>();
    std::vector<const engine::TileAsset*> cells = std::vector<const engine::TileAsset*>(side * side);

    // Empty, with every chunk of the world in place (clearing cells keeps their chunks).
    void emptyLayerKeepingChunks() {
        layer->fill(world, &grass);
        layer->fill(world, nullptr);
        benchmark::DoNotOptimize(layer->version());
    }
    void emptyLayer() { layer->clearAll(); }
    void emptyVector() {
        std::fill(cells.begin(), cells.end(), nullptr);
        benchmark::ClobberMemory();
    }
    // Each side takes its storage once before its loop, as the game's painters hold their layer,
    // and writes cell by cell in the game's order, a column at a time. The barrier after each
    // column keeps the compiler from turning the vector's loops around into rows of block
    // stores (it does so at -O3; it cannot with the layer's writes): that is what T1B measures.
    void writeLayer() {
        engine::CellLayer& l = *layer;
        for (int x = lo; x <= hi; ++x) {
            for (int y = lo; y <= hi; ++y) l.set({x, y, 0}, &grass);
            benchmark::ClobberMemory();
        }
    }
    void writeVector() {
        const engine::TileAsset** c = cells.data();
        benchmark::DoNotOptimize(c);
        for (int x = lo; x <= hi; ++x) {
            for (int y = lo; y <= hi; ++y) c[(y - lo) * side + (x - lo)] = &grass;
            benchmark::ClobberMemory();
        }
    }
};

void FillCellByCell(benchmark::State& state) {
    Targets t;
    bench::alternate(state, {[&] { t.writeLayer(); }, [&] { t.emptyLayerKeepingChunks(); }},
                     {[&] { t.writeVector(); }, [&] { t.emptyVector(); }});
}
BENCHMARK(FillCellByCell);

void FillRectangle(benchmark::State& state) {
    Targets t;
    bench::alternate(state,
                     {[&] {
                          t.layer->fill(world, &grass);
                          benchmark::ClobberMemory();
                      },
                      [&] { t.emptyLayer(); }},
                     {[&] { t.writeVector(); }, [&] { t.emptyVector(); }});
}
BENCHMARK(FillRectangle);

void Walk(benchmark::State& state) {
    Targets t;
    t.layer->fill(world, &grass);
    std::fill(t.cells.begin(), t.cells.end(), &grass);
    bench::alternate(state, {[&] {
                         long sum = 0;
                         t.layer->forEachInOrder(
                             [&](engine::CellCoord c, const engine::TileAsset* tile) { sum += c.x + (tile ? 1 : 0); });
                         benchmark::DoNotOptimize(sum);
                     }},
                     {[&] {
                         long sum = 0;
                         for (int y = lo; y <= hi; ++y)
                             for (int x = lo; x <= hi; ++x) {
                                 const engine::TileAsset* tile = t.cells[(y - lo) * side + (x - lo)];
                                 if (tile) sum += x + 1;
                             }
                         benchmark::DoNotOptimize(sum);
                     }});
}
BENCHMARK(Walk);

}  // namespace

int main(int argc, char** argv) {
    return bench::runAndReport(argc, argv,
                               {{"T1 fill/vector", "FillCellByCell", 4},
                                {"T1B bulk fill/vector", "FillRectangle", 2},
                                {"T2 walk/vector", "Walk", 3}});
}
