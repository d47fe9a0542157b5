/*
 * Raises the focus flag, then selects the linked button if one is set.
 */
#include "game/unplaced/PasteFileUIButton.h"

#include "engine/ui/Button.h"

namespace game {

void PasteFileUIButton::OnFocused() {
    isFocus = true;
    if (saveFileButton) saveFileButton->select();
}

}  // namespace game
