// Another player's avatar as this device draws it, on the virtual clock: positions come every
// other frame (thirty a second at sixty frames), as the network brings them. Between two of them
// the avatar glides, a little every frame; a jump no walk makes, or a first sighting, is drawn
// at once; when positions stop it stands where the last one put it. And over loopback, a guest
// sees the host walk and stop.
#include <gtest/gtest.h>

#include <cmath>

#include "TogetherWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/together/OtherPlayers.h"
#include "support/TestHost.h"

namespace {

using game::together::OtherPlayers;
using testing_support::TestHost;

constexpr int sceneIndex = 96;
constexpr std::uint8_t ada = 3;

class OtherPlayersGlide : public ::testing::Test {
protected:
    void SetUp() override {
        host.registerScene(sceneIndex, [this](engine::Scene& s) {
            others = &s.createObject("OtherPlayers").addComponent<OtherPlayers>();
        });
        host.load(sceneIndex);
        host.frame();
        others->show(ada, "Ada", {200, 40, 40});
    }

    engine::Vec2 drawn() const {
        const engine::Vec3 p = others->avatarOf(ada)->position();
        return {p.x, p.y};
    }

    // Ada walks from `from` by `step` an update for `updates` updates, one every other frame;
    // `eachFrame` sees where she is drawn after every frame, and the newest position sent.
    template <class EachFrame>
    engine::Vec2 walk(engine::Vec2 from, engine::Vec2 step, int updates, EachFrame eachFrame) {
        engine::Vec2 at = from;
        for (int i = 0; i < updates; ++i) {
            at = {at.x + step.x, at.y + step.y};
            others->place(ada, at);
            for (int f = 0; f < 2; ++f) {
                host.frame();
                eachFrame(at);
            }
        }
        return at;
    }

    TestHost host;
    OtherPlayers* others = nullptr;
};

TEST_F(OtherPlayersGlide, BetweenTwoUpdatesTheAvatarGlidesEveryFrame) {
    others->place(ada, {0, 0});
    host.frame();
    walk({0, 0}, {0.2f, 0.1f}, 10, [](engine::Vec2) {});  // under way

    engine::Vec2 before = drawn();
    int frames = 0;
    walk({2, 1}, {0.2f, 0.1f}, 20, [&](engine::Vec2 newest) {
        const engine::Vec2 now = drawn();
        ++frames;
        EXPECT_GT(now.x, before.x) << "frame " << frames << ": the avatar stood still between two updates";
        // On the line she walks, never ahead of the newest position, at most a few updates behind.
        EXPECT_NEAR(now.y, now.x / 2, 1e-4f) << "frame " << frames;
        EXPECT_LE(now.x, newest.x + 1e-4f) << "frame " << frames;
        EXPECT_GE(now.x, newest.x - 0.2f * 5) << "frame " << frames;
        before = now;
    });
    // Half the frames fall between two updates: a drawn x that is no multiple of the step.
    int between = 0;
    walk({6, 3}, {0.2f, 0.1f}, 10, [&](engine::Vec2) {
        const float steps = drawn().x / 0.2f;
        if (std::abs(steps - std::round(steps)) > 0.1f) ++between;
    });
    EXPECT_GE(between, 8) << "the avatar is drawn only where updates put it";
}

TEST_F(OtherPlayersGlide, AFirstSightingAndAJumpNoWalkMakesAreDrawnAtOnce) {
    struct Case {
        const char* what;
        engine::Vec2 to;
        bool atOnce;
    };
    others->place(ada, {40, -30});
    EXPECT_EQ(drawn().x, 40) << "first seen: drawn where she is, not glided from the origin";
    EXPECT_EQ(drawn().y, -30);
    host.frame(30);
    engine::Vec2 from{40, -30};
    for (const Case c : {Case{"a step of a walk glides", {41, -30}, false},
                         Case{"a jump across the level is drawn at once", {-60, 50}, true},
                         Case{"a long stride zoomed out still glides", {-57, 50}, false}}) {
        SCOPED_TRACE(c.what);
        others->place(ada, c.to);
        if (c.atOnce) {
            EXPECT_EQ(drawn().x, c.to.x);
            EXPECT_EQ(drawn().y, c.to.y);
        } else {
            EXPECT_EQ(drawn().x, from.x) << "not yet: drawn a moment behind";
        }
        host.frame(30);
        EXPECT_NEAR(drawn().x, c.to.x, 1e-4f) << "half a second later it stands there";
        from = c.to;
    }
}

TEST_F(OtherPlayersGlide, WhenUpdatesStopTheAvatarStandsWhereTheLastPutItAndGoesOnSmoothly) {
    others->place(ada, {0, 0});
    host.frame();
    const engine::Vec2 last = walk({0, 0}, {0.2f, 0}, 15, [](engine::Vec2) {});
    // No word for two seconds: no guess ahead of the last position.
    for (int f = 0; f < 120; ++f) {
        host.frame();
        EXPECT_LE(drawn().x, last.x + 1e-4f) << "frame " << f << " of the silence";
    }
    EXPECT_NEAR(drawn().x, last.x, 1e-4f);
    // She walks on: from where she stood, no leap to make up for the silence.
    engine::Vec2 before = drawn();
    walk(last, {0.2f, 0}, 6, [&](engine::Vec2) {
        EXPECT_LE(drawn().x - before.x, 0.2f) << "a leap after the silence";
        EXPECT_GE(drawn().x, before.x);
        before = drawn();
    });
    EXPECT_GT(drawn().x, last.x);
}

TEST_F(OtherPlayersGlide, APlayerWhoLeavesAndComesBackIsFirstSeenAgain) {
    others->place(ada, {5, 5});
    host.frame(30);
    others->remove(ada);
    host.frame();
    others->show(ada, "Ada", {200, 40, 40});
    others->place(ada, {7, 5});
    EXPECT_EQ(drawn().x, 7) << "not glided from where she left";
}

}  // namespace

namespace together_test {
namespace {

// Over loopback: the host walks left; its guest sees the host's avatar follow
// a moment behind, never ahead of it, and stand where the host stops.
TEST_F(TogetherWorld, AGuestSeesTheHostWalkAndStopWhereItStops) {
    TestHost& guest = join("Ada");
    auto* others = guest.scene().findComponent<OtherPlayers>();
    ASSERT_TRUE(others);
    ASSERT_TRUE(until([&] { return others->avatarOf(0) != nullptr; }));
    engine::SceneObject& walker = *host.scene().find("Avatar");
    const float startX = walker.position().x;
    ASSERT_TRUE(until([&] { return std::abs(others->avatarOf(0)->position().x - startX) < 1e-3f; }));

    // Three cells a second to the left, then a stop (moved as a drag on the ground moves it).
    float leastSeen = startX;
    for (int f = 0; f < 60; ++f) {
        const engine::Vec3 at = walker.position();
        walker.setPosition({at.x - 0.05f, at.y, at.z});
        frames(1);
        const float seen = others->avatarOf(0)->position().x;
        EXPECT_GE(seen, walker.position().x - 1e-3f) << "frame " << f << ": drawn ahead of the host";
        leastSeen = std::min(leastSeen, seen);
    }
    const float stopX = walker.position().x;
    ASSERT_LT(stopX, startX - 0.5f) << "the host did not walk";
    EXPECT_LT(leastSeen, startX) << "the guest saw the host move while it walked";
    ASSERT_TRUE(until([&] { return std::abs(others->avatarOf(0)->position().x - stopX) < 1e-3f; }))
        << "the host's avatar is drawn at " << others->avatarOf(0)->position().x << ", the host stands at " << stopX;
    frames(30);
    EXPECT_NEAR(others->avatarOf(0)->position().x, stopX, 1e-3f) << "held where the host stands";
}

}  // namespace
}  // namespace together_test
