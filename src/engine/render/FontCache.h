// Fonts and rendered text for one SDL renderer. Each line of text is rendered once at the
// exact pixel size it is shown at (so it stays crisp at any size) and kept as a white
// texture that draws in any colour; lines not drawn for a while are let go.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Vec.h"

namespace engine {

class FontCache {
public:
    static constexpr const char* regularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* boldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit FontCache(SDL_Renderer* renderer, std::string regular = regularPath, std::string bold = boldPath);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font whose line is `pixelHeight` tall, or null when the font file cannot be opened
    // (reported once per file, with the path looked for).
    TTF_Font* font(float pixelHeight, bool bold);

    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // The texture of one line; null texture for empty text or without a font.
    Line line(std::string_view utf8, float pixelHeight, bool bold);
    Vec2 measure(std::string_view utf8, float pixelHeight, bool bold);

    // How many line textures are kept at most.
    static constexpr std::size_t maxLines = 600;

private:
    struct Key {
        std::string text;
        int points;
        bool bold;
        bool operator<(const Key& o) const {
            return points != o.points ? points < o.points : bold != o.bold ? bold < o.bold : text < o.text;
        }
    };
    int pointsFor(float pixelHeight, bool bold);

    const std::string& pathOf(bool bold) const { return bold ? boldFile_ : regularFile_; }

    SDL_Renderer* renderer_;
    std::string regularFile_, boldFile_;
    bool ttfStarted_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<bool, bool> missingReported_;
    std::map<bool, float> heightPerPoint_;
    // Most recently used at the front.
    std::list<std::pair<Key, Line>> lru_;
    std::map<Key, std::list<std::pair<Key, Line>>::iterator> lines_;
};

}  // namespace engine
