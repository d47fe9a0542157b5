// The avatar in its world, as a player sees it in the real level: a shadow to its lower right,
// a gentle bob while it walks, only its upper half above the water with rings round it while
// it wades (and a smaller shadow), and a lean while it slides down a cliff.
#include <gtest/gtest.h>

#include <algorithm>

#include "SoloLevel.h"
#include "art/TileArt.h"
#include "engine/render/SpriteView.h"
#include "game/play/movement/AvatarLook.h"
#include "game/world/TileAssets.h"

namespace {

using Pose = game::AvatarLook::Pose;

class AvatarInWorld : public solo_test::SoloLevel {
protected:
    void SetUp() override {
        SoloLevel::SetUp();
        look = avatar->getComponent<game::AvatarLook>();
        view = avatar->getComponent<engine::SpriteView>();
        shadow = host.scene().find("AvatarShadow")->getComponent<engine::SpriteView>();
        ripple = host.scene().find("AvatarRipple");
    }
    // Press on the avatar and hold the finger `by` world units away: it walks the other way.
    void holdDrag(engine::Vec2 by) {
        const float ppu = mainCam->pixelsPerUnit();
        const engine::Vec2 start = host.worldToScreen("MainCamera", {at().x, at().y, 0});
        host.mouseDown(start);
        host.frame();
        host.mouseMove({start.x + by.x * ppu, start.y + by.y * ppu});
        host.frame();
    }
    engine::Vec2 centre(const engine::SpriteView& v) const {
        const engine::Rect r = v.worldRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }

    game::AvatarLook* look = nullptr;
    engine::SpriteView *view = nullptr, *shadow = nullptr;
    engine::SceneObject* ripple = nullptr;
};

TEST_F(AvatarInWorld, StandingOnGrassItCastsAShadowToItsLowerRight) {
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->pose(), Pose::standing);
    EXPECT_EQ(view->sprite, art::avatarSprite());
    EXPECT_GT(centre(*shadow).x, centre(*view).x);
    EXPECT_LT(centre(*shadow).y, centre(*view).y);
    EXPECT_LT(shadow->order, view->order) << "the shadow lies under the avatar";
    EXPECT_FALSE(ripple->activeSelf());
}

TEST_F(AvatarInWorld, WalkingItBobsGentlyAndTheShadowKeepsUp) {
    holdDrag({-4, 0});
    float low = 1, high = -1;
    for (int i = 0; i < 60; ++i) {
        host.frame();
        ASSERT_EQ(look->pose(), Pose::walking) << "frame " << i;
        low = std::min(low, view->offset.y), high = std::max(high, view->offset.y);
        EXPECT_NEAR(shadow->object().position().x, avatar->position().x, 1e-5);
    }
    EXPECT_GE(low, 0.0f);
    EXPECT_LE(high, game::AvatarLook::bobHeight + 1e-6f);
    EXPECT_GT(high - low, game::AvatarLook::bobHeight / 2) << "it bobs";
}

TEST_F(AvatarInWorld, InWaterOnlyItsUpperHalfShowsWithRingsRoundIt) {
    const engine::Vec2 dryShadow = shadow->size;
    fill("ground", -10, -10, 10, 10, nullptr);
    fill("liquid", -10, -10, 10, 10, &game::tileAssets().WaterBase);
    host.frame(2);
    EXPECT_EQ(look->pose(), Pose::wading);
    EXPECT_EQ(view->sprite, art::avatarWadingSprite());
    EXPECT_TRUE(ripple->activeSelf());
    EXPECT_LT(shadow->size.x, dryShadow.x) << "its shadow shrinks in water";
    // Back on the bank it is whole again.
    fill("liquid", -10, -10, 10, 10, nullptr);
    fill("ground", -10, -10, 10, 10, &game::tileAssets().Grass);
    host.frame(2);
    EXPECT_EQ(view->sprite, art::avatarSprite());
    EXPECT_FALSE(ripple->activeSelf());
    EXPECT_EQ(shadow->size, dryShadow);
}

TEST_F(AvatarInWorld, SlidingDownACliffItLeansBack) {
    fill("cliffFace", -4, 2, 4, 12, &game::tileAssets().CliffFace);
    avatar->setPosition({0.5f, 11, -10});
    bool leaned = false;
    for (int i = 0; i < 60 && !leaned; ++i) {
        host.frame();
        leaned = look->pose() == Pose::sliding && view->sprite == art::avatarLeaningSprite(0);
    }
    EXPECT_TRUE(leaned);
    host.wait(2);  // down on the grass below, at rest
    EXPECT_EQ(look->pose(), Pose::standing);
    EXPECT_EQ(view->sprite, art::avatarSprite());
}

}  // namespace
