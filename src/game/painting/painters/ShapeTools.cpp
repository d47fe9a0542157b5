/*
 * Lays a shape between the cell pressed and the cell under the pointer. The shape is worked out
 * afresh from the stored press cell on each drag, so the preview can shrink as well as grow, and
 * release computes it once more for the placing. Subclasses supply only the cells and, where it
 * applies, the box.
 */
#include "game/painting/painters/ShapeTools.h"

#include "game/painting/painters/CellShapes.h"
#include "game/painting/painters/PlayerTools.h"

namespace game {

void ShapeTool::press(PlayerTools& tools, engine::CellCoord cell) {
    pressed_ = true;
    from_ = cell;
    drag(tools, cell);
}

void ShapeTool::drag(PlayerTools& tools, engine::CellCoord cell) {
    if (!pressed_) return;
    tools.preview().showShape(cells(from_, cell, tools.reach()), tools.chosenLook());
}

void ShapeTool::release(PlayerTools& tools, engine::CellCoord cell) {
    // After putDown the press is forgotten, so a release that still arrives lays nothing.
    if (!pressed_) return;
    pressed_ = false;
    tools.preview().clear();
    tools.placeChosenTile(cells(from_, cell, tools.reach()), filledBox(from_, cell, tools.reach()));
}

void ShapeTool::putDown(PlayerTools& tools) {
    pressed_ = false;
    tools.preview().clear();
}

std::vector<engine::CellCoord> LineTool::cells(engine::CellCoord from, engine::CellCoord to,
                                               engine::CellRect within) const {
    return lineCells(from, to, within);
}

std::vector<engine::CellCoord> RectangleTool::cells(engine::CellCoord from, engine::CellCoord to,
                                                    engine::CellRect within) const {
    return filled_ ? filledCells(from, to, within) : outlineCells(from, to, within);
}

std::optional<engine::CellRect> RectangleTool::filledBox(engine::CellCoord from, engine::CellCoord to,
                                                         engine::CellRect within) const {
    // An outline leaves its inside untouched, so it offers no box.
    if (!filled_) return std::nullopt;
    return clippedTo(boxBetween(from, to), within);
}

}  // namespace game
