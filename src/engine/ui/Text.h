// A text label. `size` is the line height in canvas units, so labels keep their size
// relative to the screen on every phone.
#pragma once

#include <string>

#include "engine/render/Painter.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiVisual.h"

namespace engine::ui {

class Text : public Component, public UiVisual {
public:
    std::string text;
    float size = 56;
    Color color{0.1f, 0.1f, 0.12f, 1};
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = true;
    bool bold = false;
    // Clipped to the rectangle; unclipped text may run over it (long descriptions in a
    // small box stay readable above and below).
    bool clip = true;
    // Labels let touches through to what lies under them.
    bool receivesPointer = false;

    void drawUi(const DrawContext& ctx) override;
    bool catchesPointer() const override { return receivesPointer; }
};

}  // namespace engine::ui
