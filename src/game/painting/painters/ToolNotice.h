// A short line the builder's tools tell the player ("Copied 6 x 4 cells", "Nothing selected to
// copy"), shown on a panel over the map for a few seconds of real time and written to the log.
// The panel hides with the palette, and a newer line replaces an older one.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Text;
}

namespace game {

class ToolNotice : public engine::Component {
public:
    static constexpr double shownSeconds = 3;

    engine::SceneObject* panel = nullptr;  // shown while a line is
    engine::ui::Text* label = nullptr;

    void say(const std::string& line);
    // The line shown now, empty when none is.
    const std::string& shown() const { return shown_; }

    void update() override;
    void onDisable() override { hide(); }

private:
    void hide();

    std::string shown_;
    double until_ = 0;
};

}  // namespace game
