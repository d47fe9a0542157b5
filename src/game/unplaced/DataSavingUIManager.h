// A plain save button without panel or pause, for scenes that want one; it also loads the
// level when its scene starts.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class LevelDataManager;

class DataSavingUIManager : public engine::Component {
public:
    LevelDataManager* levelDataManagerScript = nullptr;

    void start() override;
    void Save();
};

}  // namespace game
