// A focus keeper for slot buttons that has no select button to enable: the chosen slot is
// remembered and shown as selected, and the one before is let go.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class SaveFileButton;

class ChooseWhichSave : public engine::Component {
public:
    SaveFileButton* focus = nullptr;

    void SetSaveFileFocus(SaveFileButton* newFocus);
    void Defocus();
};

}  // namespace game
