// The main menu played without a finger or a mouse: a pad's d-pad, stick and A, or the arrow
// keys and Return, walk through the pages, dialogs and dropdown lists and open levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

using namespace menu_tests;
using engine::Key;
using engine::PadAxis;
using engine::PadButton;
using testing_support::TestHost;

namespace {

constexpr int kPad = 3;

struct MenuNavigation : ::testing::Test {
    TestHost host;

    // The player looks at the menu a moment before the first press.
    void openMenu() {
        host.load(0);
        host.wait(0.2);
    }
    std::string selected() {
        engine::SceneObject* o = host.scene().service<engine::ui::EventSystem>().currentSelected();
        return o ? o->name() : "<nothing>";
    }
    // One press and release, then the pause a player leaves before the next press.
    void pad(PadButton b) {
        host.padButton(kPad, b, true);
        host.frame();
        host.padButton(kPad, b, false);
        host.frame();
        host.wait(0.15);
    }
    void key(Key k) {
        host.keyDown(k);
        host.frame();
        host.keyUp(k);
        host.frame();
        host.wait(0.15);
    }
    // Presses each button in turn and checks what is selected after each.
    void padPath(const std::vector<std::pair<PadButton, std::string>>& steps) {
        for (const auto& [b, expected] : steps) {
            pad(b);
            ASSERT_EQ(selected(), expected);
        }
    }
    void keyPath(const std::vector<std::pair<Key, std::string>>& steps) {
        for (const auto& [k, expected] : steps) {
            key(k);
            ASSERT_EQ(selected(), expected);
        }
    }
};

TEST_F(MenuNavigation, APadAloneCreatesALevelWithTheBackgroundItChoseInTheList) {
    openMenu();
    host.padPlugged(kPad, true);
    host.frame();
    EXPECT_EQ(selected(), "<nothing>") << "nothing shows as selected before the pad is used";

    using B = PadButton;
    padPath({{B::DpadDown, "OpenSaveFileListButton"}, {B::A, "OpenSaveFileListButton"}});
    ASSERT_TRUE(shown(host, "SaveFileListPanel"));
    // The hidden Play button keeps the selection until a direction picks the list's first slot.
    padPath({{B::DpadDown, "SaveFileButton0"}, {B::DpadDown, "SaveFileButton1"}, {B::DpadDown, "SaveFileButton2"}});
    EXPECT_FALSE(menu(host).selectButton->interactable()) << "moving onto a slot does not choose it";
    padPath({{B::A, "SaveFileButton2"}});
    EXPECT_TRUE(menu(host).selectButton->interactable());
    padPath({{B::DpadDown, "SaveFileButton3"},
             {B::DpadDown, "SaveFileButton4"},
             {B::DpadDown, "SaveFileButton5"},
             {B::DpadDown, "SaveFileButton6"},
             {B::DpadDown, "SaveFileListBackButton"},
             {B::DpadRight, "SaveFileListNextButton"},
             {B::A, "SaveFileListNextButton"}});
    ASSERT_TRUE(shown(host, "SaveFileNewPanel"));

    // The name field takes the selection and the edit, but a pad cannot type: it moves on.
    padPath({{B::DpadDown, "newLvlInfoNameInputField"},
             {B::DpadDown, "newLvlInfoDescInputField"},
             {B::DpadDown, "backgroundDropdown"},
             {B::A, "Item 0"}});
    auto* list = host.scene().find("backgroundDropdown")->getComponent<engine::ui::Dropdown>();
    EXPECT_TRUE(list->isExpanded());
    // The open list keeps the selection inside it, at both ends.
    padPath({{B::DpadUp, "Item 0"},
             {B::DpadRight, "Item 0"},
             {B::DpadDown, "Item 1"},
             {B::DpadDown, "Item 2"},
             {B::A, "backgroundDropdown"}});
    EXPECT_FALSE(list->isExpanded());
    EXPECT_EQ(list->value(), 2);
    EXPECT_EQ(host.rt().prefs.get("backgroundDefaultTile"), 2);

    padPath({{B::DpadDown, "newSavePanelOneVsTwoPlayerDropdown"},
             {B::DpadDown, "SaveFileNewBackButton"},
             {B::DpadRight, "SaveFileNewStartButton"}});
    pad(B::A);
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 5);
    // No name (a pad cannot type one); the level scene has laid its background and saved it.
    const std::string level = host.readFile("SaveFileSlot2_json.txt");
    EXPECT_EQ(level.substr(0, 13), "||0Q0Q-10|15|");
    EXPECT_GT(level.size(), 13u);
}

TEST_F(MenuNavigation, ArrowKeysAndReturnOpenAnExistingLevelPastTheDeleteDialog) {
    host.writeFile("LvlNamesCache_json.txt", cacheWith(1, "Farm", "Sheep"));
    host.writeFile("SaveFileSlot1_json.txt", "Farm|Sheep|0Q0Q-10|15|");
    openMenu();
    using K = Key;
    keyPath({{K::Up, "OpenSaveFileListButton"},
             {K::Down, "JoinGameButton"},
             {K::Down, "QuitGame"},
             {K::Up, "JoinGameButton"},
             {K::Up, "OpenSaveFileListButton"},
             {K::Return, "OpenSaveFileListButton"},
             {K::Down, "SaveFileButton0"},
             {K::Down, "SaveFileButton1"},
             {K::Return, "SaveFileButton1"}});
    for (int i = 2; i <= 6; ++i) key(K::Down);
    keyPath({{K::Down, "SaveFileListBackButton"},
             {K::Right, "SaveFileListNextButton"},
             {K::Return, "SaveFileListNextButton"}});
    ASSERT_TRUE(shown(host, "SaveFileInfoPanel"));
    EXPECT_EQ(text(host, "lvlMoreInfoNameTextDisplay"), "Farm");

    keyPath({{K::Down, "oneVsTwoPlayerDropdown"},
             {K::Down, "OpenDeleteLvlPanelButton"},
             {K::Return, "OpenDeleteLvlPanelButton"}});
    ASSERT_TRUE(shown(host, "DeleteLvlPanel"));
    // The dialog's shade covers the page: the first arrow lands in the dialog, and no arrow
    // leaves it for the buttons under the shade.
    keyPath({{K::Left, "CancelDeleteLvlButton"},
             {K::Up, "CancelDeleteLvlButton"},
             {K::Down, "CancelDeleteLvlButton"},
             {K::Right, "DeleteLvl"},
             {K::Left, "CancelDeleteLvlButton"},
             {K::Return, "CancelDeleteLvlButton"}});
    EXPECT_FALSE(shown(host, "DeleteLvlPanel"));
    EXPECT_EQ(host.readFile("SaveFileSlot1_json.txt"), "Farm|Sheep|0Q0Q-10|15|");

    // A list opened by a click is entered by the first arrow and chosen from with Return.
    host.click("oneVsTwoPlayerDropdown");
    keyPath({{K::Down, "Item 0"}, {K::Down, "Item 1"}, {K::Return, "oneVsTwoPlayerDropdown"}});
    EXPECT_EQ(host.rt().prefs.get("1v2PlayerMode"), 2);

    keyPath({{K::Down, "OpenDeleteLvlPanelButton"},
             {K::Down, "SaveFileInfoBackButton"},
             {K::Right, "SaveFileInfoStartButton"}});
    key(K::Return);
    EXPECT_EQ(host.rt().scenes.activeBuildIndex(), 4) << "slot 1's shared-screen scene, as chosen in the list";
}

TEST_F(MenuNavigation, TheStickMovesPastItsDeadZoneAndRepeatsLikeAHeldKey) {
    openMenu();
    host.click("OpenSaveFileListButton");
    host.padPlugged(kPad, true);
    // Leaning on the stick no further than a worn one rests does nothing.
    host.padAxis(kPad, PadAxis::LeftY, -0.3f);
    host.wait(1.0);
    EXPECT_EQ(selected(), "<nothing>");
    // Pushed down and held: the first slot at once, the next after the repeat delay, then one
    // every tenth of a second.
    host.padAxis(kPad, PadAxis::LeftY, -0.9f);
    host.frame();
    EXPECT_EQ(selected(), "SaveFileButton0");
    host.wait(0.4);
    EXPECT_EQ(selected(), "SaveFileButton0");
    host.wait(0.15);
    EXPECT_EQ(selected(), "SaveFileButton1");
    host.wait(0.1);
    EXPECT_EQ(selected(), "SaveFileButton2");
    host.padAxis(kPad, PadAxis::LeftY, 0);
    host.wait(1.0);
    EXPECT_EQ(selected(), "SaveFileButton2");
}

}  // namespace
