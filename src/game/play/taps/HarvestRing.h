// The ring that fills under the finger while a press is held still on a ripe crop, so the
// player sees the harvest coming and how long is left. It shows only once the press has
// lasted a moment (a quick tap on a crop flashes nothing) and goes the frame the finger
// lifts, moves off the cell or the harvest happens.
//
// `ring` is a UI image whose parent fills the canvas; `press` answers this frame's press (see
// HarvestPress). Built after the tap component, so it shows the press of the same frame.
#pragma once

#include <functional>
#include <optional>

#include "engine/scene/Component.h"
#include "game/play/taps/HarvestPress.h"

namespace engine {
class SceneObject;
}

namespace game {

class HarvestRing : public engine::Component {
public:
    std::function<std::optional<HarvestPress>()> press;
    engine::SceneObject* ring = nullptr;
    // The share of the hold after which the ring appears.
    float showFrom = 0.15f;

    void update() override;
    void onDisable() override;
};

}  // namespace game
