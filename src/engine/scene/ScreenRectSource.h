// Lets headless replays and tests find where a UI object is on the screen, without the
// scene model knowing the UI toolkit: UI rectangles implement these.
#pragma once

#include <optional>

#include "engine/math/Vec.h"

namespace engine {

class ScreenRectSource {
public:
    virtual ~ScreenRectSource() = default;
    // The object's rectangle in screen pixels (bottom-left origin), if it is laid out.
    virtual std::optional<Rect> screenRect() const = 0;
};

// A control that opens a list of options (a dropdown): where option `index` is while open.
class OptionListSource {
public:
    virtual ~OptionListSource() = default;
    virtual std::optional<Rect> optionScreenRect(int index) const = 0;
};

}  // namespace engine
