/*
 * Hands over the slot's tile and placement group together, so the painter never mixes two slots.
 */
#include "game/painting/InventoryUIButton.h"

#include "game/painting/CreateTilesScript.h"

namespace game {

void InventoryUIButton::handSetting() const {
    if (!createTilesScript) return;
    createTilesScript->chosenTile = whichTile;
    createTilesScript->tilesLayer = whichTilesLayer;
}

}  // namespace game
