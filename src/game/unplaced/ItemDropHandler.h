// Notices items dropped outside its own rectangle (dragged out of an inventory panel).
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiEvents.h"

namespace game {

class ItemDropHandler : public engine::Component, public engine::ui::HandlesDrop {
public:
    void onDrop(engine::ui::PointerEvent& event) override;
};

}  // namespace game
