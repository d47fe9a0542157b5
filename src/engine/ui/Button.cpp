#include "engine/ui/Button.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Runtime.h"

namespace engine::ui {

void Button::press() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    if (!quiet) runtime().audio.cue(UiCue::Press);
    // A handler may add or remove handlers (or load a scene); run the list as it was.
    const auto handlers = onClick;
    for (auto& h : handlers)
        if (h) h();
}

void Button::onPointerClick(PointerEvent& e) {
    if (e.button != PointerButton::Left) return;
    press();
}

void Button::onSubmit(BaseEvent&) { press(); }

}  // namespace engine::ui
