// The font files the game draws its text with: the main faces, and the chain of fallback
// faces for characters the main faces lack (CJK names, emoji). This is the one place that
// knows where fonts live; scripts/install-deps.sh installs the Debian packages they come from
// (fonts-dejavu-core, fonts-droid-fallback, fonts-symbola).
#pragma once

#include <string>
#include <vector>

namespace engine {

struct FontFiles {
    std::string regular;
    std::string bold;
    // Tried in order for a character neither main face has.
    std::vector<std::string> fallbacks;
};

// The system's faces.
FontFiles gameFontFiles();

}  // namespace engine
