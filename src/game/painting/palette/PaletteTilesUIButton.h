// A slot of the single player's palette that takes tiles dragged in from the more-tiles panel
// (see PaletteDropSlot).
#pragma once

#include "game/painting/palette/InventoryUIButton.h"
#include "game/painting/palette/PaletteDropSlot.h"
#include "game/painting/palette/WhichTileSlotToPickScript.h"

namespace game {

class PaletteTilesUIButton : public PaletteDropSlot<InventoryUIButton, WhichTileSlotToPickScript> {};

}  // namespace game
