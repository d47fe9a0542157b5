#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <memory>

namespace engine {

SpriteAtlas& SpriteAtlas::shared() {
    static SpriteAtlas atlas;
    return atlas;
}

SpriteId SpriteAtlas::add(Image image, std::string name) {
    std::lock_guard lock(mutex_);
    entries_.push_back(std::make_unique<Entry>(Entry{std::move(image), std::move(name)}));
    ++version_;
    return static_cast<SpriteId>(entries_.size() - 1);
}

int SpriteAtlas::count() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(entries_.size());
}

const Image& SpriteAtlas::image(SpriteId id) const {
    std::lock_guard lock(mutex_);
    return entries_.at(static_cast<std::size_t>(id))->image;
}

const std::string& SpriteAtlas::name(SpriteId id) const {
    std::lock_guard lock(mutex_);
    return entries_.at(static_cast<std::size_t>(id))->name;
}

std::uint64_t SpriteAtlas::version() const {
    std::lock_guard lock(mutex_);
    return version_;
}

SpriteAtlas::Page SpriteAtlas::pack(int pageWidth) const {
    std::lock_guard lock(mutex_);
    Page page;
    page.version = version_;
    page.width = pageWidth;
    page.places.resize(entries_.size());

    constexpr int border = 1;
    int x = 0, y = 0, shelf = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Image& img = entries_[i]->image;
        const int cw = std::min(img.width + 2 * border, pageWidth);
        const int ch = img.height + 2 * border;
        if (x + cw > pageWidth) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        page.places[i] = {x + border, y + border, std::min(img.width, pageWidth - 2 * border), img.height};
        x += cw;
        shelf = std::max(shelf, ch);
    }
    page.height = std::max(1, y + shelf);
    page.pixels.assign(static_cast<std::size_t>(page.width) * page.height, 0);

    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Image& img = entries_[i]->image;
        const AtlasPlace p = page.places[i];
        if (p.w <= 0 || p.h <= 0) continue;
        for (int py = -border; py < p.h + border; ++py) {
            const int sy = std::clamp(py, 0, p.h - 1);
            for (int px = -border; px < p.w + border; ++px) {
                const int sx = std::clamp(px, 0, p.w - 1);
                page.pixels[static_cast<std::size_t>(p.y + py) * page.width + (p.x + px)] = img.at(sx, sy);
            }
        }
    }
    return page;
}

}  // namespace engine
