// Tapping tiles in the shared-screen level (see TapTable): each player taps with the fingers
// in their own half. A finger taps the cell it lands on and then every new cell it is dragged
// onto, once each, so a finger slid along a row of doors flips them one by one and one slid
// across a field grows each crop a stage. There is no press timing and no harvest.
#pragma once

#include "game/play/taps/TapTable.h"
#include "game/ui_input/SharedScreenInput.h"

namespace engine {
class Camera;
struct Touch;
}  // namespace engine

namespace game {

class SharedModeInteractWithTilemapScript : public TapTable {
public:
    // Off until each player first leaves draw mode or closes their more-tiles panel.
    bool p1PanEnabled = false;
    bool p2PanEnabled = false;
    engine::Camera* p1BaseCamera = nullptr;
    engine::CellCoord p1CurrentTileCoordinate{};
    engine::CellCoord p1LastTileCoordinate{};
    engine::Camera* p2BaseCamera = nullptr;
    engine::CellCoord p2CurrentTileCoordinate{};
    engine::CellCoord p2LastTileCoordinate{};

    void start() override;
    void update() override;

    bool IsInputInBottomHalfOfScreen(engine::Vec2 inputPos) const;

private:
    struct Player {
        bool& panEnabled;
        engine::Camera*& baseCamera;
        engine::CellCoord& currentTileCoordinate;
        engine::CellCoord& lastTileCoordinate;
    };
    Player player(SharedPlayer which);
    void handle(SharedPlayer which, const engine::Touch& touch);
};

}  // namespace game
