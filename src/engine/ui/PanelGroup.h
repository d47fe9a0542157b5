// Fades a whole branch of the UI and decides whether it takes touches: a dragged tile picture
// turns half transparent and lets touches through so the slot under the finger gets the drop.
#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {

class PanelGroup : public Component {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
};

}  // namespace engine::ui
