// The main menu played without a finger or a mouse: a pad's d-pad, stick and A, or the arrow
// keys and Return, walk through the pages, dialogs and dropdown lists and open levels.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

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

// What the slot list shows by slot: which slot wears the chosen tint, and which control has
// the ring of the selection.
struct SlotLooks {
    std::vector<int> tinted;
    std::string ringed;
    bool operator==(const SlotLooks&) const = default;
};
SlotLooks slotLooks(TestHost& host) {
    SlotLooks looks{{}, "<nothing>"};
    for (int i = 0; i < 7; ++i) {
        auto* b = host.scene().find("SaveFileButton" + std::to_string(i))->getComponent<engine::ui::Button>();
        if (b->lookImage->stateTint == b->colors.chosen) looks.tinted.push_back(i);
    }
    for (const char* name :
         {"SaveFileButton0", "SaveFileButton1", "SaveFileButton2", "SaveFileButton3", "SaveFileButton4",
          "SaveFileButton5", "SaveFileButton6", "SaveFileListBackButton", "SaveFileListNextButton"})
        if (host.scene().find(name)->getComponent<engine::ui::Button>()->lookImage->halo.a > 0) looks.ringed = name;
    return looks;
}
void PrintTo(const SlotLooks& l, std::ostream* os) {
    *os << "tinted {";
    for (int i : l.tinted) *os << " " << i;
    *os << " }, ring on " << l.ringed;
}

// Moving on from the chosen slot by keys or a pad takes the selection's ring along but leaves
// the chosen slot tinted, up to Select and back; the ring alone marks a slot only passed over.
TEST_F(MenuNavigation, TheChosenSlotStaysMarkedWhileTheSelectionMovesToSelect) {
    host.writeFile("LvlNamesCache_json.txt", cacheWith(1, "Farm", "Sheep"));
    host.writeFile("SaveFileSlot1_json.txt", "Farm|Sheep|0Q0Q-10|15|");
    openMenu();
    host.click("OpenSaveFileListButton");
    host.padPlugged(kPad, true);
    host.frame();
    struct Step {
        std::function<void()> press;
        SlotLooks looks;
    };
    auto down = [&] { key(Key::Down); };
    auto padDown = [&] { pad(PadButton::DpadDown); };
    const Step steps[] = {
        {down, {{}, "SaveFileButton0"}},
        {down, {{}, "SaveFileButton1"}},
        {[&] { key(Key::Return); }, {{1}, "SaveFileButton1"}},
        {padDown, {{1}, "SaveFileButton2"}},
        {padDown, {{1}, "SaveFileButton3"}},
        {down, {{1}, "SaveFileButton4"}},
        {down, {{1}, "SaveFileButton5"}},
        {padDown, {{1}, "SaveFileButton6"}},
        {down, {{1}, "SaveFileListBackButton"}},
        {[&] { pad(PadButton::DpadRight); }, {{1}, "SaveFileListNextButton"}},
    };
    for (std::size_t k = 0; k < std::size(steps); ++k) {
        SCOPED_TRACE(k);
        steps[k].press();
        EXPECT_EQ(slotLooks(host), steps[k].looks);
    }
    // Select opens the chosen slot's level, and back in the list the slot is still marked.
    pad(PadButton::A);
    ASSERT_TRUE(shown(host, "SaveFileInfoPanel"));
    EXPECT_EQ(text(host, "lvlMoreInfoNameTextDisplay"), "Farm");
    host.click("SaveFileInfoBackButton");
    EXPECT_EQ(slotLooks(host).tinted, std::vector<int>{1});
    // A tap on another slot moves the mark.
    host.click("SaveFileButton4");
    EXPECT_EQ(slotLooks(host), (SlotLooks{{4}, "SaveFileButton4"}));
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
