// The pictures of the game (tiles, avatar, UI) as CPU-side RGBA images, registered once and
// addressed by SpriteId. Each renderer packs them into one texture of its own; the atlas
// itself never touches a GPU.
//
// One atlas is shared by the whole process (SpriteAtlas::shared()): tile assets live as long
// as the process and carry SpriteIds, so the pictures they name must too. Pictures made on
// first need (a ground blended with its neighbours) are the exception: their maker may draw
// another picture over one that nothing holds (hold, release), between frames
// (trimBetweenFrames), so that a long session does not fill the atlas with pictures no chunk
// shows any more.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/tiles/TileAsset.h"

namespace engine {

// A picture of width x height pixels, rows from the top, each pixel packed as
// r | g << 8 | b << 16 | a << 24 (bytes R, G, B, A in memory on the machines we ship to).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Image() = default;
    Image(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

constexpr std::uint32_t packRgba(int r, int g, int b, int a = 255) {
    return static_cast<std::uint32_t>(r & 255) | static_cast<std::uint32_t>(g & 255) << 8 |
           static_cast<std::uint32_t>(b & 255) << 16 | static_cast<std::uint32_t>(a & 255) << 24;
}

// Where a sprite lies on the packed page, in pixels (top-left origin).
struct AtlasPlace {
    int x = 0, y = 0, w = 0, h = 0;
};

// Halves a picture by averaging each 2 x 2 block, colours weighted by their coverage so see-
// through pixels do not darken the edges (an odd last row or column counts twice).
Image halve(const Image& src);

class SpriteAtlas {
public:
    static SpriteAtlas& shared();

    // Registers a picture and returns its id; ids are dense from 0.
    SpriteId add(Image image, std::string name = {});
    int count() const;
    bool valid(SpriteId id) const { return id >= 0 && id < count(); }
    const Image& image(SpriteId id) const;
    const std::string& name(SpriteId id) const;
    // A smoothed copy of a sprite for drawing it small: box-filtered down to the smallest
    // power-of-two size at least `pixels` wide (the sprite itself when that is no smaller).
    // Made on first use and kept, like every sprite.
    SpriteId reduced(SpriteId id, int pixels);
    // Puts a new picture of the same size in place of a sprite's (its smoothed copies follow),
    // so a picture that changes, such as a level's look in the menu, takes no new room on the
    // atlas. False, changing nothing, when the sizes differ or the id is unknown.
    bool replace(SpriteId id, const Image& image);
    // Sprites whose picture was replaced after the atlas had version `since`.
    std::vector<SpriteId> replacedSince(std::uint64_t since) const;

    // Whoever keeps sprite ids to draw them later (a chunk's quads) holds them until it lets
    // them go; a picture that is held is never drawn over. Ids may repeat and may be noSprite.
    void hold(std::span<const SpriteId> ids);
    void release(std::span<const SpriteId> ids);
    bool anyHeld(std::span<const SpriteId> ids) const;
    // Counts every release, so a maker can tell whether pictures may have been let go since.
    std::uint64_t releases() const;
    // A maker of pictures on first need lets go of those it keeps beyond its bound in `trim`,
    // run by trimBetweenFrames: after a frame is drawn, when no ids from a cell's look are in
    // use but those held. A trim returns whether it keeps more than its bound because they
    // are held; trimBetweenFrames whether any does (holders should let go of what is not
    // shown).
    void addTrim(std::function<bool()> trim);
    bool trimBetweenFrames();

    // Bumped by every add, so renderers know to pack and upload again.
    std::uint64_t version() const;

    // Shelf-packs every sprite onto one page `pageWidth` wide, in id order, each with a
    // one-pixel border copied from its own edge (so scaled drawing never bleeds a neighbour
    // in). Id order keeps every sprite where it was when more are added later, so a renderer
    // only has to upload the page again, not redo what it built from the old places.
    struct Page {
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels;
        std::vector<AtlasPlace> places;
        std::uint64_t version = 0;
    };
    Page pack(int pageWidth = 2048) const;
    // The places pack() gives every sprite, without drawing the page; `height` is the page's.
    std::vector<AtlasPlace> layout(int pageWidth, int& height) const;
    // A sprite with its one-pixel border, as pack() puts it on the page.
    Image bordered(SpriteId id) const;

private:
    struct Entry {
        Image image;
        std::string name;
        std::uint64_t replacedAt = 0;  // the atlas version its picture was last replaced at
    };
    mutable std::mutex mutex_;
    // Entries never move once added (deque-like growth through unique blocks).
    std::vector<std::unique_ptr<Entry>> entries_;
    std::map<std::pair<SpriteId, int>, SpriteId> reduced_;
    std::vector<std::uint32_t> holds_;  // by id, grown as ids are held
    std::vector<std::function<bool()>> trims_;
    std::uint64_t releases_ = 0;
    std::uint64_t version_ = 0;
};

}  // namespace engine
