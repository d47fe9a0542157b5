// One of the builder's tools, as a map editor has them: what a press on the map does, what
// each new cell of the drag does, and the release. A tool is taken up when the player chooses
// it and put down when they choose something else or leave draw mode; whatever it showed goes
// with it. Tools act through the player's toolbox (PlayerTools), which knows the level, the
// player's painter, undo history, clipboard and preview.
#pragma once

#include "engine/tiles/CellCoord.h"

namespace game {

class PlayerTools;

class BuilderTool {
public:
    virtual ~BuilderTool() = default;

    virtual void takeUp(PlayerTools&) {}
    virtual void putDown(PlayerTools&) {}
    virtual void press(PlayerTools& tools, engine::CellCoord cell) = 0;
    virtual void drag(PlayerTools&, engine::CellCoord) {}
    virtual void release(PlayerTools&, engine::CellCoord) {}
};

}  // namespace game
