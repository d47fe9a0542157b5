// The routing of a single-player painter, driven by the primary pointer: the cell under the
// pointer, the stroke's last accepted cell, the tile-less routing operations that paint at
// latestCoordinate with the painter's own tilesLayer and brushSize, and the stroke from press
// to release as one step of the undo history.
#pragma once

#include <cstdint>

#include "game/painting/painters/BrushRouting.h"

namespace engine {
class Camera;
}

namespace game {

class StrokeHistory;

// Told of each stroke a pointer painter makes and of each stamp in it, around the placement:
// a game played together sends them to its host, and keeps what the stamp changed as a guess
// until the host answers.
class StrokeListener {
public:
    virtual void strokeBegan() = 0;
    virtual void beforeStamp(engine::CellCoord centre, int group, int brush) = 0;
    virtual void afterStamp() = 0;
    virtual void strokeEnded() = 0;

protected:
    ~StrokeListener() = default;
};

class PointerBrushRouting : public BrushRouting {
public:
    engine::Camera* m_camera = nullptr;

    std::int32_t tilesLayer = 0;
    std::int32_t brushSize = 0;

    engine::CellCoord initCoordinate{0, 0, 10};
    engine::CellCoord latestCoordinate{0, 0, 0};

    // Where strokes go to be undone; none: they are not kept.
    StrokeHistory* strokeHistory = nullptr;
    // Hears every stroke and stamp; none: no one does.
    StrokeListener* strokeListener = nullptr;

    void update() override { DrawTile(); }
    // Draw mode closing in the middle of a stroke ends it.
    void onDisable() override { endStroke(); }

    virtual void DrawTile() = 0;
    bool IsItANewPoint(engine::CellCoord newPt);

    void InputBackgroundTiles();
    void InputColliderTiles();
    void InputCliffTiles();

    void NewBackgroundTileAtInputPoint();
    void NewColliderTileAtInputPoint();
    void NewCliffEdgeTileAtInputPoint();
    void FiveBackgroundTilesAtInputPoint();
    void FiveColliderTilesAtInputPoint();
    void FiveCliffEdgeTilesAtInputPoint();
    void TwentyBackgroundTilesAtInputPoint();
    void TwentyColliderTilesAtInputPoint();
    void TwentyCliffEdgeTilesAtInputPoint();

    // The fill brush at latestCoordinate: the placement rule of the group at every cell of the
    // region that looks like the pressed one on the layers the group paints.
    void FillTilesAtInputPoint(PlacementGroup group);

protected:
    using BrushRouting::BrushRouting;

    // Needs m_camera.
    engine::CellCoord cellUnderPointer() const;
    // Paints at latestCoordinate with the group of tilesLayer and the brush of brushSize; what
    // it changes belongs to the open stroke.
    void routeByGroup();
    // A press begins a stroke and the release ends it: one step of the undo history.
    void beginStroke();
    void endStroke();
    bool strokeOpen() const { return strokeOpen_; }

private:
    void fillAt(engine::CellCoord centre, PlacementGroup group) override;

    // A fill stroke fills once, at its press; dragging on fills nothing more.
    bool strokeFilled_ = false;
    bool strokeOpen_ = false;
};

}  // namespace game
