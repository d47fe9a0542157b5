// Where a player's builder tools read the pointer: the cell pressed, each new cell of the drag
// and the release, through the player's own view. The single player's is the primary pointer
// through the draw camera; a shared-screen player's is their first finger in their own half.
// A press on a control never reaches the tools.
#pragma once

#include "engine/tiles/CellCoord.h"

namespace game {

struct ToolPointerFrame {
    bool pressed = false;   // the pointer went down on the map this frame, at `cell`
    bool moved = false;     // held, it entered `cell` (another cell than in the last frame)
    bool released = false;  // it came up; `cell` is the last cell it was over
    bool alt = false;       // the press came with Alt held (a desktop's pick)
    engine::CellCoord cell{};
};

class ToolInput {
public:
    virtual ~ToolInput() = default;
    virtual ToolPointerFrame read() = 0;
    // The cell at the middle of the player's view, where a paste first shows.
    virtual engine::CellCoord viewCentre() const = 0;
    // Forgets a press under way (the tools were put away).
    virtual void reset() = 0;
};

}  // namespace game
