// A palette slot that takes tiles dragged in from the more-tiles panel: the dropped tile
// replaces whatever the slot held and the slot is selected at once, so the next stroke paints
// the new tile.
#pragma once

#include "engine/ui/UiEvents.h"
#include "game/painting/InventoryUIButton.h"

namespace game {

class WhichTileSlotToPickScript;

class PaletteTilesUIButton : public InventoryUIButton, public engine::ui::HandlesDrop {
public:
    WhichTileSlotToPickScript* chooseThisTileScript = nullptr;

    // In place of the plain slot's start-up: the picture and tile come from the tile choice,
    // the placement group stays as the scene set it.
    void awake() override;
    void onDrop(engine::ui::PointerEvent& event) override;
};

}  // namespace game
