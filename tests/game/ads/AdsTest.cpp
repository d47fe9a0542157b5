// Interstitial advertisements: the manager's talk with the SDK, the start trigger and its
// preference, and the local interstitial that desktops and headless runs show.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManagerScript.h"
#include "game/ads/AdvertisingSdk.h"
#include "game/ads/LocalAdvertising.h"
#include "game/ads/LocalInterstitialView.h"
#include "game/ads/PlayAdAtStartScript.h"
#include "game/ads/RecordingAdvertising.h"
#include "scenes/common/UiFactory.h"
#include "support/TestHost.h"

using game::AdManagerScript;
using game::RecordingAdvertising;
using Kind = game::RecordingAdvertising::Request::Kind;
using testing_support::TestHost;

namespace {

constexpr int kLevel = 3;  // a scene with the manager and the start trigger
constexpr int kPlain = 4;  // a scene with only a manager
constexpr int kBare = 5;   // a scene without any advertising

void buildLevel(engine::Scene& s) {
    engine::SceneObject& o = s.createObject("Ads");
    o.addComponent<AdManagerScript>();
    o.addComponent<game::PlayAdAtStartScript>();
}

struct AdsFixture : ::testing::Test {
    RecordingAdvertising sdk;
    // The order of these members matters. They are destroyed from the last to the first, so the
    // host goes while the SDK is still installed, and the SDK object outlives the scope that
    // refers to it.
    game::ScopedAdvertisingSdk use{sdk};
    TestHost host{{.registerGame = false}};

    void SetUp() override {
        // Has to be in place before a scene is loaded, because the manager sends its initialise
        // request during the load.
        host.rt().settings["adsGameId"] = "1234567";
        host.registerScene(kLevel, buildLevel);
        host.registerScene(kPlain, [](engine::Scene& s) { s.createObject("Ads").addComponent<AdManagerScript>(); });
        host.registerScene(kBare, [](engine::Scene& s) { s.createObject("Nothing"); });
    }
};

// No frame is run after the load, so both requests must go out while the scene is being loaded,
// initialisation first.
TEST_F(AdsFixture, CreationInitialisesWithoutTestModeThenLoadsTheInterstitial) {
    host.load(kPlain);
    ASSERT_EQ(sdk.requests().size(), 2u);
    EXPECT_EQ(sdk.requests()[0].kind, Kind::Initialise);
    EXPECT_EQ(sdk.requests()[0].argument, "1234567");
    EXPECT_FALSE(sdk.requests()[0].testMode);
    EXPECT_EQ(sdk.requests()[1].kind, Kind::Load);
    EXPECT_EQ(sdk.requests()[1].argument, "Interstitial_Android");
    auto* manager = host.scene().findComponent<AdManagerScript>();
    EXPECT_EQ(AdManagerScript::instance, manager);
    // The manager passes itself as the listener, so the SDK's answers come back to it.
    EXPECT_EQ(sdk.requests()[0].listener, manager);
    EXPECT_TRUE(host.log().contains("Zephra Ads initialization complete."));
}

TEST_F(AdsFixture, MenuArmedStartTriggerShowsExactlyOnceAndConsumesThePreference) {
    host.rt().prefs.set("watchAdOrNot", 1);
    // Loading creates the manager and the trigger; the frames after it give the trigger time to
    // act and would reveal a repeated show.
    host.load(kLevel);
    host.frame(3);
    EXPECT_EQ(sdk.showCount(), 1);
    EXPECT_EQ(sdk.requests().back().argument, "Interstitial_Android");
    EXPECT_EQ(host.rt().prefs.get("watchAdOrNot"), 0);

    // The same level started again without a menu visit (a scene switch) shows nothing.
    sdk.clear();
    // The preference is now 0 and is not set again, so the new trigger finds nothing to do. The
    // recorder was emptied first, so the count below covers this load alone.
    host.load(kLevel);
    host.frame(3);
    EXPECT_EQ(sdk.showCount(), 0);
}

TEST_F(AdsFixture, StartTriggerStaysQuietUnlessThePreferenceIsExactlyOne) {
    struct Case {
        const char* what;
        // An empty value means the key is removed, not set to 0. Preferences last from one case to
        // the next, so each case has to set its own starting state.
        std::optional<int> stored;
    };
    for (const Case& c : {Case{"never stored", std::nullopt}, Case{"zero", 0}, Case{"two", 2}, Case{"minus one", -1}}) {
        SCOPED_TRACE(c.what);
        if (c.stored)
            host.rt().prefs.set("watchAdOrNot", *c.stored);
        else
            host.rt().prefs.remove("watchAdOrNot");
        sdk.clear();
        host.load(kLevel);
        host.frame(2);
        EXPECT_EQ(sdk.showCount(), 0);
        // A value other than 1 must be left as it was: 2 stays 2 and -1 stays -1. A missing key
        // reads as 0.
        EXPECT_EQ(host.rt().prefs.get("watchAdOrNot"), c.stored.value_or(0));
    }
}

TEST_F(AdsFixture, FailuresAreLoggedInTheGamesWords) {
    // Set before the scene is loaded, since the manager asks for the interstitial during the load.
    sdk.failNextLoad = engine::AdLoadError::NoFill;
    host.load(kPlain);
    EXPECT_EQ(host.log().count("Error loading Ad Unit: Interstitial_Android - NO_FILL - recorded failure"), 1);

    sdk.failNextShow = engine::AdShowError::NotLoaded;
    // Called directly, without the start trigger, so only the manager's handling of the failure is
    // tested.
    AdManagerScript::instance->PlayAd();
    EXPECT_TRUE(host.log().contains("Error showing Ad Unit Interstitial_Android: NOT_LOADED - recorded failure"));
}

TEST_F(AdsFixture, MissingOrMalformedGameIdFailsInitialisationAndTheGameGoesOn) {
    struct Case {
        const char* id;
        const char* line;
    };
    const Case cases[] = {
        {"", "Zephra Ads Initialization Failed: BAD_GAME_ID - game id must be seven digits, got ''"},
        {"123456", "Zephra Ads Initialization Failed: BAD_GAME_ID - game id must be seven digits, got '123456'"},
        {"12345678", "Zephra Ads Initialization Failed: BAD_GAME_ID - game id must be seven digits, got '12345678'"},
        {"12a4567", "Zephra Ads Initialization Failed: BAD_GAME_ID - game id must be seven digits, got '12a4567'"},
    };
    // The cases share one host. The log is cleared so that a line from an earlier case cannot
    // satisfy a check, and the preference is armed again because each round uses it up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        host.log().clear();
        host.rt().settings["adsGameId"] = c.id;
        host.rt().prefs.set("watchAdOrNot", 1);
        host.load(kLevel);
        host.frame(2);
        EXPECT_TRUE(host.log().contains(c.line));
        EXPECT_FALSE(host.log().contains("Zephra Ads initialization complete."));
        // The request still goes out and fails quietly; the scene keeps running.
        EXPECT_TRUE(
            host.log().contains("Error showing Ad Unit Interstitial_Android: NOT_INITIALISED - recorded failure"));
        // The preference is used up even though the show failed, so a failed advertisement is not
        // tried again at the next level start.
        EXPECT_EQ(host.rt().prefs.get("watchAdOrNot"), 0);
    }
}

// The id is assigned after addComponent has returned, so the manager must not read it during
// addComponent. The fixture's setting "1234567" is present too and has to lose.
TEST_F(AdsFixture, SceneGivenGameIdWinsOverTheSetting) {
    host.registerScene(
        6, [](engine::Scene& s) { s.createObject("Ads").addComponent<AdManagerScript>().gameId = "7654321"; });
    host.load(6);
    EXPECT_EQ(sdk.requests().front().argument, "7654321");
}

// The instance pointer is static and would dangle after a scene change if it were not reset. The
// static call has to cope with null: it logs a line and sends no request.
TEST_F(AdsFixture, InstanceNeverOutlivesItsSceneAndARequestWithoutOneIsOnlyLogged) {
    host.load(kPlain);
    ASSERT_NE(AdManagerScript::instance, nullptr);
    host.load(kBare);
    EXPECT_EQ(AdManagerScript::instance, nullptr);
    sdk.clear();
    AdManagerScript::PlayAdOnInstance();
    EXPECT_EQ(sdk.showCount(), 0);
    EXPECT_TRUE(host.log().contains("no advertising manager in this scene; the advertisement is skipped"));
}

// Uses the game's own scenes, not the fixture's, and clicks through the menu to start a new level.
// The preference is not set by the test, so the menu path itself has to arm it.
TEST(AdsInTheGame, MenuThenANewLevelShowsOneStartAdvertisementAndASceneSwitchShowsNone) {
    RecordingAdvertising sdk;
    game::ScopedAdvertisingSdk use{sdk};
    TestHost host;
    host.rt().settings["adsGameId"] = "7654321";
    host.load(0);
    host.frame();
    EXPECT_EQ(sdk.showCount(), 0);
    EXPECT_EQ(AdManagerScript::instance, host.scene().findComponent<AdManagerScript>());
    host.click("OpenSaveFileListButton");
    host.click("SaveFileButton0");
    host.click("SaveFileListNextButton");
    host.click("SaveFileNewStartButton");
    host.frame(2);
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 1);
    EXPECT_EQ(sdk.showCount(), 1);
    EXPECT_EQ(host.rt().prefs.get("watchAdOrNot"), 0);
    // The scene has changed, so the pointer must now name the level's manager and not the one from
    // the menu.
    EXPECT_EQ(AdManagerScript::instance, host.scene().findComponent<AdManagerScript>());

    // The level opened again without the menu in between.
    host.rt().scenes.load(1);
    host.frame(3);
    // The recorder was not cleared, so 1 is still the show from the first start and the reload
    // added none.
    EXPECT_EQ(sdk.showCount(), 1);
}

// The local SDK, as desktops and headless runs use it.
struct SeenListener : engine::AdListener {
    int started = 0, completed = 0, failed = 0;
    // Means something only once failed is above 0; before that it is just the zero value of the
    // enum.
    engine::AdShowError lastError{};
    void onAdShowStarted(const std::string&) override { ++started; }
    void onAdShowCompleted(const std::string&, engine::AdCompletion) override { ++completed; }
    void onAdShowFailed(const std::string&, engine::AdShowError e, const std::string&) override {
        ++failed;
        lastError = e;
    }
};

struct LocalAdsFixture : ::testing::Test {
    game::LocalAdvertising sdk;
    // Declared before the host and so destroyed after it: when the host's scene ends, the listener
    // and the SDK still exist.
    SeenListener seen;
    TestHost host{{.registerGame = false}};
    void SetUp() override {
        host.registerScene(kPlain, [](engine::Scene& s) { scenes::ui::makeCanvasRoot(s); });
        host.registerScene(kBare, [](engine::Scene& s) { s.createObject("Nothing"); });
        // The steps build on each other: a scene with a canvas to show on, then the application,
        // then initialisation, then the unit. Without the last two, show() fails with
        // NotInitialised or NotLoaded.
        host.load(kPlain);
        sdk.attachApplication(host.rt());
        sdk.initialise("1234567", false, &seen);
        sdk.load("Interstitial_Android", &seen);
    }
    // Searched for afresh on each call, because the view comes and goes with the advertisement. It
    // gives null when none is in the scene.
    game::LocalInterstitialView* view() { return host.scene().findComponent<game::LocalInterstitialView>(); }
};

TEST_F(LocalAdsFixture, InterstitialCountsDownInRealTimeBeforeItCanBeClosed) {
    // Advertisements come while the game is frozen (after an autosave).
    host.rt().time.setTimeScale(0);
    sdk.show("Interstitial_Android", &seen);
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(seen.started, 1);
    host.frame();
    auto* countdown = host.scene().find("AdCountdown")->getComponent<engine::ui::Text>();
    EXPECT_EQ(countdown->text, "Closes in 5");
    // Time scale is 0, so the countdown must not use scaled time. After 4.5 of the 5 seconds about
    // half a second is left, which is shown rounded up as 1.
    host.wait(4.5);
    EXPECT_EQ(countdown->text, "Closes in 1");
    host.click("AdCloseButton");
    EXPECT_EQ(seen.completed, 0) << "closed before the countdown ran out";
    EXPECT_TRUE(sdk.isShowing());
    // Brings the total to a little over 5 seconds, past the end of the countdown, so the next
    // click on the same button is accepted.
    host.wait(0.6);
    ASSERT_TRUE(view()->canClose());
    host.click("AdCloseButton");
    EXPECT_EQ(seen.completed, 1);
    EXPECT_FALSE(sdk.isShowing());
    // The SDK is free again right after the click, but the view is only expected to be gone once a
    // frame has passed.
    host.frame();
    EXPECT_EQ(view(), nullptr);
}

TEST_F(LocalAdsFixture, SecondShowWhileOneIsOnScreenFailsAndTheUnitStaysLoadedAfterwards) {
    sdk.show("Interstitial_Android", &seen);
    // The second request fails by itself and leaves the first one running, which can still be
    // closed in the normal way below.
    sdk.show("Interstitial_Android", &seen);
    EXPECT_EQ(seen.failed, 1);
    EXPECT_EQ(seen.lastError, engine::AdShowError::AlreadyShowing);
    host.wait(5.1);
    host.click("AdCloseButton");
    // There is no load() in between, so showing a unit must not use it up.
    sdk.show("Interstitial_Android", &seen);
    EXPECT_EQ(seen.started, 2);
}

TEST_F(LocalAdsFixture, SceneEndingUnderAnAdvertisementFreesTheScreenAndCallsNoDeadListener) {
    sdk.show("Interstitial_Android", &seen);
    ASSERT_TRUE(sdk.isShowing());
    // Loading the scene again takes the view away without a click on its close button. The SDK
    // must notice this, or it would refuse later shows as AlreadyShowing; the listener must not be
    // told of a completion.
    host.load(kPlain);
    EXPECT_FALSE(sdk.isShowing());
    EXPECT_EQ(seen.completed, 0);
    sdk.show("Interstitial_Android", &seen);
    EXPECT_EQ(seen.started, 2);
}

TEST_F(LocalAdsFixture, SceneWithoutUiCannotShowOne) {
    // The SDK is initialised and the unit loaded by SetUp, so the missing canvas is the one reason
    // left for the failure.
    host.load(kBare);
    sdk.show("Interstitial_Android", &seen);
    EXPECT_EQ(seen.lastError, engine::AdShowError::NoScreen);
    EXPECT_FALSE(sdk.isShowing());
}

TEST_F(LocalAdsFixture, ShowsNothingBeforeInitialisationOrLoading) {
    // A new SDK object is needed because SetUp has already initialised and loaded the fixture's
    // own.
    game::LocalAdvertising fresh;
    fresh.attachApplication(host.rt());
    fresh.show("Interstitial_Android", &seen);
    EXPECT_EQ(seen.lastError, engine::AdShowError::NotInitialised);
    fresh.initialise("1234567", false, &seen);
    fresh.show("Interstitial_Android", &seen);
    EXPECT_EQ(seen.lastError, engine::AdShowError::NotLoaded);
    // The listener is shared by both attempts, so this one check covers them both.
    EXPECT_EQ(seen.started, 0);
}

}  // namespace
