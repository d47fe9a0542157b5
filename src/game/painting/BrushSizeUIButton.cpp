#include "game/painting/BrushSizeUIButton.h"

#include "engine/ui/Button.h"
#include "game/painting/CreateTilesScript.h"

namespace game {

void BrushSizeUIButton::OnButtonSelected() {
    isThisOneSelected = true;
    if (UIButton) UIButton->setInteractable(false);
    if (createTilesScript) createTilesScript->brushSize = brushSizeNumber;
}

void BrushSizeUIButton::OnButtonDeselected() {
    isThisOneSelected = false;
    if (UIButton) UIButton->setInteractable(true);
}

}  // namespace game
