/*
 * Sets the sky's angle from total game time, not by adding up frames; awake() fetches the sky for
 * update().
 */
#include "game/play/flow/CustomSkyRotater.h"

#include "engine/render/Sky.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace game {

void CustomSkyRotater::awake() { sky_ = &scene().service<engine::Sky>(); }

void CustomSkyRotater::update() { sky_->setFloat("_Rotation", static_cast<float>(time().time() * rotationSpeed)); }

}  // namespace game
