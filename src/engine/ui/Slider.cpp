/*
 * Turns pointer positions and left or right moves into a value between 0 and 1, and draws it as a
 * partly filled track with a knob. Presses and drags go through followPointer to setValue, which
 * tells onValueChanged only of a real change, while showValue stores the value silently.
 * onValueSet marks the end of an adjustment: the release of a left press, or a single move step.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/Painter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/ScreenRectSource.h"

namespace engine::ui {

void Slider::setValue(float v) {
    const float before = value_;
    showValue(v);
    // Compared after clamping, so dragging on past an end notifies nobody.
    if (value_ != before)
        for (auto& handler : onValueChanged) handler(value_);
}

// NaN would pass through the clamp, so it and both infinities become 0.
void Slider::showValue(float v) { value_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

void Slider::followPointer(const PointerEvent& e) {
    if (!isInteractable()) return;
    for (auto& c : object().components())
        if (auto* src = dynamic_cast<ScreenRectSource*>(c.get()))
            if (auto r = src->screenRect(); r && r->w > 0) {
                // A rectangle from x 100, 400 wide, gives 0.25 for a pointer at 200.
                setValue((e.position.x - r->x) / r->w);
                return;
            }
}

void Slider::onPointerDown(PointerEvent& e) {
    Control::onPointerDown(e);
    if (e.button == PointerButton::Left) followPointer(e);
}

void Slider::onPointerUp(PointerEvent& e) {
    // Read before the base handles the release, which may change it.
    const bool wasDown = isPointerDown();
    Control::onPointerUp(e);
    if (wasDown && e.button == PointerButton::Left) valueSet();
}

void Slider::valueSet() {
    // Copied, so a handler may alter the list while it runs.
    const auto handlers = onValueSet;
    for (auto& h : handlers) h(value_);
}

// A slider follows the finger from the first pixel: no threshold before the drag begins.
void Slider::onPotentialDrag(PointerEvent& e) { e.useDragThreshold = false; }
void Slider::onBeginDrag(PointerEvent& e) { followPointer(e); }
void Slider::onDrag(PointerEvent& e) { followPointer(e); }

void Slider::onMove(AxisEvent& e) {
    if (isInteractable() && (e.moveDir == MoveDirection::Left || e.moveDir == MoveDirection::Right)) {
        // Whole steps, so that ten presses always reach an end exactly.
        const float steps = std::round(value_ / step) + (e.moveDir == MoveDirection::Right ? 1 : -1);
        // With step 0.1, Right from 0.34 rounds to 3 steps and lands on 0.4.
        setValue(steps * step);
        valueSet();
        e.use();
        return;
    }
    Control::onMove(e);
}

void Slider::drawUi(const DrawContext& ctx) {
    const Rect r = ctx.screen;
    const float trackH = std::max(2.0f, r.h * 0.28f);
    const Rect track{r.x, r.y + (r.h - trackH) / 2, r.w, trackH};
    const float dim = isInteractable() ? 1.0f : 0.55f;
    ctx.painter.fillRect(track, withAlpha(trackColor, ctx.alpha * dim));
    ctx.painter.fillRect({track.x, track.y, track.w * value_, track.h}, withAlpha(fillColor, ctx.alpha * dim));
    const float knobW = std::max(4.0f, r.h * 0.5f);
    const Rect knob{r.x + r.w * value_ - knobW / 2, r.y + r.h * 0.1f, knobW, r.h * 0.8f};
    ctx.painter.fillRect(knob, withAlpha(knobColor, ctx.alpha * dim));
    if (isSelected() && selectedOutline.a > 0)
        ctx.painter.outlineRect(r, withAlpha(selectedOutline, ctx.alpha), selectedOutlineWidth * ctx.scale);
}

}  // namespace engine::ui
