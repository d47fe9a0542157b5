// The routing of a shared-screen painter: both players paint on the same six layers, each
// through their own camera with their own placement group and brush. Every touch of the frame
// is handled, in order, for the player whose half it belongs to (SharedScreenInput), and only
// while that player's drawing is on and the first finger is not on a control. A touch in a
// half whose player is not drawing is dropped, never handed to the other player.
//
// Each player's strokes are steps of that player's own undo history: a stroke begins when the
// first of the player's fingers lands and ends when the last one lifts.
//
// `Choice` is what a player paints with: a tile for the palette-driven painter, a tile code
// for the auto-picking one. The routing operations take the cell and the choice, the way a
// touch hands them over; the painter's three placement rules take them too.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "game/painting/painters/BrushRouting.h"
#include "game/ui_input/SharedScreenInput.h"

namespace engine {
class Camera;
struct Touch;
}  // namespace engine

namespace game {

class StrokeHistory;

template <class Choice>
class SharedModeBrushRouting : public BrushRouting {
public:
    bool p1DrawEnabled = false;
    bool p2DrawEnabled = false;
    engine::Camera* p1BaseCamera = nullptr;
    engine::CellCoord p1TileCoordinate{};
    std::int32_t p1TilesLayer = 0;
    std::int32_t p1BrushSize = 0;
    engine::Camera* p2BaseCamera = nullptr;
    engine::CellCoord p2TileCoordinate{};
    std::int32_t p2TilesLayer = 0;
    std::int32_t p2BrushSize = 0;
    // Added to every touch before it is turned into a cell.
    engine::Vec2 touchCameraOffset{};
    // Where each player's strokes go to be undone; none: they are not kept.
    StrokeHistory* p1StrokeHistory = nullptr;
    StrokeHistory* p2StrokeHistory = nullptr;

    void update() override;
    // The painter going away in the middle of strokes ends them.
    void onDisable() override;

    bool IsInputInBottomHalfOfScreen(engine::Vec2 inputPos) const;
    void PlayerOneUseTouch(const engine::Touch& touchInput) { useTouch(SharedPlayer::one, touchInput); }
    void PlayerTwoUseTouch(const engine::Touch& touchInput) { useTouch(SharedPlayer::two, touchInput); }

    void InputBackgroundTiles(engine::CellCoord coordinate, Choice tile, std::int32_t brushInt);
    void InputColliderTiles(engine::CellCoord coordinate, Choice tile, std::int32_t brushInt);
    void InputCliffTiles(engine::CellCoord coordinate, Choice tile, std::int32_t brushInt);

    void NewBackgroundTileAtInputPoint(engine::CellCoord coordinate, Choice tile);
    void NewColliderTileAtInputPoint(engine::CellCoord coordinate, Choice tile);
    void NewCliffEdgeTileAtInputPoint(engine::CellCoord coordinate, Choice tile);
    void FiveBackgroundTilesAtInputPoint(engine::CellCoord coordinate, Choice tile);
    void FiveColliderTilesAtInputPoint(engine::CellCoord coordinate, Choice tile);
    void FiveCliffEdgeTilesAtInputPoint(engine::CellCoord coordinate, Choice tile);
    void TwentyBackgroundTilesAtInputPoint(engine::CellCoord coordinate, Choice tile);
    void TwentyColliderTilesAtInputPoint(engine::CellCoord coordinate, Choice tile);
    void TwentyCliffEdgeTilesAtInputPoint(engine::CellCoord coordinate, Choice tile);

    virtual void SetWhicheverBackgroundTile(engine::CellCoord coordinate, Choice tile) = 0;
    virtual void SetWhicheverColliderTile(engine::CellCoord coordinate, Choice tile) = 0;
    virtual void SetWhicheverCliffEdgeTiles(engine::CellCoord coordinate, Choice tile) = 0;

    // The routing's cell-only rules paint with the choice of the touch being handled.
    void SetWhicheverBackgroundTile(engine::CellCoord coordinate) final;
    void SetWhicheverColliderTile(engine::CellCoord coordinate) final;
    void SetWhicheverCliffEdgeTiles(engine::CellCoord coordinate) final;

protected:
    // One player's part of the painter, by reference.
    struct Player {
        bool& drawEnabled;
        engine::Camera*& baseCamera;
        engine::CellCoord& tileCoordinate;
        std::int32_t& tilesLayer;
        std::int32_t& brushSize;
    };

    // `everyPhase`: whether resting, lifted and cancelled touches reach the player too.
    SharedModeBrushRouting(StampEdge edge, bool everyPhase);

    Player player(SharedPlayer which);
    // Takes whatever settings the touch brings with it; false when the player does not paint
    // at it.
    virtual bool takeTouch(SharedPlayer which, const engine::Touch& touch) = 0;
    virtual Choice choiceOf(SharedPlayer which) const = 0;
    virtual bool canPaint() const = 0;

    // The fill brush fills once a stroke, at the stroke's first paint.
    void fillAt(engine::CellCoord centre, PlacementGroup group) override;

private:
    static int indexOf(SharedPlayer which) { return which == SharedPlayer::one ? 0 : 1; }
    StrokeHistory* historyOf(SharedPlayer which) const {
        return which == SharedPlayer::one ? p1StrokeHistory : p2StrokeHistory;
    }
    // Begins and ends the players' strokes as their fingers land and lift.
    void followStroke(const SharedScreenInput::RoutedTouch& routed);
    void useTouch(SharedPlayer which, const engine::Touch& touch);
    void paintWith(engine::CellCoord centre, int brush, PlacementGroup group, Choice tile);

    bool everyPhase_;
    Choice painting_{};
    SharedPlayer paintingFor_ = SharedPlayer::one;
    std::array<std::vector<int>, 2> fingersDown_;
    std::array<bool, 2> strokeFilled_{};
};

}  // namespace game
