// Tapping tiles in the single player's play: the tap (see TapTable) happens the moment the
// finger goes down, once per press, on the cell under the finger; holding the press still on
// a ripe crop for ClickDuration harvests it. Only the collider layer is ever changed.
#pragma once

#include <optional>

#include "game/play/taps/HarvestPress.h"
#include "game/play/taps/TapTable.h"

namespace engine {
class Camera;
}

namespace game {

class InteractWithTilemapScript : public TapTable {
public:
    engine::Camera* m_camera = nullptr;
    float ClickDuration = 1.0f;
    bool clicking = false;
    bool sameCoordinate = false;
    float totalDownTime = 0;
    engine::CellCoord coordinate{};
    engine::CellCoord initCoordinate{};
    engine::CellCoord updatedCoordinate{};

    void update() override { CheckForInput(); }

    void CheckForInput();
    // The press being held still on a ripe crop, if there is one; none while this is off.
    std::optional<HarvestPress> harvestPress() const;

private:
    engine::CellCoord cellUnderPointer() const;
};

}  // namespace game
