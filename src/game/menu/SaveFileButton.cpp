/*
 * Tracks whether a slot button has the focus and finds its labels by child position, so reordering
 * the children changes which text an index returns; callers must expect null.
 */
#include "game/menu/SaveFileButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void SaveFileButton::OnFocused() {
    isFocus = true;
    if (saveFileButton) saveFileButton->select();
}

void SaveFileButton::OnDefocused() { isFocus = false; }

engine::ui::Text* SaveFileButton::label(int index) const {
    const auto& children = object().children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[index]->getComponent<engine::ui::Text>();
}

}  // namespace game
