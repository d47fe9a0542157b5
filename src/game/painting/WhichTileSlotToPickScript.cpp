/*
 * Keeps at most one selected button in each of three independent groups. Each Set call first runs
 * its own group's Defocus, which unmarks the old button and clears the pointer, then stores and
 * marks the new one, so passing null just clears the group.
 */
#include "game/painting/WhichTileSlotToPickScript.h"

#include "game/painting/BrushSizeUIButton.h"
#include "game/painting/InventoryUIButton.h"
#include "game/painting/MoreTilesUIButton.h"

namespace game {

void WhichTileSlotToPickScript::SetFocus(InventoryUIButton* newSelected) {
    // Picking the button that is already selected therefore deselects it and selects it again, and
    // it ends selected.
    Defocus();
    selectedButton = newSelected;
    if (selectedButton) selectedButton->OnButtonSelected();
}

void WhichTileSlotToPickScript::Defocus() {
    if (selectedButton) selectedButton->OnButtonDeselected();
    selectedButton = nullptr;
}

void WhichTileSlotToPickScript::SetBrushSizesFocus(BrushSizeUIButton* newSelected) {
    DefocusBrushSize();
    selectedBrushSizeButton = newSelected;
    if (selectedBrushSizeButton) selectedBrushSizeButton->OnButtonSelected();
}

void WhichTileSlotToPickScript::DefocusBrushSize() {
    if (selectedBrushSizeButton) selectedBrushSizeButton->OnButtonDeselected();
    selectedBrushSizeButton = nullptr;
}

void WhichTileSlotToPickScript::SetMoreTilesFocus(MoreTilesUIButton* newSelected) {
    DefocusMoreTiles();
    selectedMoreTilesButton = newSelected;
    // This group is marked by a flag on the button, not by select and deselect calls.
    if (selectedMoreTilesButton) selectedMoreTilesButton->isThisOneSelected = true;
}

void WhichTileSlotToPickScript::DefocusMoreTiles() {
    if (selectedMoreTilesButton) selectedMoreTilesButton->isThisOneSelected = false;
    selectedMoreTilesButton = nullptr;
}

}  // namespace game
