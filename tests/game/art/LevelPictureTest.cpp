// A player's first look at a new level, photographed headless through the game's own
// screenshot path: the grass background fills the screen and the avatar stands in the middle.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestHost.h"

namespace {

SDL_Color at(SDL_Surface* s, int x, int yUp) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + (s->h - 1 - yUp) * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST(LevelPicture, ANewLevelShowsGrassAndTheAvatar) {
    testing_support::TestHost host;
    host.load(1);
    host.wait(4);  // the black start cover is gone by then
    const std::string path = (std::filesystem::path(host.dataDir()) / "first-look.png").string();
    ASSERT_TRUE(host.backend().screenshot(&host.scene(), host.rt(), path));

    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(png);
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    // Grass is green wherever the UI leaves the world showing.
    for (auto [x, y] : {std::pair{20, 20}, {520, 300}, {270, 700}}) {
        const SDL_Color c = at(shot, x, y);
        EXPECT_GT(c.g, c.r + 30) << x << ", " << y;
        EXPECT_GT(c.g, c.b + 30) << x << ", " << y;
    }
    // The avatar: a bright, round figure at the centre of the screen.
    const SDL_Color centre = at(shot, 268, 484);
    EXPECT_GT(centre.r + centre.g + centre.b, 3 * 150);
    SDL_FreeSurface(shot);
}

}  // namespace
