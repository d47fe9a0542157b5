// A store slot button that keeps the UI selection on itself while it has the focus.
#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
}

namespace game {

class StoreItemSlotButton : public engine::Component {
public:
    engine::ui::Button* storeItemSlotButton = nullptr;
    bool isFocus = false;

    void OnFocused();
    void OnDefocused() { isFocus = false; }
};

}  // namespace game
