// Avatar colours: chosen in the pause menu, kept in preferences, applied at the next start.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/SpriteView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/menu/AvatarColorButton.h"
#include "game/menu/PrefsColorScript.h"
#include "game/menu/StoredPrefRanges.h"
#include "support/TestHost.h"

using game::AvatarColorButton;
using game::PrefsColorScript;
using testing_support::TestHost;

namespace {

// The tolerance of 0.0005 lets a figure rounded to three decimals stand for a part divided by 255:
// 32 / 255 is 0.12549 and passes as 0.125. One step of a part is about 0.0039, so a colour off by
// one still fails. Alpha is compared exactly, because a painted colour must be fully opaque.
void expectColor(engine::Color c, float r, float g, float b) {
    EXPECT_NEAR(c.r, r, 0.0005f);
    EXPECT_NEAR(c.g, g, 0.0005f);
    EXPECT_NEAR(c.b, b, 0.0005f);
    EXPECT_EQ(c.a, 1.0f);
}

engine::SpriteView& avatarSprite(TestHost& host) {
    return *host.scene().find("Avatar")->getComponent<engine::SpriteView>();
}
engine::ui::Image& swatch(TestHost& host) {
    return *host.scene().find("SingleModeColorSwatch")->getComponent<engine::ui::Image>();
}

// The single-player level scene of slot 0, its pause menu open.
struct LevelColourFixture : ::testing::Test {
    TestHost host;
    // The save file has to be in place before the load, so that the level of slot 0 is there when
    // the scene starts. The wait comes before the click so that the start panel is out of the way
    // of the toggle.
    void openLevelPaused() {
        host.writeFile("SaveFileSlot0_json.txt", "Garden||0Q0Q-10|15|");
        host.load(1);
        host.wait(1.2);  // the black start panel
        host.click("PauseMenuToggle");
    }
};

TEST_F(LevelColourFixture, WithoutStoredColourNothingIsPainted) {
    host.load(1);
    // Copies, not references: the two frames below could otherwise change both sides of the
    // comparison together.
    const engine::Color before = avatarSprite(host).color;
    const engine::Color swatchBefore = swatch(host).color;
    host.frame(2);
    EXPECT_EQ(avatarSprite(host).color, before);
    EXPECT_EQ(swatch(host).color, swatchBefore);
}

TEST_F(LevelColourFixture, PauseMenuColourIsStoredPaintedAndAppliedAtTheNextStart) {
    openLevelPaused();
    host.click("SingleModeColor0");
    EXPECT_EQ(host.rt().prefs.get("p1PrefsColorR"), 180);
    EXPECT_EQ(host.rt().prefs.get("p1PrefsColorG"), 32);
    EXPECT_EQ(host.rt().prefs.get("p1PrefsColorB"), 42);
    const int line = host.log().indexOf("180.032.042");
    // A negative index means the text was never logged. Without this stop, the next check would
    // look for the colour at line -1 + 1 = 0. The formatted colour must follow the raw text
    // directly: 180 / 255 gives 0.706, 32 / 255 gives 0.125 and 42 / 255 gives 0.165.
    ASSERT_GE(line, 0);
    EXPECT_EQ(host.log().indexOf("color: RGBA(0.706, 0.125, 0.165, 1.000)"), line + 1);
    expectColor(swatch(host).color, 0.706f, 0.125f, 0.165f);
    expectColor(avatarSprite(host).color, 0.706f, 0.125f, 0.165f);

    // A second choice in the same run must take the focus away from the first button, not just add
    // another focused one.
    host.click("SingleModeColor6");
    auto* colours = host.scene().findComponent<PrefsColorScript>();
    EXPECT_FALSE(colours->singleModeButtonArray[0]->isFocus);
    EXPECT_TRUE(colours->singleModeButtonArray[6]->isFocus);
    EXPECT_EQ(colours->singleModeFocus, colours->singleModeButtonArray[6]);

    // A new run of the scene: no button chosen, the remembered colour on avatar and swatch.
    host.load(1);
    host.frame();
    // Looked up again because the pointer from before the load belongs to the previous run of the
    // scene.
    colours = host.scene().findComponent<PrefsColorScript>();
    EXPECT_EQ(colours->singleModeFocus, nullptr);
    // 34, 28, 25 is the colour of button 6, the last one chosen, so the later choice has replaced
    // 180, 32, 42 in the preferences. The focus itself is not carried over.
    expectColor(avatarSprite(host).color, 34 / 255.0f, 28 / 255.0f, 25 / 255.0f);
    expectColor(swatch(host).color, 34 / 255.0f, 28 / 255.0f, 25 / 255.0f);
}

TEST_F(LevelColourFixture, TheColourInUseIsMarkedWhateverHasTheSelection) {
    // The table's seven, then the start colour's as 7.
    auto marked = [&] {
        // Collects every mark that is showing, so comparing the whole list proves both that the
        // right colour is marked and that no other is. The marks count only while they are active
        // in the hierarchy, which is why the pause menu is opened before each reading.
        std::vector<int> out;
        for (int k = 0; k <= 7; ++k)
            if (host.scene().find("SingleModeColorChosen" + (k < 7 ? std::to_string(k) : "Start"))->activeInHierarchy())
                out.push_back(k);
        return out;
    };
    openLevelPaused();
    EXPECT_EQ(marked(), std::vector<int>{7}) << "no colour stored yet: the avatar wears its start colour";
    host.click("SingleModeColor3");
    EXPECT_EQ(marked(), std::vector<int>{3});
    host.click("lvlNameInputField");  // the field takes the UI selection
    EXPECT_EQ(marked(), std::vector<int>{3});
    host.load(1);
    host.wait(1.2);
    host.click("PauseMenuToggle");
    EXPECT_EQ(marked(), std::vector<int>{3}) << "the stored colour, before any choice";
}

TEST_F(LevelColourFixture, EachColourButtonShowsItsOwnColour) {
    host.load(1);
    auto* colours = host.scene().findComponent<PrefsColorScript>();
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        auto rgb = PrefsColorScript::ParseColorText(colours->colorOptions[k]);
        // Parsing gives an empty result for a bad text, so the test must stop here before the
        // parts are read.
        ASSERT_TRUE(rgb);
        auto* image = host.scene().find("SingleModeColor" + std::to_string(k))->getComponent<engine::ui::Image>();
        expectColor(image->color, (*rgb)[0] / 255.0f, (*rgb)[1] / 255.0f, (*rgb)[2] / 255.0f);
    }
}

// Each group's row offers the colour its avatar starts with, after the table: choosing it
// after another colour stores that start colour as three numbers (the stored form of any
// colour) and gives the avatar back the look it began the scene with, in this run and the next.
TEST(AvatarStartColour, EachGroupCanGoBackToTheColourItsAvatarStartedWith) {
    struct Case {
        int scene;
        const char* row;     // the row's name
        const char* avatar;  // the avatar it paints
        const char* prefix;  // whose keys it writes
        std::array<int, 3> stored;
    };
    // The first two cases write the same p1 keys from different scenes; the third has a start
    // colour other than white, so a fixed white would not pass for it.
    const Case cases[] = {
        {1, "SingleMode", "Avatar", "p1", {255, 255, 255}},
        {2, "P1Mode", "Avatar", "p1", {255, 255, 255}},
        {2, "P2Mode", "Avatar2", "p2", {184, 214, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // A host for each case, so that a colour chosen in one case is not carried into the next,
        // which may use the same keys.
        TestHost host;
        host.load(c.scene);
        host.wait(1.2);
        // Copied before any click, as the reference for both the repaint in this run and the one
        // after the reload.
        const engine::Color startLook = host.scene().find(c.avatar)->getComponent<engine::SpriteView>()->color;
        host.click("PauseMenuToggle");
        const std::string row = c.row;
        // Another colour goes first, so that the start button has something to undo; on an
        // untouched avatar the look would match even if the button did nothing.
        host.click(row + "Color2");
        host.click(row + "ColorStart");
        const std::string p = c.prefix;
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        EXPECT_EQ((std::array<int, 3>{host.rt().prefs.get(p + "PrefsColorR"), host.rt().prefs.get(p + "PrefsColorG"),
                                      host.rt().prefs.get(p + "PrefsColorB")}),
                  c.stored);
        const engine::Color now = host.scene().find(c.avatar)->getComponent<engine::SpriteView>()->color;
        expectColor(now, startLook.r, startLook.g, startLook.b);
        EXPECT_TRUE(host.scene().find(row + "ColorChosenStart")->activeInHierarchy());
        EXPECT_FALSE(host.scene().find(row + "ColorChosen2")->activeInHierarchy());

        host.load(c.scene);
        host.frame();
        expectColor(host.scene().find(c.avatar)->getComponent<engine::SpriteView>()->color, startLook.r, startLook.g,
                    startLook.b);
    }
}

// A scene of the test's own with all three groups and no avatars, as a shared-screen pause
// menu would have them.
struct ColourGroupsFixture : ::testing::Test {
    TestHost host{{.registerGame = false}};
    // These pointers are filled in by build() and point to objects of the scene, so tests may use
    // them only after calling it. p2 and p2Avatar stay null when their switch below is off.
    PrefsColorScript* colours = nullptr;
    engine::ui::Image *p1 = nullptr, *p2 = nullptr;
    engine::SpriteView* p2Avatar = nullptr;
    // Both switches are read while build() makes the scene, so a test must change them before that
    // call. The same goes for stored preferences that the start is meant to pick up.
    bool withP2Swatch = true;
    bool withP2Avatar = true;

    void build() {
        host.registerScene(2, [this](engine::Scene& s) {
            engine::SceneObject& o = s.createObject("Colours");
            colours = &o.addComponent<PrefsColorScript>();
            engine::SceneObject& s1 = s.createObject("P1Swatch");
            p1 = &s1.addComponent<engine::ui::Image>();
            colours->p1PauseMenuColorObject = &s1;
            if (withP2Swatch) {
                engine::SceneObject& s2 = s.createObject("P2Swatch");
                p2 = &s2.addComponent<engine::ui::Image>();
                colours->p2PauseMenuColorObject = &s2;
            }
            if (withP2Avatar) {
                p2Avatar = &s.createObject("P2Avatar").addComponent<engine::SpriteView>();
                colours->p2AvatarSprite = p2Avatar;
            }
            // Buttons are added in the order of the colour table, because a button's place in its
            // array picks its text: p2ButtonArray[5] stands for colorOptions[5].
            for (int k = 0; k < 7; ++k) {
                colours->p1ButtonArray.push_back(
                    &s.createObject("P1Color" + std::to_string(k)).addComponent<AvatarColorButton>());
                colours->p2ButtonArray.push_back(
                    &s.createObject("P2Color" + std::to_string(k)).addComponent<AvatarColorButton>());
            }
        });
        host.load(2);
        host.frame();
    }
};

TEST_F(ColourGroupsFixture, PlayerTwoColourFiveIsStoredAndPainted) {
    build();
    colours->P2SetSaveFileFocus(colours->p2ButtonArray[5]);
    EXPECT_EQ(host.rt().prefs.get("p2PrefsColorR"), 253);
    EXPECT_EQ(host.rt().prefs.get("p2PrefsColorG"), 213);
    EXPECT_EQ(host.rt().prefs.get("p2PrefsColorB"), 65);
    // Player 2's choice must leave player 1's keys unwritten.
    EXPECT_FALSE(host.rt().prefs.has("p1PrefsColorR"));
    expectColor(p2->color, 0.992f, 0.835f, 0.255f);
    expectColor(p2Avatar->color, 0.992f, 0.835f, 0.255f);
    EXPECT_TRUE(colours->p2ButtonArray[5]->isFocus);
}

TEST_F(ColourGroupsFixture, WithoutAvatarsAChoiceIsStillStoredAndShownOnTheSwatch) {
    withP2Avatar = false;
    build();
    colours->P1SetSaveFileFocus(colours->p1ButtonArray[3]);
    EXPECT_EQ(host.rt().prefs.get("p1PrefsColorB"), 128);
    expectColor(p1->color, 121 / 255.0f, 58 / 255.0f, 128 / 255.0f);
}

TEST_F(ColourGroupsFixture, RedAloneDecidesWhetherAStoredColourIsApplied) {
    host.rt().prefs.set("p1PrefsColorR", 255);  // green and blue never stored
    host.rt().prefs.set("p2PrefsColorG", 200);  // no red: nothing for player 2
    build();
    // Red is there, so the colour is applied and the missing green and blue count as 0. Player 2
    // has green but no red, so the swatch keeps its white.
    expectColor(p1->color, 1, 0, 0);
    EXPECT_EQ(p2->color, (engine::Color{1, 1, 1, 1}));
}

// A preferences file edited by hand: the game's ranges warn, and the colour still takes each
// part's lowest eight bits.
TEST_F(ColourGroupsFixture, AStoredPartOutsideItsRangeKeepsItsLowestEightBits) {
    // The ranges are declared before the values are set, so that the values can be checked against
    // them.
    game::expectStoredPrefRanges(host.rt().prefs);
    host.rt().prefs.set("p1PrefsColorR", 300);
    host.rt().prefs.set("p1PrefsColorG", 0);
    host.rt().prefs.set("p1PrefsColorB", -1);
    build();
    // 300 is 256 + 44, so 44 is left; -1 has all its bits set, so its lowest eight give 255, which
    // is 1. The two warnings are for 300 and -1, while 0 lies inside its range.
    expectColor(p1->color, 44 / 255.0f, 0, 1);
    EXPECT_EQ(host.log().texts(engine::LogLevel::Warning).size(), 2u);
}

TEST_F(ColourGroupsFixture, MissingPlayerTwoSwatchStopsTheStartBeforeAnyPainting) {
    withP2Swatch = false;
    host.rt().prefs.set("p1PrefsColorR", 10);
    build();
    // A stored red of 10 would have turned player 1's swatch nearly black. It stays white, so the
    // missing player 2 swatch is noticed before player 1 is painted, and it is logged as one
    // error.
    EXPECT_EQ(p1->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(host.log().texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(ColourGroupsFixture, BadChoicesAndBadColourTextsStoreNothing) {
    build();
    struct Case {
        const char* what;
        std::string colourText;
        bool foreignButton;
    };
    // Each case has one thing wrong: the foreign button comes with a good text, and the bad texts
    // come with player 1's own button.
    const Case cases[] = {
        {"a button of another group", "180.032.042", true},
        {"two numbers", "180.032", false},
        {"not a number", "180.abc.042", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so that the single error counted below belongs to this case. The scene and
        // preferences are shared by the cases, which works because none of them may store or paint
        // anything.
        host.log().clear();
        colours->colorOptions[0] = c.colourText;
        colours->P1SetSaveFileFocus(c.foreignButton ? colours->p2ButtonArray[0] : colours->p1ButtonArray[0]);
        EXPECT_FALSE(host.rt().prefs.has("p1PrefsColorR"));
        EXPECT_EQ(p1->color, (engine::Color{1, 1, 1, 1}));
        EXPECT_EQ(host.log().texts(engine::LogLevel::Error).size(), 1u);
    }
}

TEST(ColourText, ParsesDecimalPartsAndKeepsTheLowestEightBits) {
    // Leading zeros do not make a part octal: 080 is 80. A fourth part is ignored, while an empty
    // part or a minus sign rejects the whole text.
    EXPECT_EQ(PrefsColorScript::ParseColorText("007.080.255"), (std::array<int, 3>{7, 80, 255}));
    EXPECT_EQ(PrefsColorScript::ParseColorText("1.2.3.4"), (std::array<int, 3>{1, 2, 3}));
    EXPECT_FALSE(PrefsColorScript::ParseColorText("1..3"));
    EXPECT_FALSE(PrefsColorScript::ParseColorText("-1.2.3"));
    // 256 keeps 0 in its lowest eight bits and 511 keeps 255, so the parts wrap round and are not
    // clamped.
    expectColor(PrefsColorScript::ColorFromStored(256, 511, 128), 0, 1, 128 / 255.0f);
    EXPECT_EQ(PrefsColorScript::FormatColor({1, 0.5f, 0, 1}), "RGBA(1.000, 0.500, 0.000, 1.000)");
}

}  // namespace
