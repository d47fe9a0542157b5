/*
 * Turns presses and drags on the map into a tile pick, a selection rectangle or a movable paste
 * area. The selection is rebuilt from a fixed anchor and the current cell, while the paste keeps
 * its lower-left cell and the grip within it. Both redraw the preview after each change and clear
 * it when put down.
 */
#include "game/painting/painters/AreaTools.h"

#include "game/painting/painters/BuilderMarks.h"
#include "game/painting/painters/CellShapes.h"
#include "game/painting/painters/PlayerTools.h"
#include "game/painting/painters/TileClipboard.h"

namespace game {

void PickTool::press(PlayerTools& tools, engine::CellCoord cell) {
    tools.pickAt(cell);
    tools.backToLastBrush();
}

void SelectTool::press(PlayerTools& tools, engine::CellCoord cell) {
    anchor_ = cell;
    drag(tools, cell);
}

void SelectTool::drag(PlayerTools& tools, engine::CellCoord cell) {
    selection_ = boxBetween(anchor_, cell);
    show(tools);
}

void SelectTool::show(PlayerTools& tools) {
    // Needs a selection already set, as drag does; the frame leaves out cells beyond the reach,
    // though the selection keeps them.
    tools.preview().showShape(outlineCells(selection_->min, selection_->max, tools.reach()),
                              {ToolPreview::markLayer, &selectionMarkTile()});
}

void SelectTool::putDown(PlayerTools& tools) {
    selection_.reset();
    tools.preview().clear();
}

void PasteTool::takeUp(PlayerTools& tools) {
    if (tools.clipboard().empty()) {
        tools.say("Nothing to paste yet: select an area and copy it first");
        tools.backToLastBrush();
        return;
    }
    const engine::CellCoord centre = tools.viewCentre();
    // Halves round down: a 5 by 4 area centred on (10, 10) starts at (8, 8).
    origin_ = {centre.x - tools.clipboard().width() / 2, centre.y - tools.clipboard().height() / 2, 0};
    showing_ = true;
    show(tools);
}

void PasteTool::putDown(PlayerTools& tools) {
    showing_ = false;
    tools.preview().clear();
}

void PasteTool::press(PlayerTools& tools, engine::CellCoord cell) {
    if (!showing_) return;
    const TileClipboard& clip = tools.clipboard();
    const engine::CellRect area{origin_, {origin_.x + clip.width() - 1, origin_.y + clip.height() - 1, 0}};
    // Pressed beside the area: it comes under the finger, its middle there.
    if (!contains(area, cell)) origin_ = {cell.x - clip.width() / 2, cell.y - clip.height() / 2, 0};
    grab_ = {cell.x - origin_.x, cell.y - origin_.y, 0};
    show(tools);
}

void PasteTool::drag(PlayerTools& tools, engine::CellCoord cell) {
    if (!showing_) return;
    origin_ = {cell.x - grab_.x, cell.y - grab_.y, 0};
    show(tools);
}

void PasteTool::turn(PlayerTools& tools, bool mirror) {
    if (!showing_) return;
    TileClipboard& clip = tools.clipboard();
    // Taken before the clipboard changes, because a quarter turn swaps width and height: 6 by 2 at
    // (8, 8) has its middle at (11, 9), so as 2 by 6 it starts at (10, 6).
    const engine::CellCoord middle{origin_.x + clip.width() / 2, origin_.y + clip.height() / 2, 0};
    if (mirror)
        clip.mirrorSideways();
    else
        clip.turnClockwise();
    origin_ = {middle.x - clip.width() / 2, middle.y - clip.height() / 2, 0};
    // The old grip may lie outside the turned area, so a further drag holds it by the middle.
    grab_ = {clip.width() / 2, clip.height() / 2, 0};
    show(tools);
}

void PasteTool::show(PlayerTools& tools) { tools.preview().showArea(tools.clipboard(), origin_); }

}  // namespace game
