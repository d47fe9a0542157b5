// The tools that work on areas of the world rather than on the chosen tile:
//   - the pick, whose next press takes the look of the topmost tile under it into the chosen
//     palette slot, and then hands back the brush the player held before;
//   - the selection, a rectangle dragged over the map that copy and cut take;
//   - the paste, the copied area shown under the finger: a press off the area brings it under
//     the finger, a drag carries it, turns and mirrors turn it, and placing writes it.
#pragma once

#include <optional>

#include "game/painting/painters/BuilderTool.h"

namespace game {

class PickTool : public BuilderTool {
public:
    void press(PlayerTools& tools, engine::CellCoord cell) override;
};

class SelectTool : public BuilderTool {
public:
    void press(PlayerTools& tools, engine::CellCoord cell) override;
    void drag(PlayerTools& tools, engine::CellCoord cell) override;
    void release(PlayerTools& tools, engine::CellCoord cell) override { drag(tools, cell); }
    void putDown(PlayerTools& tools) override;

    // The rectangle dragged, as dragged (it may reach past the world); none before a drag.
    const std::optional<engine::CellRect>& selection() const { return selection_; }

private:
    void show(PlayerTools& tools);

    engine::CellCoord anchor_{};
    std::optional<engine::CellRect> selection_;
};

class PasteTool : public BuilderTool {
public:
    void takeUp(PlayerTools& tools) override;
    void putDown(PlayerTools& tools) override;
    void press(PlayerTools& tools, engine::CellCoord cell) override;
    void drag(PlayerTools& tools, engine::CellCoord cell) override;

    // An area is shown, ready to be placed.
    bool showing() const { return showing_; }
    // The area's lower-left cell.
    engine::CellCoord origin() const { return origin_; }
    // A quarter turn clockwise or a mirror about the area's middle, which stays where it was.
    void turn(PlayerTools& tools, bool mirror);

private:
    void show(PlayerTools& tools);

    bool showing_ = false;
    engine::CellCoord origin_{};
    engine::CellCoord grab_{};  // where the finger holds the area, from its lower-left cell
};

}  // namespace game
