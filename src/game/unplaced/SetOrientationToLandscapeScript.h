// Scenes played with the phone on its side (the shared-screen levels): they open in landscape,
// then let the phone turn among the orientations the game allows.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class SetOrientationToLandscapeScript : public engine::Component {
public:
    void start() override;

private:
    engine::Routine AllowRotationNextFrame();
};

}  // namespace game
