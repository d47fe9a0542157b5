// The main menu's look and its quit button: headers take one colour, the shaded panels that
// sit behind the menu's boxes another.
#pragma once

#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Text;
}

namespace game {

class MainMenuSettings : public engine::Component {
public:
    std::vector<engine::ui::Text*> headerTexts;
    // Each carries an image.
    std::vector<engine::SceneObject*> backgroundCoverupPanels;
    engine::Color chosenHeaderColor{0.18f, 0.42f, 0.2f, 1};
    engine::Color chosenCoverupShadedPanelColor{0, 0, 0, 0.45f};

    void start() override;
    void QuitGame();
};

}  // namespace game
