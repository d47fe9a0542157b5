// Something a UI object shows: images, labels, the caret of a text field. drawCanvases() asks
// each visible one to paint itself in tree order; raycasts ask whether it catches touches.
#pragma once

#include "engine/math/Vec.h"

namespace engine {
class Painter;
}

namespace engine::ui {

struct DrawContext {
    Painter& painter;
    Rect screen;      // the object's rectangle in screen pixels
    float alpha = 1;  // product of the panel groups above
    float scale = 1;  // screen pixels per canvas unit
};

class UiVisual {
public:
    virtual ~UiVisual() = default;
    virtual void drawUi(const DrawContext& ctx) = 0;
    // Makes ready what drawUi will need, drawing nothing (see prepareCanvases); most visuals
    // need nothing made.
    virtual void prepareUi(const DrawContext& /*ctx*/) {}
    // Whether a touch on this object's rectangle hits it.
    virtual bool catchesPointer() const { return false; }
    // Whether it paints every pixel of its rectangle without letting anything under it show,
    // under panel groups of combined `alpha`: the renderer need not draw what lies beneath.
    virtual bool coversItsRect(float /*alpha*/) const { return false; }
};

inline Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
inline Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine::ui
