// Panels that cover the whole screen for a moment (the saving panels, the black start cover):
// while one is shown nothing under it takes input, neither fingers nor keys nor pads.
#pragma once

#include <vector>

#include "engine/scene/SceneObject.h"

namespace game {

inline bool coveredBy(const std::vector<engine::SceneObject*>& covers) {
    for (const engine::SceneObject* cover : covers)
        if (cover && cover->activeInHierarchy()) return true;
    return false;
}

}  // namespace game
