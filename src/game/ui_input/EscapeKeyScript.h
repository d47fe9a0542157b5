// Escape (and a phone's back button, and B on a gamepad) steps back out of whatever is open on
// top: an open dropdown list first, then the topmost open panel of the scene's list, and with
// nothing open the scene's own choice (the level opens its pause menu). While a covering panel is up
// (saving, the black start cover) Escape does nothing, so a save is never cut short.
//
// A text field being typed into takes Escape for itself (it ends the edit), so that press
// closes nothing.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace game {

class EscapeKeyScript : public engine::Component {
public:
    struct Panel {
        engine::SceneObject* panel = nullptr;
        std::function<void()> close;  // the panel's own back or close handler
    };
    // Topmost first: the first one shown is the one closed.
    std::vector<Panel> panels;
    // While one of these is shown Escape is ignored.
    std::vector<engine::SceneObject*> covers;
    // Run when nothing is open; may be empty.
    std::function<void()> whenNothingIsOpen;

    void update() override;
    // What Escape does; also for other back buttons (a gamepad's).
    void Back();
};

}  // namespace game
