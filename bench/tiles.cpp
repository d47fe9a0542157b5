// T1: filling a 201 x 201 layer cell by cell, and T2: walking it in save order, each against
// the same number of pointer writes or reads in a flat vector.
#include <memory>
#include <vector>

#include "RatioReport.h"
#include "engine/tiles/TileLayer.h"

namespace {

constexpr int lo = -100, hi = 100, side = hi - lo + 1;
engine::PlainTile grass;

void FillLayer(benchmark::State& state) {
    for (auto _ : state) {
        // On the heap, as a layer component of a scene is.
        auto layer = std::make_unique<engine::TileLayer>();
        for (int x = lo; x <= hi; ++x)
            for (int y = lo; y <= hi; ++y) layer->set({x, y, 0}, &grass);
        benchmark::DoNotOptimize(layer->tileCount());
    }
}
BENCHMARK(FillLayer);

void FillVector(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<const engine::TileAsset*> cells(side * side);
        for (int x = lo; x <= hi; ++x)
            for (int y = lo; y <= hi; ++y) cells[(y - lo) * side + (x - lo)] = &grass;
        benchmark::DoNotOptimize(cells.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FillVector);

void WalkLayer(benchmark::State& state) {
    engine::TileLayer layer;
    for (int x = lo; x <= hi; ++x)
        for (int y = lo; y <= hi; ++y) layer.set({x, y, 0}, &grass);
    for (auto _ : state) {
        long sum = 0;
        layer.forEachInOrder([&](engine::CellCoord c, const engine::TileAsset* t) { sum += c.x + (t ? 1 : 0); });
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(WalkLayer);

void WalkVector(benchmark::State& state) {
    std::vector<const engine::TileAsset*> cells(side * side, &grass);
    for (auto _ : state) {
        long sum = 0;
        for (int y = lo; y <= hi; ++y)
            for (int x = lo; x <= hi; ++x) {
                const engine::TileAsset* t = cells[(y - lo) * side + (x - lo)];
                if (t) sum += x + 1;
            }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(WalkVector);

}  // namespace

int main(int argc, char** argv) {
    return bench::runAndReport(argc, argv, {{"T1 fill/vector", "FillLayer", "FillVector", 4},
                                            {"T2 walk/vector", "WalkLayer", "WalkVector", 3}});
}
