// Tapping tiles in the shared-screen level (see TapTable): each player taps with the fingers
// in their own half. A finger taps the cell it lands on and then every new cell it is dragged
// onto, once each, so a finger slid along a row of doors flips them one by one and one slid
// across a field grows each crop a stage. A finger held still on its cell for ClickDuration
// harvests a ripe crop there, as in the single player's play.
#pragma once

#include <optional>

#include "game/play/taps/HarvestPress.h"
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
    // How long a finger stays still on its cell to harvest it.
    float ClickDuration = 1.0f;

    void start() override;
    void update() override;
    void onDisable() override;

    bool IsInputInBottomHalfOfScreen(engine::Vec2 inputPos) const;

    // A player's press held still on a ripe crop, if there is one; none while this is off.
    std::optional<HarvestPress> harvestPress(SharedPlayer which) const;

private:
    // The finger a player last put down, while it stays on the cell it landed on.
    struct StillPress {
        bool held = false;
        int fingerId = 0;
        engine::CellCoord cell{};
        engine::Vec2 screenPoint{};
        float downTime = 0;
        bool seen = false;  // this frame
    };
    struct Player {
        bool& panEnabled;
        engine::Camera*& baseCamera;
        engine::CellCoord& currentTileCoordinate;
        engine::CellCoord& lastTileCoordinate;
        StillPress& press;
    };
    Player player(SharedPlayer which);
    void handle(SharedPlayer which, const engine::Touch& touch);
    void holdStill(StillPress& press, const engine::Touch& touch, engine::CellCoord cell);

    StillPress p1Press_, p2Press_;
};

}  // namespace game
