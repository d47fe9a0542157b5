#include "game/painting/InventoryUIButton.h"

#include "engine/ui/Button.h"
#include "game/painting/CreateTilesScript.h"
#include "game/world/TileInfoAsset.h"

namespace game {

void InventoryUIButton::awake() {
    if (tileInSlot) whichTilesLayer = tileInSlot->tileLayerNumber;
}

void InventoryUIButton::OnButtonSelected() {
    isThisOneSelected = true;
    if (UIButton) UIButton->setInteractable(false);
    if (createTilesScript) {
        createTilesScript->chosenTile = whichTile;
        createTilesScript->tilesLayer = whichTilesLayer;
    }
}

void InventoryUIButton::OnButtonDeselected() {
    isThisOneSelected = false;
    if (UIButton) UIButton->setInteractable(true);
}

}  // namespace game
