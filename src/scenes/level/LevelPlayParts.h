// What the play steps of the single-player and the shared-screen level build alike: how the
// avatars feel, the draw-mode button and label of a player's HUD, and the play part of the
// pause menu.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/math/Vec.h"

namespace engine {
class Body;
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

struct LevelSceneParts;

// How hard water holds a wading avatar back.
inline constexpr int waterDrag = 4;

// The world's pull and the avatars' weight.
void setUpAvatarPhysics(engine::Scene& scene, std::initializer_list<engine::Body*> avatars);

// A HUD button that opens and closes draw mode; `toggle` does it and answers whether draw mode
// is on now, and the button's label says where the next press goes ("Draw" or "Play"). Returns
// the button's handler, for keys and pads to press it too.
std::function<void()> drawModeButton(engine::SceneObject& parent, const std::string& name, engine::Rect rect,
                                     std::function<bool()> toggle);
// Corner marks on the cell an avatar faces, for a player who plays by keys or a pad; hidden at
// first.
engine::SceneObject& facingMarker(engine::Scene& scene, const std::string& name);
// The ring a harvest press fills, in `hud` (which fills the canvas); hidden at first. Its
// HarvestRing is added by the play step, after the taps it shows.
engine::SceneObject& harvestRingImage(engine::SceneObject& hud, const std::string& name);
// The label shown while a player draws; hidden at first.
engine::SceneObject& drawModeLabel(engine::SceneObject& parent, const std::string& name, engine::Rect rect);

// The pause menu's ResumeButton and SpawnInMapCenter.
void buildPauseMenuPlay(LevelSceneParts& parts, std::function<void()> resume, std::function<void()> spawn);

// The shared-screen scene's play step (scenes/level/SharedLevelPlay.cpp).
void buildSharedLevelPlay(LevelSceneParts& parts);

}  // namespace scenes
