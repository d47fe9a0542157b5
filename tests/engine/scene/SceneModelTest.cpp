// The scene model: start before the first update, enabled and active flags, deferred scene
// loads, the quit notification, time.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "support/TestHost.h"

using testing_support::TestHost;

namespace {

// Scenes build their components themselves, so the recorders reach the running test's log through
// this pointer. It is set only between SetUp and TearDown.
std::vector<std::string>* journal = nullptr;

struct Recorder : engine::Component {
    std::string name;
    explicit Recorder(std::string n) : name(std::move(n)) {}
    void awake() override { journal->push_back(name + ".awake"); }
    void start() override { journal->push_back(name + ".start"); }
    void update() override { journal->push_back(name + ".update"); }
    void onApplicationQuit() override { journal->push_back(name + ".quit"); }
    void onDestroy() override {
        // TearDown clears the pointer before the fixture's members go, so recorders destroyed
        // along with the host must find null here and write nothing.
        if (journal) journal->push_back(name + ".destroy");
    }
};

// SetUp only registers the builders. Until load(0) has run one, a and b are null, so each test
// loads the scene before using them.
struct SceneFixture : ::testing::Test {
    std::vector<std::string> log;
    TestHost host{{.registerGame = false}};
    Recorder* a = nullptr;
    Recorder* b = nullptr;
    void SetUp() override {
        journal = &log;
        host.registerScene(0, [this](engine::Scene& s) {
            auto& root = s.createObject("root");
            a = &root.addComponent<Recorder>("a");
            b = &s.createObject("child", &root).addComponent<Recorder>("b");
            root.setTag("Player");
        });
        host.registerScene(5, [](engine::Scene& s) { s.createObject("other").addComponent<Recorder>("c"); });
    }
    void TearDown() override { journal = nullptr; }
};

TEST_F(SceneFixture, AwakeAtBuildStartOnceThenUpdatesInTreeOrder) {
    host.load(0);
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "b.awake"}));
    host.frame(2);
    // All starts come before the first update, and the second frame adds updates only.
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "b.awake", "a.start", "b.start", "a.update", "b.update",
                                             "a.update", "b.update"}));
}

TEST_F(SceneFixture, DisabledComponentsAndInactiveObjectsGetNothing) {
    host.load(0);
    b->setEnabled(false);
    a->object().setActive(false);  // hides the child too
    host.frame();
    // The two entries are the awakes from loading: neither start nor update ran in this frame.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(b->object().activeInHierarchy());
    a->object().setActive(true);
    host.frame();
    EXPECT_EQ(log.back(), "a.update") << "b is still disabled";
    b->setEnabled(true);
    host.frame();
    EXPECT_EQ(log.back(), "b.update");
}

TEST_F(SceneFixture, SceneLoadTakesEffectAtTheEndOfTheFrame) {
    host.load(0);
    host.frame();
    host.rt().scenes.load(5);
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 0);
    // Leaves only the frame of the switch in the log.
    log.clear();
    host.frame();
    // The old scene gets its full update before it is destroyed, and the new one only awakes; c
    // would start in the next frame. From here on a and b point to destroyed components and must
    // not be used.
    EXPECT_EQ(log, (std::vector<std::string>{"a.update", "b.update", "a.destroy", "b.destroy", "c.awake"}));
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 5);
}

TEST_F(SceneFixture, UnknownBuildIndexIsRefusedAndTheSceneStays) {
    host.load(0);
    // The request itself is accepted quietly; the test looks for the refusal after the frame in
    // which the load would have happened.
    host.rt().scenes.load(9);
    host.frame();
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 0);
    EXPECT_TRUE(host.log().contains("cannot load scene 9: no scene has that build index"));
}

TEST_F(SceneFixture, QuitNotifiesEveryComponent) {
    host.load(0);
    host.frame();
    host.quit();
    // Counting from the end skips the awake, start and update entries, and shows that nothing is
    // logged after the quit calls.
    EXPECT_EQ(log[log.size() - 2], "a.quit");
    EXPECT_EQ(log.back(), "b.quit");
}

TEST_F(SceneFixture, FindAndTags) {
    host.load(0);
    EXPECT_EQ(host.scene().find("child"), &b->object());
    EXPECT_EQ(host.scene().find("nobody"), nullptr);
    EXPECT_EQ(a->object().tag(), "Player");
    EXPECT_EQ(host.scene().findComponents<Recorder>().size(), 2u);
}

// What a search finds is kept between searches; every change to the tree shows in the next.
TEST_F(SceneFixture, SearchesFollowEveryChangeToTheTree) {
    host.load(0);
    engine::Scene& scene = host.scene();
    // Joins the names in the order found, so one string checks both which components are found and
    // their tree order. Calling it before each change also fills the kept result that the change
    // must then make stale.
    auto names = [&] {
        std::string out;
        for (Recorder* r : scene.findComponents<Recorder>()) out += r->name;
        return out;
    };
    ASSERT_EQ(names(), "ab");
    EXPECT_EQ(scene.findComponent<Recorder>(), a);

    engine::SceneObject& late = scene.createObject("late");
    EXPECT_EQ(names(), "ab") << "an object without the component";
    late.addComponent<Recorder>("c");
    EXPECT_EQ(names(), "abc") << "a component added";
    late.setSiblingIndex(0);
    EXPECT_EQ(names(), "cab") << "moved to the front";
    EXPECT_EQ(scene.findComponent<Recorder>()->name, "c");
    // The roots were late and root, with b under root. Now b's object follows them as a third
    // root, so the order stays c, a, b.
    b->object().setParent(nullptr);
    EXPECT_EQ(names(), "cab") << "a child made a root, last";
    // Index 1 counts among the roots: late, b's object, root.
    b->object().setSiblingIndex(1);
    EXPECT_EQ(names(), "cba");
    scene.destroy(late);
    // No frame runs in this test, so the pending destruction is carried out by hand.
    scene.flushDestroyed();
    EXPECT_EQ(names(), "ba") << "a destroyed object's components";
    EXPECT_EQ(scene.objectsInOrder().size(), 2u);
}

TEST(TimeTest, ScaledAndUnscaledClocks) {
    engine::Time t;
    EXPECT_EQ(t.timeScale(), 1.0f);
    t.advance(0.5);
    t.setTimeScale(0);
    t.advance(0.25);
    EXPECT_FLOAT_EQ(t.delta(), 0);
    EXPECT_FLOAT_EQ(t.unscaledDelta(), 0.25f);
    // Scaled time gains 0.25 * 0 and stays at 0.5, while real time adds up to 0.5 + 0.25 = 0.75.
    EXPECT_DOUBLE_EQ(t.time(), 0.5);
    EXPECT_DOUBLE_EQ(t.realtime(), 0.75);
    // Two advances give 1: the first one counts as frame 0.
    EXPECT_EQ(t.frameCount(), 1);
    t.setTimeScale(-3);  // nonsense freezes rather than running backwards
    EXPECT_EQ(t.timeScale(), 0);
}

}  // namespace
