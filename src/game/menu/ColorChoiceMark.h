// Marks the avatar colour in use under its button: the one just chosen, or, before any choice
// in this scene, the one stored from an earlier visit, and with none stored the avatar's start
// colour. The mark does not depend on the UI selection, so it stays when the player goes on to
// type a name.
#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace game {

class AvatarColorButton;
class PrefsColorScript;

class ColorChoiceMark : public engine::Component {
public:
    PrefsColorScript* colours = nullptr;
    // The group's buttons in colour-table order, then its start colour's, and the mark under each.
    std::vector<AvatarColorButton*> buttons;
    std::vector<engine::SceneObject*> marks;
    // The group's chosen-button field (PrefsColorScript::singleModeFocus, p1Focus, p2Focus).
    AvatarColorButton* const* focus = nullptr;
    // "p1" or "p2": whose stored (or start) colour counts before a choice.
    const char* prefix = "p1";

    void update() override;

private:
    int storedIndex() const;
};

}  // namespace game
