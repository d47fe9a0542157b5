// A player's painter as the builder's tools see it: which brush or tool is in the player's
// hand, whether the player draws, which cells the player may build on, and the placement rule
// of the chosen tile, so a line or a rectangle lands exactly as the player's brushes would lay
// each of its cells (walls joining, water clearing the floor, nothing under a cliff face).
#pragma once

#include "engine/tiles/CellCoord.h"
#include "game/painting/painters/ToolPreview.h"

namespace game {

class ToolPainter {
public:
    virtual ~ToolPainter() = default;

    // The brush size or tool code in the player's hand.
    virtual int brush() const = 0;
    // In draw mode (the tools act only then).
    virtual bool drawing() const = 0;
    // The cells the player's brushes reach; a tool leaves out the cells beyond.
    virtual engine::CellRect reach() const = 0;
    // The chosen tile, in its placement group, at one cell.
    virtual void place(engine::CellCoord cell) = 0;
    // What placing the chosen tile lays, for the preview: the tile and its layer, or the erase
    // mark for an eraser.
    virtual ToolPreview::Look look() const = 0;
};

}  // namespace game
