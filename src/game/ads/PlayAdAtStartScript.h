// The start-of-level advertisement: the first scene with this trigger after a visit to the
// main menu asks for one interstitial and uses up the menu's "watchAdOrNot".
#pragma once

#include "engine/scene/Component.h"

namespace game {

class PlayAdAtStartScript : public engine::Component {
public:
    void start() override;
};

}  // namespace game
