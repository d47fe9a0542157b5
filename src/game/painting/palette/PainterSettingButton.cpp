/*
 * Keeps the selected flag, the button's interactable state and the painter's setting in step.
 * Deselecting leaves the painter's setting as it was; only selecting writes one.
 */
#include "game/painting/palette/PainterSettingButton.h"

#include "engine/ui/Button.h"

namespace game {

void PainterSettingButton::OnButtonSelected() {
    isThisOneSelected = true;
    if (UIButton) UIButton->setInteractable(false);
    handSetting();
}

void PainterSettingButton::OnButtonDeselected() {
    isThisOneSelected = false;
    if (UIButton) UIButton->setInteractable(true);
}

}  // namespace game
