#include "engine/render/FontCache.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

FontCache::FontCache(SDL_Renderer* renderer, std::string regular, std::string bold)
    : renderer_(renderer), regularFile_(std::move(regular)), boldFile_(std::move(bold)) {
    if (TTF_Init() == 0)
        ttfStarted_ = true;
    else
        Log::error(std::string("cannot start the font renderer: ") + TTF_GetError());
}

FontCache::~FontCache() {
    for (auto& [key, line] : lru_)
        if (line.texture) SDL_DestroyTexture(line.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

int FontCache::pointsFor(float pixelHeight, bool bold) {
    auto it = heightPerPoint_.find(bold);
    if (it == heightPerPoint_.end()) {
        // Line height grows with the point size by a ratio fixed by the face; measure it once.
        float ratio = 1.17f;
        if (ttfStarted_) {
            if (TTF_Font* probe = TTF_OpenFont(pathOf(bold).c_str(), 100)) {
                ratio = static_cast<float>(TTF_FontHeight(probe)) / 100.0f;
                TTF_CloseFont(probe);
            }
        }
        it = heightPerPoint_.emplace(bold, ratio).first;
    }
    return std::clamp(static_cast<int>(std::lround(pixelHeight / it->second)), 1, 1000);
}

TTF_Font* FontCache::font(float pixelHeight, bool bold) {
    if (!ttfStarted_ || !(pixelHeight > 0)) return nullptr;
    const int points = pointsFor(pixelHeight, bold);
    auto key = std::make_pair(points, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& path = pathOf(bold);
    TTF_Font* f = TTF_OpenFont(path.c_str(), points);
    if (!f && !missingReported_[bold]) {
        Log::error("font not found: " + path + " (" + TTF_GetError() + "); text is not drawn");
        missingReported_[bold] = true;
    }
    fonts_.emplace(key, f);
    return f;
}

FontCache::Line FontCache::line(std::string_view utf8, float pixelHeight, bool bold) {
    if (utf8.empty()) return {};
    TTF_Font* f = font(pixelHeight, bold);
    if (!f) return {};
    Key key{std::string(utf8), pointsFor(pixelHeight, bold), bold};
    auto it = lines_.find(key);
    if (it != lines_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->second;
    }
    Line line;
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, key.text.c_str(), SDL_Color{255, 255, 255, 255})) {
        line.texture = SDL_CreateTextureFromSurface(renderer_, s);
        line.width = s->w;
        line.height = s->h;
        SDL_FreeSurface(s);
        if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    }
    lru_.emplace_front(key, line);
    lines_[key] = lru_.begin();
    while (lru_.size() > maxLines) {
        if (lru_.back().second.texture) SDL_DestroyTexture(lru_.back().second.texture);
        lines_.erase(lru_.back().first);
        lru_.pop_back();
    }
    return line;
}

Vec2 FontCache::measure(std::string_view utf8, float pixelHeight, bool bold) {
    if (utf8.empty()) return {0, pixelHeight};
    TTF_Font* f = font(pixelHeight, bold);
    if (!f) return {0.5f * pixelHeight * static_cast<float>(utf8.size()), pixelHeight};
    int w = 0, h = 0;
    TTF_SizeUTF8(f, std::string(utf8).c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace engine
