// What a builder's tool shows on the map before anything is written: the line or rectangle
// being dragged, drawn in the tiles it will lay; a selection's frame; the copied area under
// the finger with its frame. It draws on layers of its own (six beside the level's and one
// for marks), over the level's and never saved, and writes only what changed since the last
// frame: a dragged rectangle rewrites the cells it gains and loses, and a carried area is not
// rewritten at all, only drawn further on (engine::CellLayer::drawShift).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/tiles/CellCoord.h"
#include "game/world/TileLayer.h"

namespace engine {
class SceneObject;
class TileAsset;
class CellLayer;
}  // namespace engine

namespace game {

class TileClipboard;

class ToolPreview {
public:
    // The place of the marks' layer beside the six of the level.
    static constexpr int markLayer = tileLayerCount;
    static constexpr int layerCount = tileLayerCount + 1;
    // Drawn over every layer of the level, the marks over the tiles.
    static constexpr int firstSortOrder = 100;

    // A tile on one of the preview's layers (0..5 as the level's, markLayer for marks).
    struct Look {
        int layer = markLayer;
        const engine::TileAsset* tile = nullptr;
        friend bool operator==(const Look&, const Look&) = default;
    };

    // Makes the layers, children of `parent` named `prefix` + "Preview" + the layer's name
    // ("PreviewGround", "P2PreviewMark"); they are drawn while `parent` is active.
    void build(engine::SceneObject& parent, const std::string& prefix);

    // Shows `look` at exactly `cells` in place of whatever was shown.
    void showShape(std::vector<engine::CellCoord> cells, Look look);
    // Shows the clipboard's area with its lower-left cell at `origin`, framed by the selection
    // mark. Carried to another origin it is only drawn there; a changed clipboard is drawn
    // afresh.
    void showArea(const TileClipboard& clip, engine::CellCoord origin);
    void clear();

    bool built() const { return layers_[0] != nullptr; }
    const engine::CellLayer* layer(int i) const { return layers_[i]; }

private:
    enum class Showing { nothing, shape, area };
    void setShift(engine::CellCoord shift);

    std::array<engine::CellLayer*, layerCount> layers_{};
    Showing showing_ = Showing::nothing;
    std::vector<engine::CellCoord> shape_;
    Look shapeLook_;
    std::uint64_t areaVersion_ = 0;
};

}  // namespace game
