// A button that keeps the UI selection on its save-file button while it has the focus.
#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
}

namespace game {

class PasteFileUIButton : public engine::Component {
public:
    engine::ui::Button* saveFileButton = nullptr;
    bool isFocus = false;

    void OnFocused();
    void OnDefocused() { isFocus = false; }
};

}  // namespace game
