// A horizontal slider: a value from 0 to 1 shown as a track filled up to a knob. A press on
// the track moves the knob there and a drag carries it along; while it is selected, Left and
// Right (keys or a pad) move it by `step`, Up and Down navigate on as from any control.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Control.h"
#include "engine/ui/UiVisual.h"

namespace engine::ui {

class Slider : public Control,
               public UiVisual,
               public HandlesPotentialDrag,
               public HandlesBeginDrag,
               public HandlesDrag {
public:
    float step = 0.1f;
    Color trackColor{0.25f, 0.27f, 0.32f, 1};
    Color fillColor{0.45f, 0.72f, 0.42f, 1};
    Color knobColor{0.96f, 0.96f, 0.92f, 1};
    // Runs whenever the value changes (not when set to what it was).
    std::vector<std::function<void(float)>> onValueChanged;
    // Runs when the player has set a value: the finger lifted after a press or a drag, or a
    // step of the arrows. What is worth keeping (a stored preference) is kept here.
    std::vector<std::function<void(float)>> onValueSet;

    float value() const { return value_; }
    // Clamped to 0 to 1; runs the handlers when it changed.
    void setValue(float v);
    // The value without running the handlers (a scene setting what is stored).
    void showValue(float v);

    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;
    void onPotentialDrag(PointerEvent& e) override;
    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onMove(AxisEvent& e) override;

    void drawUi(const DrawContext& ctx) override;
    bool catchesPointer() const override { return true; }

private:
    void followPointer(const PointerEvent& e);
    void valueSet();
    float value_ = 0;
};

}  // namespace engine::ui
