// Every picture of the game laid out on a level at the default zoom (32 pixels a cell on the
// phone's portrait screen) and photographed headless: each tile must come out on screen
// exactly as drawn. Set TG_GALLERY_DIR to keep the pictures.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "art/TileArt.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/CellLayer.h"
#include "engine/tiles/GroundLook.h"
#include "support/TestHost.h"

namespace {

// Sixteen cells of 32 pixels take 512 of the screen's 540, so a full row of tiles fits without
// being cut at the sides.
constexpr int columns = 16;

std::vector<int> galleryCodes() {
    // The order here decides just where a picture lands on the sheet, so codes can be regrouped
    // freely to put related tiles side by side.
    std::vector<int> codes = {8,  10,  11,  12,  13,  14,  15,  16,  64,  65,  72,  73, 21,  24,  25,  26, 32,
                              34, 40,  41,  42,  20,  30,  31,  38,  39,  45,  53,  52, 46,  47,  54,  55, 58,
                              77, 112, 123, 100, 103, 104, 107, 130, 133, 134, 137, 50, 996, 997, 998, 999};
    for (int base : {280, 292, 298, 304, 310, 316, 322, 328, 334, 340, 346, 352, 358, 364, 370, 376, 382, 388, 394})
        for (int k = 1; k <= 6; ++k) codes.push_back(base + k % 6);  // stages 0..4, then the product
    return codes;
}

struct Gallery {
    // The layers are handed plain pointers to these assets. Each asset has its own heap block, so
    // its address holds while the vector grows.
    std::vector<std::unique_ptr<engine::TileAsset>> assets;
    std::vector<std::pair<engine::CellCoord, engine::SpriteId>> placed;  // plain pictures to check

    template <class T>
    T& make() {
        assets.push_back(std::make_unique<T>());
        // The cast down is sound because the last element was made as a T one line earlier.
        return static_cast<T&>(*assets.back());
    }

    void build(engine::Scene& s) {
        engine::SceneObject& cam = s.createObject("Main Camera");
        cam.setPosition({0, 0, -10});
        cam.addComponent<engine::Camera>().orthographicSize = 15;
        auto& ground = s.createObject("Ground").addComponent<engine::CellLayer>();
        auto& liquid = s.createObject("Liquid").addComponent<engine::CellLayer>();
        liquid.sortOrder = 1;
        auto& cliffs = s.createObject("CliffFace").addComponent<engine::CellLayer>();
        cliffs.sortOrder = 3;
        auto& tiles = s.createObject("Collider").addComponent<engine::CellLayer>();
        tiles.sortOrder = 5;
        // The grounds blend as in a level: the ground and liquid layers meet, the tiles cast
        // their shadows on them.
        engine::CellLayer* const grounds[] = {&ground, &liquid};
        engine::linkGroundLayers(grounds, &tiles);
        auto groundTile = [&](int code) -> engine::TileAsset& {
            if (code == 74) {
                auto& lava = make<engine::AnimatedTile>();
                const art::Animation anim = art::animatedTile(0);
                lava.frames = anim.frames;
                lava.sprite = anim.frames.front();
                lava.minSpeed = lava.maxSpeed = anim.framesPerSecond;
                lava.ground = art::groundLook(74);
                return lava;
            }
            auto& t = make<engine::PlainTile>();
            t.sprite = art::tileSprite(code);
            t.ground = art::groundLook(code);
            return t;
        };
        engine::TileAsset& dirt = groundTile(72);
        for (int y = -16; y < 16; ++y)
            for (int x = -9; x < 9; ++x) ground.set({x, y, 0}, &dirt);
        // Every ground in a block of its own, in their overlap order from the left, each
        // reaching over the one before, six to a band (the lower band goes on from the upper);
        // water and lava on the liquid layer; then a cliff face.
        const std::vector<int> order = art::groundOverlapOrder();
        for (std::size_t i = 0; i < order.size(); ++i) {
            engine::TileAsset& g = groundTile(order[i]);
            const bool wet = order[i] == 13 || order[i] == 74;
            const int x0 = static_cast<int>(i % 6) * 2 - 5, y0 = i < 6 ? -13 : -16;
            for (int y = y0; y < y0 + 3; ++y)
                for (int x = x0; x < x0 + 2; ++x) {
                    if (wet) ground.set({x, y, 0}, nullptr);
                    (wet ? liquid : ground).set({x, y, 0}, &g);
                }
        }
        auto& cliff = make<engine::PlainTile>();
        cliff.sprite = art::tileSprite(15);
        cliff.ground = art::groundLook(15);
        for (int y = -16; y <= -11; ++y)
            for (int x = 7; x <= 8; ++x) cliffs.set({x, y, 0}, &cliff);

        const std::vector<int> codes = galleryCodes();
        for (std::size_t i = 0; i < codes.size(); ++i) {
            auto& t = make<engine::PlainTile>();
            t.sprite = art::tileSprite(codes[i]);
            const engine::CellCoord cell{static_cast<int>(i % columns) - 8, 14 - static_cast<int>(i / columns), 0};
            tiles.set(cell, &t);
            placed.push_back({cell, t.sprite});
        }
        // The animated tiles in a row, then a room of grey wall, a red wall ring and a fence.
        for (int kind = 0; kind <= 9; ++kind) {
            auto& a = make<engine::AnimatedTile>();
            const art::Animation anim = art::animatedTile(kind);
            a.frames = anim.frames;
            a.sprite = anim.frames.front();
            a.minSpeed = a.maxSpeed = anim.framesPerSecond;
            tiles.set({kind - 8, 2, 0}, &a);
        }
        for (int type = 0; type <= 2; ++type) {
            auto& r = make<engine::RuleTile>();
            r.spriteForMask = art::ruleTileSprites(type);
            r.sprite = art::ruleTileDefault(type);
            r.castsShadow = true;
            r.tall = type != 2;  // walls stand tall into the cell above, fences do not
            const int x0 = -8 + type * 6, y0 = -8;
            for (int y = y0; y < y0 + 6; ++y)
                for (int x = x0; x < x0 + 5; ++x) {
                    const bool edge = y == y0 || y == y0 + 5 || x == x0 || x == x0 + 4;
                    if (edge || (type == 0 && x == x0 + 2 && y < y0 + 3)) tiles.set({x, y, 0}, &r);
                }
            tiles.set({x0 + 2, y0 + 5, 0}, nullptr);  // a way in
            tiles.set({x0 + 2, y0 - 2, 0}, &r);       // a lone piece
        }
        const engine::TileAsset* greyWall = tiles.get({-8, -8, 0});
        for (int y = -14; y <= -13; ++y)  // a thick block of wall
            for (int x = -8; x <= -6; ++x) tiles.set({x, y, 0}, greyWall);
        // The avatar standing on grass with its shadow, wading with rings round it, and
        // leaning as it slides down the cliff.
        struct Pose {
            engine::Vec2 at;
            engine::SpriteId sprite, under;
        } poses[] = {{{2.5f, -9.5f}, art::avatarSprite(), art::avatarShadowSprite()},
                     {{-2.0f, -11.5f}, art::avatarWadingSprite(), art::rippleFrames()[1]},
                     {{8.0f, -13.5f}, art::avatarLeaningSprite(0), engine::noSprite}};
        for (const Pose& p : poses) {
            if (p.under != engine::noSprite) {
                engine::SceneObject& o = s.createObject("AvatarUnder");
                o.setPosition({p.at.x, p.at.y, 0});
                auto& under = o.addComponent<engine::SpriteView>();
                under.sprite = p.under;
                under.order = -1;
                if (p.under == art::avatarShadowSprite()) under.size = {0.9f, 0.5f}, under.offset = {0.12f, -0.36f};
            }
            engine::SceneObject& avatar = s.createObject("Avatar");
            avatar.setPosition({p.at.x, p.at.y, 0});
            auto& sr = avatar.addComponent<engine::SpriteView>();
            sr.sprite = p.sprite;
            sr.color = {0.4f, 0.7f, 1, 1};
        }
    }
};

TEST(Gallery, EveryPictureComesOutOnScreenAsDrawn) {
    testing_support::TestHost host({.registerGame = false});
    Gallery gallery;
    // The builder runs when the scene is loaded and works on the local gallery, whose list of
    // placed cells is read again further down.
    host.registerScene(1, [&](engine::Scene& s) { gallery.build(s); });
    host.load(1);
    host.frame();
    const char* keep = std::getenv("TG_GALLERY_DIR");
    const std::string path = (std::filesystem::path(keep ? keep : host.dataDir()) / "gallery.png").string();
    ASSERT_TRUE(engine::writeOffscreenScreenshot(&host.scene(), host.rt(), path));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // In this format the bytes lie in memory as R, G, B, A on any machine, which the byte-wise
    // reads below rely on.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const engine::Camera& cam = *host.scene().findComponent<engine::Camera>();
    int wrong = 0;
    for (const auto& [cell, sprite] : gallery.placed) {
        const engine::Image& img = engine::SpriteAtlas::shared().image(sprite);
        // The cell's top-left corner in the picture (SDL rows run downwards).
        const engine::Vec2 corner = cam.worldToScreen({static_cast<float>(cell.x), static_cast<float>(cell.y + 1), 0});
        // Screen y counts up from the bottom and picture rows count down, hence the 960 minus.
        // Cell (-8, 14) has its top edge at world y 15, so top is 0 and left is 270 - 256 = 14.
        const int left = static_cast<int>(std::lround(corner.x)), top = 960 - static_cast<int>(std::lround(corner.y));
        int bad = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const std::uint32_t p = img.at(x, y);
                if ((p >> 24) != 255) continue;  // see-through pixels show the floor
                // The pitch is the length of a row in bytes and may include padding, so rows are
                // stepped by it and not by width times four.
                const auto* s = static_cast<const Uint8*>(shot->pixels) + (top + y) * shot->pitch + (left + x) * 4;
                // Alpha is set to 255 because just solid picture pixels get this far; the
                // comparison is then about colour alone.
                const std::uint32_t got = engine::packRgba(s[0], s[1], s[2], 255);
                bad += got != p;
            }
        if (bad > 0) ++wrong;
        // A failure here doesn't stop the loop, so one run reports each cell that came out wrong.
        EXPECT_EQ(bad, 0) << "cell " << cell.x << ", " << cell.y;
    }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(shot);

    if (keep) {
        // Close-ups for looking at the art: two cells' worth of pixels a cell.
        engine::Camera& c = *host.scene().findComponent<engine::Camera>();
        c.orthographicSize = 7.5f;
        const engine::Vec3 spots[] = {{-4, 11, -10}, {4, 11, -10}, {-4, 5, -10}, {4, 5, -10}, {0, -6, -10}};
        int n = 0;
        // Half a height of 40 gives 960 / 80 = 12 pixels a cell, far below the size at which the
        // art was drawn.
        c.orthographicSize = 40;  // and one zoomed far out
        c.object().setPosition({0, 0, -10});
        EXPECT_TRUE(engine::writeOffscreenScreenshot(&host.scene(), host.rt(),
                                                     (std::filesystem::path(keep) / "far.png").string()));
        // Now 960 / 15 = 64 pixels a cell. It has to be set again after the far picture, or the
        // close-ups would come out at that zoom.
        c.orthographicSize = 7.5f;
        // At this zoom the view is about 8.4 cells wide, so centres at x = -4 and 4 together cover
        // the sheet from side to side. The last spot looks at the rooms.
        for (engine::Vec3 p : spots) {
            c.object().setPosition(p);
            const std::string close =
                (std::filesystem::path(keep) / ("closeup" + std::to_string(n++) + ".png")).string();
            EXPECT_TRUE(engine::writeOffscreenScreenshot(&host.scene(), host.rt(), close));
        }
    }
}

}  // namespace
