// A push button: runs its click handlers when tapped (pressed and released over it) or when
// submitted while selected. A button that is not interactable ignores both.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Control.h"

namespace engine::ui {

class Button : public Control, public HandlesPointerClick, public HandlesSubmit {
public:
    std::vector<std::function<void()>> onClick;
    // Plays no press sound: the button's action has a sound of its own (undo, save...).
    bool quiet = false;

    // Runs the click handlers as a tap would (if interactable).
    void press();

    void onPointerClick(PointerEvent& e) override;
    void onSubmit(BaseEvent& e) override;
};

}  // namespace engine::ui
