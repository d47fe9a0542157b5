// Puts one object beside another when the scene starts: player 2's avatar joins player 1's
// wherever the level put it, since a level keeps only player 1's place. It sits on an object
// after the level data manager's, so the level is loaded when it runs.
#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace game {

class StartBeside : public engine::Component {
public:
    engine::SceneObject* placed = nullptr;
    engine::SceneObject* besideThis = nullptr;
    // From `besideThis`, on the tile plane; `placed` keeps its own depth.
    engine::Vec2 offset{2, 0};

    void start() override;
};

}  // namespace game
