// A slot of player 1's palette that takes tiles dragged in from player 1's more-tiles panel
// (see PaletteDropSlot).
#pragma once

#include "game/painting/palette/P1InventoryUIButton.h"
#include "game/painting/palette/P1WhichTileSlotScript.h"
#include "game/painting/palette/PaletteDropSlot.h"

namespace game {

class P1PaletteTilesUIButton : public PaletteDropSlot<P1InventoryUIButton, P1WhichTileSlotScript> {};

}  // namespace game
