// The game's pictures: every code has one, a player can tell them apart, animations move,
// walls and fences join their neighbours.
#include <gtest/gtest.h>

#include <set>

#include "art/TileArt.h"
#include "engine/render/SpriteAtlas.h"

namespace {

using engine::SpriteAtlas;
using engine::SpriteId;

// Every code whose tile a player can see: plain tiles, markers and all crop stages.
std::vector<int> plainCodes() {
    // Adding a tile code to the game means adding it here too, since the uniqueness test below
    // covers just the codes in this list.
    std::vector<int> codes = {8,  10, 11,  12,  13,  14,  15,  16,  20,  21,  24,  25,  26,  30,  31,  32, 34,
                              38, 39, 40,  41,  42,  45,  46,  47,  50,  52,  53,  54,  55,  58,  64,  65, 72,
                              73, 77, 100, 103, 104, 107, 112, 123, 130, 133, 134, 137, 996, 997, 998, 999};
    // Each base opens a block of six codes, so 280 gives 280 to 285 and the last block ends at
    // 399. The jump from 280 to 292 leaves 286 to 291 without pictures.
    for (int base : {280, 292, 298, 304, 310, 316, 322, 328, 334, 340, 346, 352, 358, 364, 370, 376, 382, 388, 394})
        for (int k = 0; k < 6; ++k) codes.push_back(base + k);
    return codes;
}

// Share of the pixels in which two pictures differ noticeably.
double difference(SpriteId a, SpriteId b) {
    const engine::Image& x = SpriteAtlas::shared().image(a);
    const engine::Image& y = SpriteAtlas::shared().image(b);
    // Pictures of unequal size have no pixel-to-pixel match, so they count as wholly different.
    if (x.width != y.width || x.height != y.height) return 1;
    int differ = 0;
    for (std::size_t i = 0; i < x.pixels.size(); ++i) {
        // The distance is summed over all four bytes, alpha included, so a shape cut out of the
        // background differs from a filled one even where the colours agree.
        int d = 0;
        for (int shift = 0; shift < 32; shift += 8)
            d += std::abs(static_cast<int>((x.pixels[i] >> shift) & 255) -
                          static_cast<int>((y.pixels[i] >> shift) & 255));
        // A pixel that is off by 20 in three channels sums to 60 and still counts as equal; 21 in
        // each gives 63 and counts as different.
        differ += d > 60;
    }
    return static_cast<double>(differ) / static_cast<double>(x.pixels.size());
}

TEST(TileArt, EveryCodeHasItsOwnPicture) {
    const std::vector<int> codes = plainCodes();
    std::vector<SpriteId> ids;
    for (int code : codes) {
        const SpriteId id = art::tileSprite(code);
        ASSERT_TRUE(SpriteAtlas::shared().valid(id)) << "code " << code;
        // Asking twice must give the same id, because callers compare tiles by sprite id.
        EXPECT_EQ(art::tileSprite(code), id) << "drawn once, then remembered";
        ids.push_back(id);
    }
    // Each pair is compared once. For a 32 by 32 picture, 0.03 means that at least 31 of the 1024
    // pixels must differ.
    for (std::size_t i = 0; i < ids.size(); ++i)
        for (std::size_t j = i + 1; j < ids.size(); ++j)
            EXPECT_GT(difference(ids[i], ids[j]), 0.03) << "codes " << codes[i] << " and " << codes[j] << " look alike";
}

TEST(TileArt, NumbersThatAreNoCodesHaveNoPicture) {
    // 286 and 291 lie in the gap after the first crop block, and 400 is the first number after the
    // last one.
    for (int n : {-1, 2, 9, 286, 291, 400, 1000}) EXPECT_EQ(art::tileSprite(n), engine::noSprite) << n;
}

TEST(TileArt, PlaceholdersShowTheTileTheyStandFor) {
    // These codes share the very sprite id of a rule tile or of an animation's first frame, which
    // is why they are left out of the uniqueness list above.
    EXPECT_EQ(art::tileSprite(0), art::ruleTileDefault(0));
    EXPECT_EQ(art::tileSprite(1), art::ruleTileDefault(1));
    EXPECT_EQ(art::tileSprite(51), art::ruleTileDefault(2));
    EXPECT_EQ(art::tileSprite(74), art::animatedTile(0).frames.front());
    EXPECT_EQ(art::tileSprite(116), art::animatedTile(2).frames.front());
    EXPECT_EQ(art::tileSprite(120), art::animatedTile(6).frames.front());
    EXPECT_EQ(art::tileSprite(122), art::animatedTile(8).frames.front());
}

TEST(TileArt, OpenAndClosedDoorsAreClearlyDifferent) {
    // Naming std::pair in the first element fixes the type for the bare braces after it. The limit
    // is five times that for two unrelated tiles, since a player must read a door's state at a
    // glance.
    for (auto [closed, open] : {std::pair{100, 103}, {104, 107}, {130, 133}, {134, 137}})
        EXPECT_GT(difference(art::tileSprite(closed), art::tileSprite(open)), 0.15) << closed << " / " << open;
}

TEST(TileArt, AnimatedTilesReallyMove) {
    std::vector<SpriteId> firstFrames;
    for (int kind = 0; kind <= 9; ++kind) {
        const art::Animation a = art::animatedTile(kind);
        ASSERT_GE(a.frames.size(), 3u) << "kind " << kind;
        EXPECT_GT(a.framesPerSecond, 0) << "kind " << kind;
        // The modulo also compares the last frame with the first, so an animation may not stand
        // still where it loops.
        for (std::size_t f = 0; f < a.frames.size(); ++f)
            EXPECT_GT(difference(a.frames[f], a.frames[(f + 1) % a.frames.size()]), 0.01)
                << "kind " << kind << " frame " << f << " to the next";
        firstFrames.push_back(a.frames.front());
    }
    // Kinds are compared by their first frames, so two animations that differ just in later frames
    // would fail here.
    for (std::size_t i = 0; i < firstFrames.size(); ++i)
        for (std::size_t j = i + 1; j < firstFrames.size(); ++j)
            EXPECT_GT(difference(firstFrames[i], firstFrames[j]), 0.03) << "kinds " << i << " and " << j;
    // Kind 10 is one past the last, and an empty frame list is how the art reports an unknown
    // kind.
    EXPECT_TRUE(art::animatedTile(10).frames.empty());
}

TEST(TileArt, RuleTilesJoinTheirNeighbours) {
    namespace nb = engine::neighbour;
    struct Case {
        int type;
        std::size_t distinctPictures;  // a corner matters to walls only where both sides join
    };
    for (const Case c : {Case{0, 47}, Case{1, 47}, Case{2, 16}}) {
        const auto table = art::ruleTileSprites(c.type);
        std::set<SpriteId> distinct(table.begin(), table.end());
        EXPECT_EQ(distinct.size(), c.distinctPictures) << "type " << c.type;
        EXPECT_EQ(table[0], art::ruleTileDefault(c.type));
        // Each side joined shows differently from the lone piece and from the other sides: in
        // the cell's own picture, or (a wall joined northwards or not) by whether its top
        // reaches into the cell above.
        const std::uint8_t sides[] = {0, nb::N, nb::E, nb::S, nb::W, nb::N | nb::S, nb::E | nb::W};
        auto hasTop = [&](std::uint8_t m) { return art::ruleTileTopSprite(c.type, m) != engine::noSprite; };
        for (std::size_t i = 0; i < std::size(sides); ++i)
            for (std::size_t j = i + 1; j < std::size(sides); ++j)
                EXPECT_TRUE(difference(table[sides[i]], table[sides[j]]) > 0.02 || hasTop(sides[i]) != hasTop(sides[j]))
                    << "type " << c.type << " masks " << int(sides[i]) << " and " << int(sides[j]);
        // Walls stand tall where nothing joins them from the north; fences do not.
        EXPECT_EQ(hasTop(0), c.type != 2) << "type " << c.type;
        EXPECT_FALSE(hasTop(nb::N)) << "type " << c.type;
        // A corner alone (no side next to it joined) changes nothing.
        EXPECT_EQ(table[nb::NE], table[0]);
    }
    // Inside a block of wall nothing of the background shows through.
    const engine::Image& inner = SpriteAtlas::shared().image(art::ruleTileSprites(0)[255]);
    for (std::uint32_t p : inner.pixels) ASSERT_EQ(p >> 24, 255u);
}

TEST(TileArt, TheAvatarIsWhiteEnoughToTint) {
    const engine::Image& img = SpriteAtlas::shared().image(art::avatarSprite());
    long sum = 0, n = 0;
    for (std::uint32_t p : img.pixels) {
        // Soft edge pixels are left out, so the mean below describes the solid body of the figure.
        if ((p >> 24) < 250) continue;
        sum += (p & 255) + ((p >> 8) & 255) + ((p >> 16) & 255);
        n += 3;
    }
    // n grows by three for each pixel, so this asks for more than 100 solid pixels and also keeps
    // the division below from dividing by zero.
    ASSERT_GT(n, 300);
    EXPECT_GT(sum / n, 200);
}

}  // namespace
