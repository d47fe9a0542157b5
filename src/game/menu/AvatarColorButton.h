// One colour choice of the avatar-colour row; its group's focus keeper is PrefsColorScript.
#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
}

namespace game {

class AvatarColorButton : public engine::Component {
public:
    engine::ui::Button* colorButton = nullptr;
    bool isFocus = false;

    // From the button's own selection events.
    void OnFocused();
    void OnDefocused();
};

}  // namespace game
