/*
 * Draws a tool's preview on its own layers and remembers what they show, so that the next call can
 * write only the difference. A shape is compared cell by cell with the last one, a carried area by
 * the clipboard's version alone. Switching between the two goes through clear, which also undoes
 * the shift, and nothing is drawn until build has made the layers.
 */
#include "game/painting/painters/ToolPreview.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/CellLayer.h"
#include "game/painting/painters/BuilderMarks.h"
#include "game/painting/painters/CellShapes.h"
#include "game/painting/painters/TileClipboard.h"

namespace game {

namespace {
// Rows from the lowest y, within a row from the lowest x: the order the shapes list cells in.
bool rowOrder(engine::CellCoord a, engine::CellCoord b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }
}  // namespace

void ToolPreview::build(engine::SceneObject& parent, const std::string& prefix) {
    for (int i = 0; i < layerCount; ++i) {
        const std::string name =
            i == markLayer ? std::string("Mark") : std::string(tileLayerName(static_cast<TileLayer>(i)));
        std::string title = name;
        title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
        engine::SceneObject& o = parent.scene().createObject(prefix + "Preview" + title, &parent);
        auto& layer = o.addComponent<engine::CellLayer>();
        layer.sortOrder = firstSortOrder + i;
        layers_[i] = &layer;
    }
}

// Touches every layer without a check, so callers make sure of built() first.
void ToolPreview::setShift(engine::CellCoord shift) {
    for (engine::CellLayer* l : layers_) l->drawShift = shift;
}

void ToolPreview::clear() {
    if (!built() || showing_ == Showing::nothing) return;
    for (engine::CellLayer* l : layers_) l->clearAll();
    // A shape is written at its real map cells, so a shift left over from a carried area would
    // draw it in the wrong place.
    setShift({});
    shape_.clear();
    areaVersion_ = 0;
    showing_ = Showing::nothing;
}

void ToolPreview::showShape(std::vector<engine::CellCoord> cells, Look look) {
    if (!built()) return;
    // Another look may lie on another layer or use another tile, so the old cells can't be kept;
    // clear empties shape_ too, and nothing counts as lost below.
    if (showing_ != Showing::shape || look != shapeLook_) clear();
    std::sort(cells.begin(), cells.end(), rowOrder);
    engine::CellLayer& layer = *layers_[look.layer];
    // Cells kept from the last frame are written again as they are, which changes nothing;
    // only the cells the shape lost are cleared.
    for (const engine::CellCoord& c : cells) layer.set(c, look.tile);
    std::vector<engine::CellCoord> lost;
    // Both lists must be in rowOrder for set_difference; shape_ was sorted when it was stored. A
    // row shrinking from x = 0..3 to 0..1 loses cells 2 and 3. Each cell should be listed once,
    // since duplicates are counted.
    std::set_difference(shape_.begin(), shape_.end(), cells.begin(), cells.end(), std::back_inserter(lost), rowOrder);
    for (const engine::CellCoord& c : lost) layer.set(c, nullptr);
    shape_ = std::move(cells);
    shapeLook_ = look;
    showing_ = Showing::shape;
}

void ToolPreview::showArea(const TileClipboard& clip, engine::CellCoord origin) {
    if (!built()) return;
    if (showing_ != Showing::area || clip.version() != areaVersion_) {
        clear();
        // Leaves showing_ at nothing, so an empty clipboard is looked at again on the next call.
        if (clip.empty()) return;
        // Drawn from cell (0, 0) and carried to the origin by the layers' shift.
        LevelLayers to{};
        // Only the level's layers are handed over; the mark layer stays out and gets the frame
        // afterwards.
        for (int i = 0; i < tileLayerCount; ++i) to[i] = layers_[i];
        clip.writeTo(to, {0, 0, 0}, {{0, 0, 0}, {clip.width() - 1, clip.height() - 1, 0}});
        const engine::TileAsset* mark = &selectionMarkTile();
        for (const engine::CellCoord& c : outlineCells({0, 0, 0}, {clip.width() - 1, clip.height() - 1, 0},
                                                       {{0, 0, 0}, {clip.width() - 1, clip.height() - 1, 0}}))
            layers_[markLayer]->set(c, mark);
        areaVersion_ = clip.version();
        showing_ = Showing::area;
    }
    // Runs on every call, and is all that happens while the same area is carried about.
    setShift(origin);
}

}  // namespace game
