/*
 * Writes the slot's tile and placement group into the single player's painter; a null tile is
 * written as well.
 */
#include "game/painting/palette/InventoryUIButton.h"

#include "game/painting/painters/CreateTilesScript.h"

namespace game {

void InventoryUIButton::handSetting() const {
    if (!createTilesScript) return;
    createTilesScript->chosenTile = whichTile;
    createTilesScript->tilesLayer = whichTilesLayer;
}

}  // namespace game
