/*
 * Turns UTF-8 text into sizes, laid-out lines, surfaces and SDL textures through SDL_ttf. A pixel
 * height first becomes a point size, which keys the opened faces; the text is then split into
 * runs, one per stretch that a single face can draw. Measuring and rendering both go through that
 * split, so they choose the same faces for the same text. Finished textures sit in a list ordered
 * by last use with a map pointing into it, and the two must change together. Nothing here locks,
 * so calls on one cache must not overlap.
 */
#include "engine/render/FontCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/Log.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {
// Layouts kept at most; labels are few, so this only bounds texts that keep changing.
constexpr std::size_t kMaxLayouts = 2000;
}  // namespace

FontCache::FontCache(SDL_Renderer* renderer, FontFiles files) : renderer_(renderer), files_(std::move(files)) {
    // A failed start is not fatal: font() then returns null, measure() falls back to an estimate
    // and line() gives an empty Line.
    if (TTF_Init() == 0)
        ttfStarted_ = true;
    else
        Log::error(std::string("cannot start the font renderer: ") + TTF_GetError());
}

// Textures go while the renderer still exists, so the renderer must outlive this cache. Faces must
// be closed before TTF_Quit shuts the library down.
FontCache::~FontCache() {
    for (auto& [key, line] : lru_)
        if (line.texture) SDL_DestroyTexture(line.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

const std::string& FontCache::pathOf(int index, bool bold) const {
    if (index == 0) return bold ? files_.bold : files_.regular;
    return files_.fallbacks[static_cast<std::size_t>(index - 1)];
}

int FontCache::pointsFor(float pixelHeight, bool bold) {
    auto it = heightPerPoint_.find(bold);
    if (it == heightPerPoint_.end()) {
        // Line height grows with the point size by a ratio fixed by the face; measure it once.
        float ratio = 1.17f;
        if (ttfStarted_) {
            if (TTF_Font* probe = TTF_OpenFont(pathOf(0, bold).c_str(), 100)) {
                ratio = static_cast<float>(TTF_FontHeight(probe)) / 100.0f;
                TTF_CloseFont(probe);
            }
        }
        // The default ratio is stored too when the probe cannot open, so the file is not tried
        // again here.
        it = heightPerPoint_.emplace(bold, ratio).first;
    }
    // With a ratio of 1.17, a 40 pixel line gives 40 / 1.17 = 34.2, so 34 points. The clamp keeps
    // tiny heights from rounding to 0.
    return std::clamp(static_cast<int>(std::lround(pixelHeight / it->second)), 1, 1000);
}

TTF_Font* FontCache::face(int index, int points, bool bold) {
    // The fallbacks have one weight: both main faces share them.
    const auto key = std::make_tuple(index, points, index == 0 && bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& path = pathOf(index, bold);
    TTF_Font* f = TTF_OpenFont(path.c_str(), points);
    if (!f && !missingReported_[path]) {
        Log::error("font not found: " + path + " (" + TTF_GetError() + ")" +
                   (index == 0 ? "; text is not drawn" : "; its characters show as boxes"));
        missingReported_[path] = true;
    }
    // A null face is stored as well, so a file that failed is not reopened at this size for each
    // character.
    fonts_.emplace(key, f);
    return f;
}

TTF_Font* FontCache::font(float pixelHeight, bool bold) {
    // Written as a negated comparison so that NaN is refused along with zero and negative heights.
    if (!ttfStarted_ || !(pixelHeight > 0)) return nullptr;
    return face(0, pointsFor(pixelHeight, bold), bold);
}

int FontCache::faceIndexFor(char32_t c, int points, bool bold) {
    TTF_Font* main = face(0, points, bold);
    // Spaces and controls belong to the main face, so runs break only where a face must change.
    if (c < 0x80 || (main && TTF_GlyphIsProvided32(main, c))) return 0;
    for (int i = 1; i <= static_cast<int>(files_.fallbacks.size()); ++i)
        if (TTF_Font* f = face(i, points, bold); f && TTF_GlyphIsProvided32(f, c)) return i;
    return 0;
}

// The 40 pixels only serve to open the faces, since the characters a face has do not depend on its
// size. The reference points into files_ and lives as long as the cache.
const std::string& FontCache::faceFileFor(char32_t c, bool bold) {
    const int points = pointsFor(40, bold);
    return pathOf(ttfStarted_ ? faceIndexFor(c, points, bold) : 0, bold);
}

std::vector<FontCache::Run> FontCache::runs(std::string_view utf8, int points, bool bold) {
    std::vector<Run> out;
    const std::optional<std::vector<char32_t>> chars = decodeUtf8(utf8);
    if (!chars) {
        // Not UTF-8: the main face shows what it can.
        out.push_back({face(0, points, bold), std::string(utf8)});
        return out;
    }
    // No face has index -1, so the first character opens a run. A Latin, a CJK and another Latin
    // letter can thus give three runs: main, fallback, main.
    int current = -1;
    for (char32_t c : *chars) {
        const int index = faceIndexFor(c, points, bold);
        if (index != current) {
            out.push_back({face(index, points, bold), {}});
            current = index;
        }
        appendUtf8(out.back().text, c);
    }
    return out;
}

SDL_Surface* FontCache::renderLine(std::string_view utf8, float pixelHeight, bool bold, SDL_Color colour) {
    TTF_Font* main = font(pixelHeight, bold);
    if (!main || utf8.empty()) return nullptr;
    const int points = pointsFor(pixelHeight, bold);
    const std::vector<Run> parts = runs(utf8, points, bold);
    // Alpha is left out of the cache key, so the text is rendered opaque whatever the caller
    // passed.
    colour.a = 255;
    if (parts.size() == 1 && parts[0].face == main) return TTF_RenderUTF8_Blended(main, parts[0].text.c_str(), colour);

    // Each run on the main face's baseline, side by side.
    std::vector<SDL_Surface*> pieces;
    int width = 0;
    for (const Run& r : parts) {
        TTF_Font* f = r.face ? r.face : main;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, r.text.c_str(), colour);
        // Failed pieces are kept as null so that pieces[i] still belongs to parts[i] below.
        pieces.push_back(s);
        if (s) width += s->w;
    }
    const int height = TTF_FontHeight(main);
    SDL_Surface* line =
        width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    // Clear pixels carry the text's colour, so scaling the picture does not pull another colour
    // into its edges.
    if (line) SDL_FillRect(line, nullptr, SDL_MapRGBA(line->format, colour.r, colour.g, colour.b, 0));
    int x = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SDL_Surface* s = pieces[i];
        if (!s) continue;
        if (line) {
            TTF_Font* f = parts[i].face ? parts[i].face : main;
            // With a main ascent of 30 and a fallback ascent of 26, the piece starts at y = 4 and
            // the baselines meet. A taller fallback gets a negative y and is clipped at the top.
            SDL_Rect at{x, TTF_FontAscent(main) - TTF_FontAscent(f), s->w, s->h};
            // Copies the alpha as it is instead of blending it into the empty line.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s, nullptr, line, &at);
        }
        x += s->w;
        SDL_FreeSurface(s);
    }
    return line;
}

FontCache::Line FontCache::line(std::string_view utf8, float pixelHeight, bool bold, SDL_Color colour) {
    if (utf8.empty() || !renderer_) return {};
    if (!font(pixelHeight, bold)) return {};
    const std::uint32_t rgb = (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | colour.b;
    // Keyed by points, not pixels: heights that round to the same point size share one texture.
    Key key{std::string(utf8), pointsFor(pixelHeight, bold), bold, rgb};
    auto it = lines_.find(key);
    if (it != lines_.end()) {
        // Splicing moves the entry without invalidating the iterator held in lines_.
        lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->second;
    }
    Line line;
    ++linesMade_;
    if (SDL_Surface* s = renderLine(utf8, pixelHeight, bold, colour)) {
        line.texture = SDL_CreateTextureFromSurface(renderer_, s);
        line.width = s->w;
        line.height = s->h;
        SDL_FreeSurface(s);
        if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    }
    // A line that failed to render is stored with its null texture, so it is not attempted again
    // until it drops out.
    lru_.emplace_front(key, line);
    lines_[key] = lru_.begin();
    while (lru_.size() > maxLines) {
        // This ends the texture for earlier callers too, so a returned Line should be drawn soon
        // and not kept.
        if (lru_.back().second.texture) SDL_DestroyTexture(lru_.back().second.texture);
        // The map entry goes first because its key is read from the list's last element.
        lines_.erase(lru_.back().first);
        lru_.pop_back();
    }
    return line;
}

Vec2 FontCache::measure(std::string_view utf8, float pixelHeight, bool bold) {
    if (utf8.empty()) return {0, pixelHeight};
    TTF_Font* main = font(pixelHeight, bold);
    // Without a font each byte counts as half the height: 10 bytes at 20 pixels measure 100 wide.
    if (!main) return {0.5f * pixelHeight * static_cast<float>(utf8.size()), pixelHeight};
    int width = 0, height = 0;
    for (const Run& r : runs(utf8, pointsFor(pixelHeight, bold), bold)) {
        int w = 0, h = 0;
        TTF_SizeUTF8(r.face ? r.face : main, r.text.c_str(), &w, &h);
        width += w;
        height = std::max(height, h);
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

const TextLines& FontCache::layout(std::string_view utf8, Vec2 box, float pixelHeight, bool bold, const TextFit& fit) {
    // Whole pixels are plenty to tell layouts apart.
    std::string key = std::to_string(std::lround(box.x)) + "x" + std::to_string(std::lround(box.y)) + "@" +
                      std::to_string(std::lround(pixelHeight * 4)) + (bold ? "b" : "r") + (fit.wrap ? "w" : "l") +
                      (fit.ellipsis ? "e" : "c") + std::to_string(std::lround(fit.minScale * 100)) + "|";
    // The text comes last, after the separator, so its own characters cannot be mistaken for the
    // settings before it.
    key.append(utf8);
    auto it = layouts_.find(key);
    if (it != layouts_.end()) return it->second;
    // Drops every layout at once, so a reference returned earlier must not be held across another
    // call.
    if (layouts_.size() >= kMaxLayouts) layouts_.clear();
    TextLines laid = layoutText(utf8, box.x, box.y, pixelHeight, fit,
                                [this, bold](std::string_view s, float size) { return measure(s, size, bold).x; });
    return layouts_.emplace(std::move(key), std::move(laid)).first->second;
}

}  // namespace engine
