// The main menu's page for joining a game hosted on the network, and the notice shown when a
// joined game's host has left (see game/together/JoinPage.h for what they do).
#pragma once

#include "engine/math/Vec.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace game::together {
class JoinPage;
}

namespace scenes {

// Builds the page under `canvas` (hidden) and its logic on `logic`; "Join a game" on the
// first page opens it.
game::together::JoinPage& buildJoinPage(engine::Scene& scene, engine::SceneObject& canvas, engine::SceneObject& logic,
                                        engine::Color background);

}  // namespace scenes
