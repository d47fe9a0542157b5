// The saving triggers of the single-player level (see SavingTriggers), with its two covering
// panels.
#pragma once

#include "game/world/SavingTriggers.h"

namespace game {

class SavingUIManager : public SavingTriggers {
public:
    engine::SceneObject* coverScreenSavingPanel = nullptr;
    engine::SceneObject* coverScreenAutosavingPanel = nullptr;

    engine::SceneObject* savingPanel() const override { return coverScreenSavingPanel; }
    engine::SceneObject* autosavingPanel() const override { return coverScreenAutosavingPanel; }
};

}  // namespace game
