// The builder's tools:
//
//   T3  a filled rectangle over the whole world (201 x 201 cells) laid by a player's tools as
//       one undo step (the background rule at each cell, the step recorded and kept), against
//       the same rule written at each of those cells one by one with no history, as F1 does.
//       Sand and grass in turns over a world of one look, so every cell changes every time.
//   T4  a copied area of 100 x 100 cells and all six layers pasted as one undo step, against
//       the same cells written one by one on the layers with no history. Two areas of rooms, a
//       pond and a cliff with a waterfall in turns, in other tiles, so every cell that holds a
//       tile changes every time.
//   P1  the 95th percentile of preview frames in the real level, zoomed out so that 100 x 100
//       cells fit the view: a filled rectangle of about 100 x 100 cells whose corner is
//       dragged two cells further every frame (sand, then grey walls), and a copied 100 x 100
//       area of the bench level carried two cells every frame; each against the median frame
//       of the same level in draw mode at the same zoom with no finger down.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "LevelSession.h"
#include "RatioReport.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tiles/CellLayer.h"
#include "game/painting/painters/CellShapes.h"
#include "game/painting/painters/CreateTilesScript.h"
#include "game/painting/painters/PainterTiles.h"
#include "game/painting/painters/PainterToolTargets.h"
#include "game/painting/painters/PlayerTools.h"
#include "game/painting/painters/StrokeHistory.h"
#include "game/painting/painters/TileClipboard.h"
#include "game/world/TileAssets.h"
#include "game/world/WorldBounds.h"

namespace {

// A painter, its undo history and a player's tools on six layers of their own.
struct ToolBench {
    engine::Runtime runtime{std::filesystem::temp_directory_path().string()};
    engine::Scene scene{runtime, 0, "ToolBench"};
    game::LevelLayers layers{};
    game::CreateTilesScript* painter = nullptr;
    game::StrokeHistory* history = nullptr;
    game::PlayerTools* tools = nullptr;
    game::SoloToolTarget* target = nullptr;
    std::unique_ptr<game::SoloToolTarget> ownTarget;
    const game::TileAssets& tiles = game::tileAssets();

    explicit ToolBench(bool withHistory) {
        for (auto*& l : layers) l = &scene.createObject("layer").addComponent<engine::CellLayer>();
        engine::SceneObject& draw = scene.createObject("DrawCamera");
        painter = &draw.addComponent<game::CreateTilesScript>();
        game::connectToLayers(*painter, nullptr, layers);
        game::useCatalogueTiles(*painter);
        painter->tilesLayer = game::backgroundGroup;
        if (withHistory) {
            history = &draw.addComponent<game::StrokeHistory>();
            history->layers.assign(layers.begin(), layers.end());
        }
        ownTarget = std::make_unique<game::SoloToolTarget>(*painter);
        tools = &draw.addComponent<game::PlayerTools>();
        tools->painter = ownTarget.get();
        tools->layers = layers;
        tools->history = history;
    }
};

constexpr engine::CellRect world{{game::worldMin, game::worldMin, 0}, {game::worldMax, game::worldMax, 0}};

void FilledRectangleAgainstOneCellWrites(benchmark::State& state) {
    ToolBench rect(true), writes(false);
    for (ToolBench* b : {&rect, &writes}) b->layers[0]->fill(world, &b->tiles.Grass);
    const std::vector<engine::CellCoord> cells = game::filledCells(world.min, world.max, world);
    const game::LevelTile* looks[2] = {&rect.tiles.Sand, &rect.tiles.Grass};
    int i = 0, j = 0;
    bench::alternate(state,
                     {[&] {
                          rect.painter->chosenTile = looks[i++ & 1];
                          rect.tools->placeChosenTile(cells, world);
                          benchmark::ClobberMemory();
                      },
                      [&] { rect.history->forget(); }},
                     {[&] {
                         writes.painter->chosenTile = looks[j++ & 1];
                         for (int y = game::worldMin; y <= game::worldMax; ++y)
                             for (int x = game::worldMin; x <= game::worldMax; ++x)
                                 writes.painter->SetWhicheverBackgroundTile({x, y, 0});
                         benchmark::ClobberMemory();
                     }});
    if (rect.history->undoSteps() != 1 || rect.history->changesKept() != 201u * 201u)
        state.SkipWithError("the rectangle was not one step of every cell");
    if (writes.layers[0]->tileCount() != 201 * 201) state.SkipWithError("the writes did not cover the world");
}
BENCHMARK(FilledRectangleAgainstOneCellWrites);

// Two 100 x 100 areas built as a player builds: grass with rooms of wall, each with a fireplace
// and a door, a pond, a cliff with its rim and a waterfall down it, so that every layer holds
// something. The second is the first in other tiles (sand, red walls, lava, another rim) with
// its cliff and waterfall elsewhere, so nearly every cell that holds a tile in one holds
// another one, or none, in the other.
std::array<game::TileClipboard, 2> pasteAreas() {
    const game::TileAssets& t = game::tileAssets();
    std::array<game::TileClipboard, 2> areas;
    for (int a = 0; a < 2; ++a) {
        std::array<std::unique_ptr<engine::CellLayer>, game::tileLayerCount> own;
        game::LevelLayers from{};
        for (int l = 0; l < game::tileLayerCount; ++l) from[l] = (own[l] = std::make_unique<engine::CellLayer>()).get();
        auto put = [&](game::TileLayer l, int x, int y, const engine::TileAsset* first,
                       const engine::TileAsset* second) {
            from[static_cast<int>(l)]->set({x, y, 0}, a == 0 ? first : second);
        };
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const bool pond = (x - 70) * (x - 70) + (y - 25) * (y - 25) < 150;
                // The cliff lies further up in the second, so its cells change too.
                const int cliffFrom = a == 0 ? 80 : 88;
                const bool cliff = y >= cliffFrom && y < cliffFrom + 6;
                if (pond)
                    put(game::TileLayer::liquid, x, y, &t.WaterBase, &t.LavaAniTile);
                else if (!cliff)
                    put(game::TileLayer::ground, x, y, &t.Grass, &t.Sand);
                if (cliff) {
                    put(game::TileLayer::cliffFace, x, y, &t.CliffFace, &t.CliffFace);
                    if (x >= 40 + 10 * a && x < 44 + 10 * a)
                        put(game::TileLayer::waterfall, x, y, &t.Waterfall, &t.Waterfall);
                    if (y == cliffFrom + 5) put(game::TileLayer::cliffEdge, x, y, &t.CliffUpperEdge, &t.CliffLowerEdge);
                }
                const bool room = x < 60 && y < 75 && (x % 12 == 0 || y % 9 == 0) && (x + y) % 7 != 3;
                if (room) put(game::TileLayer::collider, x, y, &t.GreyWallRuleTile, &t.RedWallRuleTile);
                if (x < 60 && y < 75 && x % 12 == 6 && y % 9 == 4)
                    put(game::TileLayer::collider, x, y, &t.FireplaceFullAniTile, &t.Table);
            }
        areas[a].copyFrom(from, {{0, 0, 0}, {99, 99, 0}});
    }
    return areas;
}

void PasteAgainstOneCellWrites(benchmark::State& state) {
    ToolBench paste(true), writes(false);
    std::array<game::TileClipboard, 2> areas = pasteAreas();
    constexpr engine::CellCoord origin{-40, -60, 0};
    int i = 0, j = 0;
    bench::alternate(state,
                     {[&] {
                          paste.tools->clipboardOfSeat = &areas[i++ & 1];
                          paste.tools->placeArea(origin);
                          benchmark::ClobberMemory();
                      },
                      [&] { paste.history->forget(); }},
                     {[&] {
                         const game::TileClipboard& area = areas[j++ & 1];
                         for (int l = 0; l < game::tileLayerCount; ++l)
                             for (int y = 0; y < 100; ++y)
                                 for (int x = 0; x < 100; ++x)
                                     writes.layers[l]->set({origin.x + x, origin.y + y, 0}, area.at(l, x, y));
                         benchmark::ClobberMemory();
                     }});
    if (paste.history->undoSteps() != 1 || paste.history->changesKept() < 10000u)
        state.SkipWithError("the paste was not one step");
    for (int l = 0; l < game::tileLayerCount; ++l)
        if (paste.layers[l]->tileCount() != writes.layers[l]->tileCount() || writes.layers[l]->tileCount() == 0)
            state.SkipWithError("the paste and the writes left other layers, or a layer empty");
}
BENCHMARK(PasteAgainstOneCellWrites);

// --- preview frames ------------------------------------------------------------------------

using bench::Session;

// Draw mode, zoomed out so that 100 x 100 cells fit above the palette (the pinch reaches 100).
constexpr float zoomedOut = 90;
std::string drawModeScript() { return std::to_string(bench::settleFrames) + " click DrawModeToggle\n"; }

engine::Camera& drawCamera(Session& s) {
    return *s.runtime().activeScene()->find("DrawCamera")->getComponent<engine::Camera>();
}

void zoomOut(Session& s) { drawCamera(s).orthographicSize = zoomedOut; }

void mouseAt(Session& s, engine::RawEvent::Kind kind, engine::CellCoord cell) {
    const engine::Vec2 p = drawCamera(s).worldToScreen({cell.x + 0.5f, cell.y + 0.5f, 0});
    bench::mouse(s, kind, p.x, p.y);
}

// A square path of `side` cells round from `start`, two cells a frame.
engine::CellCoord alongSquare(engine::CellCoord start, int side, int frame) {
    const int perimeter = 4 * side, d = (2 * frame) % perimeter;
    if (d < side) return {start.x + d, start.y, 0};
    if (d < 2 * side) return {start.x + side, start.y + d - side, 0};
    if (d < 3 * side) return {start.x + 3 * side - d, start.y + side, 0};
    return {start.x, start.y + 4 * side - d, 0};
}

struct PreviewFigure {
    std::vector<double> preview, idle;
    void report(benchmark::State& state) const {
        const double p95 = bench::percentile(preview, 0.95), median = bench::percentile(idle, 0.5);
        state.counters["a ns"] = p95 * 1e9;
        state.counters["b ns"] = median * 1e9;
        state.counters["a/b"] = median > 0 ? p95 / median : 0;
        state.counters["preview median ns"] = bench::percentile(preview, 0.5) * 1e9;
    }
};

constexpr int previewFrames = 300;
// The rectangle's fixed corner and the far one's path: boxes of 95 to 100 cells a side.
constexpr engine::CellCoord pressed{-49, -22, 0}, farCorner{45, 72, 0};

// Drags filled rectangles on `s` for `frames` frames, half of them sand and half grey walls,
// each let go (and so laid) after 60 frames; `eachFrame` gets each dragging frame's time.
void dragRectangles(Session& s, int frames, const std::function<void(double)>& eachFrame) {
    for (int done = 0; done < frames;) {
        s.click(done < frames / 2 ? "PaletteSlot1" : "PaletteSlot5");
        mouseAt(s, engine::RawEvent::Kind::MouseDown, pressed);
        s.frame();
        engine::CellCoord at = pressed;
        for (int k = 0; k < 60 && done < frames; ++k, ++done) {
            at = alongSquare(farCorner, 5, k);
            mouseAt(s, engine::RawEvent::Kind::MouseMove, at);
            eachFrame(s.frame());
        }
        mouseAt(s, engine::RawEvent::Kind::MouseUp, at);
        s.frame();
    }
}

void RectanglePreviewAgainstIdle(benchmark::State& state) {
    const std::string script =
        drawModeScript() + std::to_string(bench::settleFrames + 3) + " click BrushSizeRectFilled\n";
    Session dragging(script), idle(script);
    for (Session* s : {&dragging, &idle}) {
        s->frames(bench::settleFrames + 10);
        zoomOut(*s);
        s->frames(5);
    }
    PreviewFigure figure;
    for (auto _ : state) {
        dragRectangles(dragging, previewFrames, [&](double t) {
            figure.preview.push_back(t);
            figure.idle.push_back(idle.frame());
        });
        // The same rectangles on the idle side, so both show the same map at the next round.
        dragRectangles(idle, previewFrames, [](double) {});
    }
    figure.report(state);
}
BENCHMARK(RectanglePreviewAgainstIdle)->Iterations(3);

void PastePreviewAgainstIdle(benchmark::State& state) {
    Session carrying(drawModeScript()), idle(drawModeScript());
    for (Session* s : {&carrying, &idle}) {
        s->frames(bench::settleFrames + 10);
        zoomOut(*s);
        s->frames(5);
    }
    // A 100 x 100 area of the rooms by the lake, copied and shown.
    carrying.click("SelectButton");
    mouseAt(carrying, engine::RawEvent::Kind::MouseDown, pressed);
    carrying.frame();
    mouseAt(carrying, engine::RawEvent::Kind::MouseMove, {pressed.x + 99, pressed.y + 99, 0});
    carrying.frame();
    mouseAt(carrying, engine::RawEvent::Kind::MouseUp, {pressed.x + 99, pressed.y + 99, 0});
    carrying.frame();
    carrying.click("CopyButton");
    carrying.click("PasteButton");
    carrying.frames(5);
    const engine::CellCoord grab{0, 20, 0};
    mouseAt(carrying, engine::RawEvent::Kind::MouseDown, grab);
    carrying.frame();
    PreviewFigure figure;
    int frame = 0;
    for (auto _ : state)
        for (int k = 0; k < previewFrames; ++k) {
            mouseAt(carrying, engine::RawEvent::Kind::MouseMove, alongSquare(grab, 10, ++frame));
            figure.preview.push_back(carrying.frame());
            figure.idle.push_back(idle.frame());
        }
    figure.report(state);
}
BENCHMARK(PastePreviewAgainstIdle)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setEchoToStderr(false);
    return bench::runAndReport(argc, argv,
                               {{"T3 filled rectangle/one-cell writes", "FilledRectangleAgainstOneCellWrites", 5},
                                {"T4 paste/one-cell writes", "PasteAgainstOneCellWrites", 5},
                                {"P1 rectangle preview p95/idle median", "RectanglePreviewAgainstIdle", 1.5},
                                {"P1 paste preview p95/idle median", "PastePreviewAgainstIdle", 1.5}});
}
