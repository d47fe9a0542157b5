// Build-time tool: writes the game's desktop icon, drawn by the game's own art code, into the
// hicolor icon theme layout under the folder it is given:
//   DIR/hicolor/SIZExSIZE/apps/NAME.png  for every size asked for
//   DIR/hicolor/scalable/apps/NAME.svg
//   usage: tg_make_icons DIR NAME SIZE...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "art/AppIcon.h"
#include "engine/render/PngFile.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: tg_make_icons DIR NAME SIZE...\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(argv[1]) / "hicolor";
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "tg_make_icons: a size from 16 to 1024 pixels, not '%s'\n", argv[i]);
            return 2;
        }
        const fs::path folder = dir / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        fs::create_directories(folder, ec);
        std::string error;
        if (!engine::writePng((folder / (name + ".png")).string(), art::appIcon(size), &error)) {
            std::fprintf(stderr, "tg_make_icons: %s\n", error.c_str());
            return 1;
        }
    }
    const fs::path scalable = dir / "scalable" / "apps";
    std::error_code ec;
    fs::create_directories(scalable, ec);
    std::ofstream svg(scalable / (name + ".svg"), std::ios::binary);
    svg << art::appIconSvg();
    if (!svg.flush()) {
        std::fprintf(stderr, "tg_make_icons: cannot write %s\n", (scalable / (name + ".svg")).c_str());
        return 1;
    }
    return 0;
}
