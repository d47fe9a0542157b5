// Fonts and rendered text for one SDL renderer. Each line of text is rendered once at the
// exact pixel size it is shown at (so it stays crisp at any size) and in the colour it is shown
// in (a software renderer blends a plain picture several times faster than it tints one as it
// blends); lines not drawn for a while are let go.
//
// A character the main face lacks is drawn with the first fallback face that has it (a CJK
// name, an emoji), on the main face's baseline; only a character no face has shows as a box.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/FontFiles.h"
#include "engine/render/TextLayout.h"

namespace engine {

class FontCache {
public:
    // `renderer` may be null for measuring only (no line textures are made then).
    explicit FontCache(SDL_Renderer* renderer, FontFiles files = gameFontFiles());
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The main face whose line is `pixelHeight` tall, or null when the font file cannot be
    // opened (reported once per file, with the path looked for).
    TTF_Font* font(float pixelHeight, bool bold);

    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // The texture of one line in `colour` (its alpha is the caller's to apply); null texture
    // for empty text or without a font.
    Line line(std::string_view utf8, float pixelHeight, bool bold, SDL_Color colour = white);
    // One line rendered in `colour` on a transparent surface (the caller frees it), or null.
    SDL_Surface* renderLine(std::string_view utf8, float pixelHeight, bool bold, SDL_Color colour = white);
    Vec2 measure(std::string_view utf8, float pixelHeight, bool bold);
    // The file of the face that draws `c`: a main face, a fallback, or the main face (as a box)
    // when no face has it.
    const std::string& faceFileFor(char32_t c, bool bold);

    // `utf8` set into a box (cached: the same label is laid out once, not every frame).
    const TextLines& layout(std::string_view utf8, Vec2 box, float pixelHeight, bool bold, const TextFit& fit);

    // How many line textures are kept at most.
    static constexpr std::size_t maxLines = 600;
    // Line textures made since the cache was created (each a text rendered anew).
    std::size_t linesMade() const { return linesMade_; }

private:
    static constexpr SDL_Color white{255, 255, 255, 255};
    struct Key {
        std::string text;
        int points;
        bool bold;
        std::uint32_t rgb;
        bool operator<(const Key& o) const {
            return points != o.points ? points < o.points
                   : bold != o.bold   ? bold < o.bold
                   : rgb != o.rgb     ? rgb < o.rgb
                                      : text < o.text;
        }
    };
    // A stretch of text drawn with one face.
    struct Run {
        TTF_Font* face;
        std::string text;
    };
    int pointsFor(float pixelHeight, bool bold);
    // Face 0 is the main face of the weight, 1.. the fallbacks.
    TTF_Font* face(int index, int points, bool bold);
    int faceIndexFor(char32_t c, int points, bool bold);
    std::vector<Run> runs(std::string_view utf8, int points, bool bold);
    const std::string& pathOf(int index, bool bold) const;

    SDL_Renderer* renderer_;
    FontFiles files_;
    bool ttfStarted_ = false;
    std::map<std::tuple<int, int, bool>, TTF_Font*> fonts_;
    std::map<std::string, bool> missingReported_;
    std::map<bool, float> heightPerPoint_;
    // Most recently used at the front.
    std::list<std::pair<Key, Line>> lru_;
    std::map<Key, std::list<std::pair<Key, Line>>::iterator> lines_;
    std::unordered_map<std::string, TextLines> layouts_;
    std::size_t linesMade_ = 0;
};

}  // namespace engine
