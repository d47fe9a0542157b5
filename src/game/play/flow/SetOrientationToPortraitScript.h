// Scenes played holding the phone upright (the menu, the single-player levels).
#pragma once

#include "engine/scene/Component.h"

namespace game {

class SetOrientationToPortraitScript : public engine::Component {
public:
    void start() override;
};

}  // namespace game
