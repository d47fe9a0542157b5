// The rectangle of a UI object, laid out inside its parent's rectangle in canvas units
// (1 unit = 1 pixel of the 1080 x 1920 reference screen, y up from the bottom).
//
// Each edge is anchored to a fraction of the parent's rectangle: with anchorMin == anchorMax
// the object keeps its size and sits at that point of the parent; with anchors 0 and 1 it
// stretches with the parent, `size` then adding to (or taking from) the stretched span.
// `pivot` is the point of the object that `anchoredPosition` places, as a fraction of its size.
#pragma once

#include <optional>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ScreenRectSource.h"

namespace engine::ui {

class Canvas;

class RectLayout : public Component, public ScreenRectSource {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 size{100, 100};
    // Drawn above the rest of its canvas and hit first: lists that open over other controls.
    bool overlay = false;

    // Fills the parent's rectangle exactly.
    void stretchToParent();
    // Fixed size, centred on the point of the parent at `anchor` (fractions of its size).
    void setFixed(Vec2 anchor, Vec2 size);

    // This object's rectangle in canvas units of its canvas, as laid out now.
    Rect rect() const;
    // The same for a canvas of the given size in canvas units (used to lay out at the
    // reference resolution whatever the screen).
    Rect rectFor(Vec2 canvasSize) const;
    // This object's rectangle inside a parent laid out at `parent` (canvas units).
    Rect layoutIn(Rect parent) const;
    // In screen pixels; none while the object is hidden or outside any canvas.
    std::optional<Rect> screenRect() const override;

    // The nearest canvas from this object upwards, or null.
    Canvas* canvas() const;
    RectLayout* parentRect() const;

    void onDestroy() override;
};

}  // namespace engine::ui
