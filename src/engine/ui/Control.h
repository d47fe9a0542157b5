// A control the player can press and select: shows normal, highlighted, pressed, selected
// and disabled looks by tinting its target image, and tells its owner when it is selected or
// deselected. A press does not select it unless `selectOnPress` is set (text fields, which
// need the selection to be typed into); game components that keep a choice select their
// button themselves.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiVisual.h"

namespace engine::ui {

class EventSystem;
class Image;

struct StateColors {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.93f, 0.95f, 1.0f, 1};
    Color pressed{0.72f, 0.76f, 0.84f, 1};
    Color selected{1.0f, 0.93f, 0.62f, 1};
    Color disabled{0.62f, 0.62f, 0.62f, 0.55f};
    // While the control is its group's choice (see Control::setChosen), unless pressed.
    Color chosen{1.0f, 0.93f, 0.62f, 1};
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Control : public Component,
                public HandlesPointerEnter,
                public HandlesPointerExit,
                public HandlesPointerDown,
                public HandlesPointerUp,
                public HandlesSelect,
                public HandlesDeselect,
                public HandlesMove {
public:
    Image* lookImage = nullptr;
    StateColors colors;
    // A ring around the target image while the control is selected; alpha 0 draws none.
    Color selectedOutline{0.98f, 0.72f, 0.1f, 1};
    float selectedOutlineWidth = 10;  // canvas units
    bool selectOnPress = false;
    // Arrow keys move the selection to the nearest control in that direction.
    bool navigable = true;

    // Called after this control became the selection / stopped being it.
    std::vector<std::function<void()>> onSelected;
    std::vector<std::function<void()>> onDeselected;

    bool interactable() const { return interactable_; }
    void setInteractable(bool value);
    // Interactable, and no panel group above turns interaction off.
    bool isInteractable() const;

    // Takes the UI selection.
    void select();
    bool isSelected() const;
    // Marks the control as the one its group has chosen (a save slot), a mark kept apart from
    // the UI selection: the `chosen` tint stays while arrow keys move the selection, and its
    // ring, on to other controls.
    void setChosen(bool chosen);
    bool isChosen() const { return chosen_; }
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    SelectionState state() const;

    // The nearest control of the same canvas in that direction that the player can reach, or null.
    Control* neighbourToward(MoveDirection dir) const;
    // Shown, enabled, interactable and not covered: a finger at its centre would land on it
    // (an open dialog's shade or a dropdown's open list hides what lies under it).
    bool isReachable() const;
    // Where arrow navigation starts on a screen with nothing selected: the reachable navigable
    // control nearest the top, then the left, of every canvas of the scene.
    static Control* firstReachable(Scene& scene);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void onPointerEnter(PointerEvent& e) override;
    void onPointerExit(PointerEvent& e) override;
    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;
    void onSelect(BaseEvent& e) override;
    void onDeselect(BaseEvent& e) override;
    void onMove(AxisEvent& e) override;

protected:
    EventSystem& eventSystem() const;
    void refreshLook();

private:
    bool interactable_ = true;
    bool chosen_ = false;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace engine::ui
