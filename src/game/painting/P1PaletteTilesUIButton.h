// A slot of player 1's palette that takes tiles dragged in from player 1's more-tiles panel
// (see PaletteDropSlot).
#pragma once

#include "game/painting/P1InventoryUIButton.h"
#include "game/painting/P1WhichTileSlotScript.h"
#include "game/painting/PaletteDropSlot.h"

namespace game {

class P1PaletteTilesUIButton : public PaletteDropSlot<P1InventoryUIButton, P1WhichTileSlotScript> {};

}  // namespace game
