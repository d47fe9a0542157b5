/*
 * Tracks whether the colour button has focus and selects the button when focus arrives.
 */
#include "game/menu/AvatarColorButton.h"

#include "engine/ui/Button.h"

namespace game {

void AvatarColorButton::OnFocused() {
    isFocus = true;
    if (colorButton) colorButton->select();
}

void AvatarColorButton::OnDefocused() { isFocus = false; }

}  // namespace game
