// A tile slot of the palette: a button with the slot's tile picture. While it is the selected
// slot it is not interactable (its disabled look is the selection mark) and the painter paints
// its tile in its placement group; a slot without a tile is an eraser.
#pragma once

#include <cstdint>

#include "game/painting/PainterSettingButton.h"

namespace game {

class LevelTile;
struct TileInfoAsset;

class InventoryUIButton : public PainterSettingButton {
public:
    const TileInfoAsset* tileInSlot = nullptr;
    const LevelTile* whichTile = nullptr;
    std::int32_t whichTilesLayer = 0;

    // Runs when the scene has been built, so the slot is ready even while the palette is
    // hidden.
    void awake() override;

protected:
    void handSettingTo(CreateTilesScript& painter) const override;
};

}  // namespace game
