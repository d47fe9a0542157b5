// A choice among a few options. Tapping it opens a list of the options over everything else;
// tapping an option makes it the value and closes the list, tapping anywhere else just closes
// it. With the arrows or a pad, Submit opens the list on the shown option, Up and Down move
// through the options without leaving the list, Submit chooses, and closing the list hands the
// selection back to the dropdown. Value changes made by the player or by setValue run the value-changed handlers; every
// option the player taps runs the option-chosen handlers, also the one already shown.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/ScreenRectSource.h"
#include "engine/tiles/TileAsset.h"
#include "engine/ui/Control.h"

namespace engine::ui {

class Text;

class Dropdown : public Control,
                 public HandlesPointerClick,
                 public HandlesSubmit,
                 public HandlesCancel,
                 public OptionListSource {
public:
    Dropdown();

    std::vector<std::string> options;
    Text* captionText = nullptr;  // shows the chosen option
    std::vector<std::function<void(int)>> onValueChanged;
    // The player's own choice, after the value-changed handlers: a choice that must be stored
    // is stored even when the shown option was picked again.
    std::vector<std::function<void(int)>> onOptionChosen;

    // Look of the open list (set by the scene's UI builder).
    SpriteId listCornerSprite = noSprite;  // a filled circle for the list's rounded corners
    float listCornerRadius = 0;            // canvas units
    Color listColor{0.97f, 0.97f, 0.99f, 1};
    Color listRim{0.55f, 0.58f, 0.62f, 1};
    Color itemColor{1, 1, 1, 0};
    Color chosenItemColor{1.0f, 0.9f, 0.55f, 1};
    Color itemTextColor{0.1f, 0.1f, 0.12f, 1};
    float itemTextSize = 56;
    float itemHeight = 0;  // canvas units; 0 uses the dropdown's own height

    int value() const { return value_; }
    // Clamped to the options; runs the handlers when the value changes.
    void setValue(int value);
    void setValueWithoutNotify(int value);
    // What tapping option `index` of the open list does.
    void choose(int index);
    void refreshShownValue();

    bool isExpanded() const { return list_ != nullptr; }
    void show();
    void hide();
    // The list's objects while it is open (tests and replays click them by name "Item K").
    SceneObject* listObject() const { return list_; }

    std::optional<Rect> optionScreenRect(int index) const override;

    void awake() override;
    void onDisable() override;
    void onDestroy() override;
    void onPointerClick(PointerEvent& e) override;
    void onSubmit(BaseEvent& e) override;
    void onCancel(BaseEvent& e) override;
    // While the list is open the arrows step into it instead of leaving the dropdown.
    void onMove(AxisEvent& e) override;

private:
    friend class DropdownItem;
    int clampValue(int v) const;
    // Arrow and pad navigation through the open list: selects option `index` (clamped).
    void selectOption(int index);

    int value_ = 0;
    SceneObject* blocker_ = nullptr;
    SceneObject* list_ = nullptr;
    std::vector<SceneObject*> items_;
};

}  // namespace engine::ui
