// The central rule in the game's own scenes: a chosen slot stays chosen while the player
// touches empty parts of the menu, and the tile map is not UI.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiTestKit.h"

using engine::RawEvent;
using engine::Vec2;
using testing_support::TestHost;

namespace {

void tap(TestHost& host, Vec2 p) {
    host.touch(1, RawEvent::Kind::TouchDown, p);
    host.frame();
    host.touch(1, RawEvent::Kind::TouchUp, p);
    host.frame();
}

TEST(RealScenes, AChosenSaveSlotStaysChosenWhenTheMenuIsTouchedElsewhere) {
    TestHost host;
    host.load(0);
    host.frame();
    host.click("OpenSaveFileListButton");
    host.click("SaveFileButton2");
    engine::SceneObject* slot = host.scene().find("SaveFileButton2");
    auto& es = host.scene().service<engine::ui::EventSystem>();
    ASSERT_EQ(es.currentSelected(), slot);
    // The page behind the buttons, near its bottom corners, and the title.
    tap(host, {8, 8});
    tap(host, {532, 8});
    tap(host, uitest::centreOf(host, "SaveFileListTitle"));
    EXPECT_EQ(es.currentSelected(), slot);
    EXPECT_EQ(slot->getComponent<engine::ui::Button>()->state(), engine::ui::SelectionState::Selected);
}

TEST(RealScenes, TheTileMapIsNotUiAndLeavesTheSelectionAlone) {
    TestHost host;
    host.load(1);
    host.wait(1.1);  // past the black start cover, which is UI while shown
    auto& es = host.scene().service<engine::ui::EventSystem>();
    engine::SceneObject* pause = host.scene().find("PauseMenuToggle");
    ASSERT_NE(pause, nullptr);
    es.setSelected(pause);
    const Vec2 map{270, 400};
    host.touch(1, RawEvent::Kind::TouchDown, map);
    host.frame();
    EXPECT_FALSE(es.IsPointerOverUI(0));
    EXPECT_FALSE(es.IsPointerOverUI(-1));
    host.touch(1, RawEvent::Kind::TouchUp, map);
    host.frame();
    EXPECT_EQ(es.currentSelected(), pause);
    // A finger on a HUD button is over the UI, whichever id the game asks with.
    host.touch(2, RawEvent::Kind::TouchDown, uitest::centreOf(host, "DrawModeToggle"));
    host.frame();
    EXPECT_TRUE(es.IsPointerOverUI(0));
    EXPECT_TRUE(es.IsPointerOverUI(-1));
}

// A text field holds the selection only while it is typed into: a press on another control
// ends the editing and takes its focus ring away; a press on the field itself or on no control
// at all leaves it being typed into.
TEST(RealScenes, ATextFieldLosesItsFocusRingWhenAnotherControlIsPressed) {
    struct Case {
        const char* what;
        const char* pressed;  // an object's centre; nullptr: the pause menu's empty bottom corner
        bool fieldKeepsIt;
    };
    const Case cases[] = {
        {"a slider", "AmbienceVolumeSlider", false},
        {"a button that takes no selection", "SpawnInMapCenter", false},
        {"a colour button", "SingleModeColor3", false},
        {"the other text field", "lvlDescriptionInputField", false},
        {"the field itself", "lvlNameInputField", true},
        {"no control", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestHost host;
        host.writeFile("SaveFileSlot0_json.txt", "Garden||0Q0Q-10|15|");
        host.load(1);
        host.wait(1.2);
        host.click("PauseMenuToggle");
        auto* field = host.scene().find("lvlNameInputField")->getComponent<engine::ui::InputField>();
        host.click("lvlNameInputField");
        ASSERT_TRUE(field->isEditing());
        ASSERT_GT(field->lookImage->halo.a, 0) << "the ring of the field being typed into";
        tap(host, c.pressed ? uitest::centreOf(host, c.pressed) : Vec2{8, 8});
        host.type("X");
        host.frame();
        EXPECT_EQ(field->isSelected(), c.fieldKeepsIt);
        EXPECT_EQ(field->isEditing(), c.fieldKeepsIt);
        EXPECT_EQ(field->lookImage->halo.a > 0, c.fieldKeepsIt);
        EXPECT_EQ(field->text() == "GardenX", c.fieldKeepsIt) << "typing goes where the editing is";
    }
}

// A landscape window shows the phone's pages in a column in the middle, not pulled apart, and
// the page's colour still covers the whole screen.
TEST(RealScenes, InALandscapeWindowPagesKeepThePhoneLayoutCentred) {
    TestHost host{{.width = 960, .height = 540}};
    host.load(1);
    host.wait(1.1);
    host.click("PauseMenuToggle");
    const float scale = 540.0f / 1920.0f;
    const auto resume = host.screenRectOf("ResumeButton"), spawn = host.screenRectOf("SpawnInMapCenter");
    ASSERT_TRUE(resume && spawn);
    EXPECT_NEAR(resume->x + (spawn->x + spawn->w - resume->x) / 2, 480, 2) << "the pair sits in the middle";
    EXPECT_NEAR(spawn->x - (resume->x + resume->w), 40 * scale, 2) << "as far apart as on the phone";
    // The edges of the screen are the pause menu's, not the map's.
    EXPECT_TRUE(host.scene().service<engine::ui::EventSystem>().raycast({5, 270}).has_value());
    EXPECT_TRUE(host.scene().service<engine::ui::EventSystem>().raycast({955, 270}).has_value());
}

}  // namespace
