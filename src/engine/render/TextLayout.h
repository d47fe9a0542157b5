// How a text is set into a box: wrapped at spaces (if asked), made smaller when it does not
// fit (down to a floor), and, when even that is not enough, shortened with "..." so nothing
// runs over the box's edges: a word too long for its line loses its end, and the last line
// that fits ends in "..." when more text follows.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextFit {
    bool wrap = true;
    // The smallest share of the asked size the text may shrink to; 1 keeps the size.
    float minScale = 1;
    // Shorten with "..." what still does not fit; false lets the box's clip cut it.
    bool ellipsis = true;
};

struct TextLines {
    std::vector<std::string> lines;
    float size = 0;          // the line height the text is set at
    bool shortened = false;  // "..." stands for text that did not fit
    bool fits = true;        // every line lies inside the box
};

// The width in pixels a text takes on one line at a line height.
using TextWidth = std::function<float(std::string_view utf8, float size)>;

// Lays `utf8` out in a box of `width` x `height` pixels at line height `size`. Explicit line
// breaks always start a new line.
TextLines layoutText(std::string_view utf8, float width, float height, float size, const TextFit& fit,
                     const TextWidth& measure);

}  // namespace engine
