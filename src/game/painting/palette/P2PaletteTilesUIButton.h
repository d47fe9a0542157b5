// A slot of player 2's palette that takes tiles dragged in from player 2's more-tiles panel
// (see PaletteDropSlot).
#pragma once

#include "game/painting/palette/P2InventoryUIButton.h"
#include "game/painting/palette/P2WhichTileSlotScript.h"
#include "game/painting/palette/PaletteDropSlot.h"

namespace game {

class P2PaletteTilesUIButton : public PaletteDropSlot<P2InventoryUIButton, P2WhichTileSlotScript> {};

}  // namespace game
