// A text label. `size` is the line height in canvas units, so labels keep their size
// relative to the screen on every phone. A text too big for its box shrinks (down to
// `minScale` of its size) and then is shortened with "...", so it never runs out of its box.
#pragma once

#include <string>
#include <vector>

#include "engine/draw/Painter.h"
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
    float minScale = 0.7f;
    // Off, the box's edge cuts what does not fit (a text field scrolls its text instead).
    bool ellipsis = true;
    // Canvas units the text is moved left inside its box (a text field keeping its caret in
    // view); the text is then set on one line from its left end.
    float scrollX = 0;
    // Labels let touches through to what lies under them.
    bool receivesPointer = false;
    // Other texts the label is given at times (the other word of a two-way button): made ready
    // along with its own (see prepareUi).
    std::vector<std::string> alsoShown;

    void drawUi(const DrawContext& ctx) override;
    void prepareUi(const DrawContext& ctx) override;
    bool catchesPointer() const override { return receivesPointer; }

private:
    TextStyle styleFor(const DrawContext& ctx) const;
};

}  // namespace engine::ui
