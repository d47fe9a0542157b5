/*
 * Keeps a growing list of pictures behind a mutex, a sprite's id being its index, and lays them
 * out as one page. Adding or replacing a picture raises the version, by which a user of the page
 * can tell that its copy is old. Smaller copies made on request are entries like the others and
 * are redone when their original is replaced. Hold counts record which pictures are in use, and
 * registered trims run between frames. Methods that call other locking methods do so with the
 * mutex released.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace engine {

SpriteAtlas& SpriteAtlas::shared() {
    static SpriteAtlas atlas;
    return atlas;
}

SpriteId SpriteAtlas::add(Image image, std::string name) {
    std::lock_guard lock(mutex_);
    // Each entry has its own allocation, so references handed out by image() and name() stay good
    // when the vector grows.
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
    // A negative id turns into a huge index, so at() throws for it as for one past the end.
    return entries_.at(static_cast<std::size_t>(id))->image;
}

const std::string& SpriteAtlas::name(SpriteId id) const {
    std::lock_guard lock(mutex_);
    return entries_.at(static_cast<std::size_t>(id))->name;
}

// Averages blocks of 2 x 2 pixels. An odd last row or column is dropped (width 5 gives 2, reading
// columns 0 to 3); the clamping matters for a side of 1, whose only pixel is read twice.
Image halve(const Image& src) {
    Image out(std::max(1, src.width / 2), std::max(1, src.height / 2));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            unsigned r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const std::uint32_t p =
                        src.at(std::min(2 * x + dx, src.width - 1), std::min(2 * y + dy, src.height - 1));
                    const unsigned pa = p >> 24;
                    // Colours are weighted by alpha, so see-through pixels don't darken the edges:
                    // one opaque red pixel among three clear ones stays full red, with alpha (255
                    // + 2) / 4 = 64.
                    r += (p & 255) * pa, g += ((p >> 8) & 255) * pa, b += ((p >> 16) & 255) * pa, a += pa;
                }
            out.at(x, y) = a == 0 ? 0
                                  : packRgba(static_cast<int>(r / a), static_cast<int>(g / a), static_cast<int>(b / a),
                                             static_cast<int>((a + 2) / 4));
        }
    return out;
}

SpriteId SpriteAtlas::reduced(SpriteId id, int pixels) {
    if (!valid(id)) return id;
    const Image& original = image(id);
    // Rounded up to a power of two, so a sprite that is zooming needs only a few copies: 20 and 30
    // pixels both use size 32. An original no larger than that on either side is used as it is.
    int size = 1;
    while (size < pixels) size <<= 1;
    if (size >= original.width || size >= original.height) return id;
    {
        std::lock_guard lock(mutex_);
        auto it = reduced_.find({id, size});
        if (it != reduced_.end()) return it->second;
    }
    Image img = original;
    while (img.width > size && img.height > size) img = halve(img);
    // The copy gets an id of its own and raises the version. Halving stops once either side is
    // within `size`, so 100 x 100 for size 32 goes to 50 and then 25.
    const SpriteId made = add(std::move(img), name(id) + "/small");
    std::lock_guard lock(mutex_);
    reduced_[{id, size}] = made;
    return made;
}

bool SpriteAtlas::replace(SpriteId id, const Image& picture) {
    std::vector<std::pair<SpriteId, int>> copies;
    {
        std::lock_guard lock(mutex_);
        if (id < 0 || id >= static_cast<int>(entries_.size())) return false;
        Entry& e = *entries_[static_cast<std::size_t>(id)];
        // Only the same size is accepted, so the places given by layout() stay right.
        if (e.image.width != picture.width || e.image.height != picture.height) return false;
        // In place: whoever holds the image keeps a valid reference.
        std::copy(picture.pixels.begin(), picture.pixels.end(), e.image.pixels.begin());
        e.replacedAt = ++version_;
        // Keys sort by id and then size, and sizes start at 1, so this walks exactly the copies of
        // `id`.
        for (auto it = reduced_.lower_bound({id, 0}); it != reduced_.end() && it->first.first == id; ++it)
            copies.push_back({it->second, it->first.second});
    }
    // Repeats the halving of reduced(), so each copy comes out at its old size. The call also
    // reaches copies made from a copy.
    for (const auto& [copy, size] : copies) {
        Image small = picture;
        while (small.width > size && small.height > size) small = halve(small);
        replace(copy, small);
    }
    return true;
}

std::vector<SpriteId> SpriteAtlas::replacedSince(std::uint64_t since) const {
    std::lock_guard lock(mutex_);
    std::vector<SpriteId> out;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->replacedAt > since) out.push_back(static_cast<SpriteId>(i));
    return out;
}

void SpriteAtlas::hold(std::span<const SpriteId> ids) {
    std::lock_guard lock(mutex_);
    for (SpriteId id : ids) {
        if (id < 0) continue;
        if (static_cast<std::size_t>(id) >= holds_.size()) holds_.resize(static_cast<std::size_t>(id) + 1, 0);
        ++holds_[static_cast<std::size_t>(id)];
    }
}

void SpriteAtlas::release(std::span<const SpriteId> ids) {
    std::lock_guard lock(mutex_);
    ++releases_;
    for (SpriteId id : ids)
        if (id >= 0 && static_cast<std::size_t>(id) < holds_.size() && holds_[static_cast<std::size_t>(id)] > 0)
            --holds_[static_cast<std::size_t>(id)];
}

bool SpriteAtlas::anyHeld(std::span<const SpriteId> ids) const {
    std::lock_guard lock(mutex_);
    return std::any_of(ids.begin(), ids.end(), [&](SpriteId id) {
        return id >= 0 && static_cast<std::size_t>(id) < holds_.size() && holds_[static_cast<std::size_t>(id)] > 0;
    });
}

std::uint64_t SpriteAtlas::releases() const {
    std::lock_guard lock(mutex_);
    return releases_;
}

void SpriteAtlas::addTrim(std::function<bool()> trim) {
    std::lock_guard lock(mutex_);
    trims_.push_back(std::move(trim));
}

bool SpriteAtlas::trimBetweenFrames() {
    std::vector<std::function<bool()>> trims;
    {
        std::lock_guard lock(mutex_);
        trims = trims_;
    }
    // Outside the lock: a trim asks which pictures are held and draws over others.
    bool over = false;
    for (const auto& trim : trims) over |= trim();
    return over;
}

std::uint64_t SpriteAtlas::version() const {
    std::lock_guard lock(mutex_);
    return version_;
}

namespace {
constexpr int border = 1;
}

std::vector<AtlasPlace> SpriteAtlas::layout(int pageWidth, int& height) const {
    std::lock_guard lock(mutex_);
    std::vector<AtlasPlace> places(entries_.size());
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
        places[i] = {x + border, y + border, std::min(img.width, pageWidth - 2 * border), img.height};
        x += cw;
        shelf = std::max(shelf, ch);
    }
    height = std::max(1, y + shelf);
    return places;
}

Image SpriteAtlas::bordered(SpriteId id) const {
    const Image& img = image(id);
    Image out(img.width + 2 * border, img.height + 2 * border);
    if (img.width <= 0 || img.height <= 0) return out;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.at(x, y) = img.at(std::clamp(x - border, 0, img.width - 1), std::clamp(y - border, 0, img.height - 1));
    return out;
}

SpriteAtlas::Page SpriteAtlas::pack(int pageWidth) const {
    Page page;
    page.version = version();
    page.width = pageWidth;
    page.places = layout(pageWidth, page.height);
    page.pixels.assign(static_cast<std::size_t>(page.width) * page.height, 0);
    for (std::size_t i = 0; i < page.places.size(); ++i) {
        const AtlasPlace p = page.places[i];
        if (p.w <= 0 || p.h <= 0) continue;
        const Image b = bordered(static_cast<SpriteId>(i));
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < std::min(b.width, p.w + 2 * border); ++x)
                page.pixels[static_cast<std::size_t>(p.y - border + y) * page.width + (p.x - border + x)] = b.at(x, y);
    }
    return page;
}

}  // namespace engine
