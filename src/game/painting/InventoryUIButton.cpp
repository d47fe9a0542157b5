#include "game/painting/InventoryUIButton.h"

#include "game/painting/CreateTilesScript.h"
#include "game/world/TileInfoAsset.h"

namespace game {

void InventoryUIButton::awake() {
    if (tileInSlot) whichTilesLayer = tileInSlot->tileLayerNumber;
}

void InventoryUIButton::handSettingTo(CreateTilesScript& painter) const {
    painter.chosenTile = whichTile;
    painter.tilesLayer = whichTilesLayer;
}

}  // namespace game
