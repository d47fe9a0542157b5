/*
 * Adds offset to the position of besideThis once, at start; with either object unset nothing
 * moves.
 */
#include "game/play/movement/StartBeside.h"

#include "engine/scene/SceneObject.h"

namespace game {

void StartBeside::start() {
    if (!placed || !besideThis) return;
    const engine::Vec3 at = besideThis->position();
    placed->setPosition({at.x + offset.x, at.y + offset.y, placed->position().z});
}

}  // namespace game
