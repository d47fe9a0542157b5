// The saving triggers of the shared-screen level (see SavingTriggers): the same save button,
// autosave, quit and leaving saves as the single-player level, behind the shared screen's own
// covering panels, through a LevelDataManager that walks this scene's layers.
#pragma once

#include "game/world/SavingTriggers.h"

namespace game {

class SharedModeSavingUIManager : public SavingTriggers {
public:
    engine::SceneObject* sharedModeCoverScreenSavingPanel = nullptr;
    engine::SceneObject* sharedModeCoverScreenAutosavingPanel = nullptr;

    engine::SceneObject* savingPanel() const override { return sharedModeCoverScreenSavingPanel; }
    engine::SceneObject* autosavingPanel() const override { return sharedModeCoverScreenAutosavingPanel; }
};

}  // namespace game
