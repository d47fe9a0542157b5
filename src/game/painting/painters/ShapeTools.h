// The tools that lay the chosen tile in a shape from the cell pressed to the cell released:
// a straight line, a rectangle's outline, a filled rectangle. The shape is previewed in the
// tiles it will lay while the finger drags, and laid on release with the placement rules of
// the chosen tile's group, as one undo step.
#pragma once

#include <optional>
#include <vector>

#include "game/painting/painters/BuilderTool.h"

namespace game {

class ShapeTool : public BuilderTool {
public:
    void press(PlayerTools& tools, engine::CellCoord cell) override;
    void drag(PlayerTools& tools, engine::CellCoord cell) override;
    void release(PlayerTools& tools, engine::CellCoord cell) override;
    void putDown(PlayerTools& tools) override;

protected:
    // The shape's cells between the two ends, within the cells the player reaches.
    virtual std::vector<engine::CellCoord> cells(engine::CellCoord from, engine::CellCoord to,
                                                 engine::CellRect within) const = 0;
    // A box the shape fills whole, which the undo history takes in one go; none for a shape
    // of few cells.
    virtual std::optional<engine::CellRect> filledBox(engine::CellCoord, engine::CellCoord, engine::CellRect) const {
        return std::nullopt;
    }

private:
    bool pressed_ = false;
    engine::CellCoord from_{};
};

class LineTool : public ShapeTool {
    std::vector<engine::CellCoord> cells(engine::CellCoord from, engine::CellCoord to,
                                         engine::CellRect within) const override;
};

class RectangleTool : public ShapeTool {
public:
    explicit RectangleTool(bool filled) : filled_(filled) {}

private:
    std::vector<engine::CellCoord> cells(engine::CellCoord from, engine::CellCoord to,
                                         engine::CellRect within) const override;
    std::optional<engine::CellRect> filledBox(engine::CellCoord from, engine::CellCoord to,
                                              engine::CellRect within) const override;
    bool filled_;
};

}  // namespace game
