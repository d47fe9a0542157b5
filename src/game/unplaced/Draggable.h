// Marks a world object that the player may pick up and drag with a finger (see dragController).
#pragma once

#include "engine/scene/Component.h"

namespace game {

class Draggable : public engine::Component {};

}  // namespace game
