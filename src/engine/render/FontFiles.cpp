#include "engine/render/FontFiles.h"

namespace engine {

FontFiles gameFontFiles() {
    FontFiles files;
    files.regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    files.bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    files.fallbacks = {
        // Chinese, Japanese and Korean.
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
        // Emoji and symbols, drawn in one colour like the rest of the text.
        "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
    };
    return files;
}

}  // namespace engine
