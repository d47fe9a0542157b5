// Pages through the more-tiles panel: one page shown at a time, page 0 first.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace game {

class CycleThroughTilePanelsScript : public engine::Component {
public:
    std::vector<engine::SceneObject*> tilesetPanels;
    std::int32_t currentOption = 0;

    // On the last page NextOption, and on the first PreviousOption, stay where they are: the
    // page buttons never leave the player looking at an empty panel.
    void NextOption();
    void PreviousOption();

private:
    void moveBy(int step);
};

}  // namespace game
