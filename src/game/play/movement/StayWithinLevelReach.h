// Keeps an avatar, or a view, inside the square a level can be saved in. Past the world's edge
// an avatar can still walk, drift or be pushed, and the draw view can be dragged, without end;
// a level saved with its avatar out there would not load again. At the edge of the square the
// object stops as at a wall: its position is held at the edge and a body loses the part of its
// speed that points out.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Body;
}

namespace game {

class StayWithinLevelReach : public engine::Component {
public:
    engine::Body* body = nullptr;  // may be null: a view has no body

    // How far inside the reach the object is held: a body may still travel a few physics steps
    // between two frames, and its saved position must stay within the reach whatever it does.
    static constexpr float margin = 8;

    void update() override;
};

}  // namespace game
