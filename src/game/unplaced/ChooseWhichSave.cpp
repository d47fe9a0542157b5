/*
 * Lets the old button go before the new one's OnFocused runs, so picking the focused slot again
 * still ends with that call.
 */
#include "game/unplaced/ChooseWhichSave.h"

#include "game/menu/SaveFileButton.h"

namespace game {

void ChooseWhichSave::SetSaveFileFocus(SaveFileButton* newFocus) {
    if (focus) focus->isFocus = false;
    focus = newFocus;
    if (focus) focus->OnFocused();
}

void ChooseWhichSave::Defocus() {
    if (focus) focus->isFocus = false;
    focus = nullptr;
}

}  // namespace game
