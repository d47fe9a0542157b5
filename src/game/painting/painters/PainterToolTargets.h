// The painters as the builder's tools see them (ToolPainter): the single player's painter,
// and one player's part of the shared screen's painter. A tool lays each cell of its shape
// with the painter's own placement rule for the chosen tile, so a line of walls joins and a
// rectangle of water clears the floor as the brushes would; it reaches the cells the player's
// brushes reach (the world's square alone, the level's reach on the shared screen).
#pragma once

#include "game/painting/painters/ToolPainter.h"
#include "game/ui_input/SharedScreenInput.h"

namespace game {

class CreateTilesScript;
class SharedModeCreateTilesScript;

class SoloToolTarget : public ToolPainter {
public:
    explicit SoloToolTarget(CreateTilesScript& painter) : painter_(painter) {}

    int brush() const override;
    // The painter works only in draw mode, as the tools on its object do.
    bool drawing() const override { return true; }
    engine::CellRect reach() const override;
    void place(engine::CellCoord cell) override;
    ToolPreview::Look look() const override;

private:
    CreateTilesScript& painter_;
};

class SharedToolTarget : public ToolPainter {
public:
    SharedToolTarget(SharedModeCreateTilesScript& painter, SharedPlayer player) : painter_(painter), player_(player) {}

    int brush() const override;
    bool drawing() const override;
    engine::CellRect reach() const override;
    void place(engine::CellCoord cell) override;
    ToolPreview::Look look() const override;

private:
    SharedModeCreateTilesScript& painter_;
    SharedPlayer player_;
};

}  // namespace game
