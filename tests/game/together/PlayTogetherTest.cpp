// Two guests and a host play one level over loopback, each in its own real level scene: what
// a guest paints, taps and undoes reaches the host and the other guest, every screen ends with
// the host's level, only the host saves, and the host's leaving sends the guests to the menu
// with the level as they last saw it to keep.
#include <gtest/gtest.h>
#include <unistd.h>

#include "TogetherWorld.h"
#include "engine/render/SpriteView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/menu/SlotPictureFile.h"
#include "game/menu/SlotPicturesScript.h"
#include "game/together/OtherPlayers.h"
#include "game/world/TileAssets.h"
#include "game/world/TileLayer.h"
#include "game/world/WorldBounds.h"

namespace together_test {
namespace {

TEST_F(TogetherWorld, GuestsPaintTapAndUndoAndEveryoneEndsWithTheHostsLevel) {
    TestHost& ada = join("Ada");
    TestHost& bo = join("Bo");
    EXPECT_EQ(session->players(), 3);
    ASSERT_TRUE(sameLevel(ada));
    ASSERT_TRUE(sameLevel(bo));

    // Ada paints sand with the twenty-point brush: her own screen shows it at once.
    ada.click("DrawModeToggle");
    ada.click("PaletteSlot1");  // sand
    ada.click("BrushSize3");
    frames(2);
    tapCell(ada, "DrawCamera", 10, 10);
    EXPECT_EQ(layerOf(ada, game::TileLayer::ground).get({10, 10, 0}), &tiles.Sand);
    ASSERT_TRUE(until([&] { return layerOf(bo, game::TileLayer::ground).get({12, 11, 0}) == &tiles.Sand; }));
    EXPECT_EQ(layerOf(host, game::TileLayer::ground).get({10, 10, 0}), &tiles.Sand);

    // Bo opens the door with a tap; Ada sees it open.
    const engine::CellCoord door{3, 3, 0};
    tapCell(bo, "MainCamera", 3, 3);
    ASSERT_TRUE(until(
        [&] { return layerOf(ada, game::TileLayer::collider).get(door) == &tiles.rightHingeWoodenDoorOpenTile; }));
    EXPECT_EQ(layerOf(host, game::TileLayer::collider).get(door), &tiles.rightHingeWoodenDoorOpenTile);

    // Bo paints a wall; Ada's undo takes back only her own sand.
    bo.click("DrawModeToggle");
    bo.click("PaletteSlot5");  // grey wall
    frames(2);
    tapCell(bo, "DrawCamera", -5, 5);
    ASSERT_TRUE(until([&] { return layerOf(ada, game::TileLayer::collider).has({-5, 5, 0}); }));
    ASSERT_TRUE(until([&] {
        auto* undo = ada.scene().find("UndoButton")->getComponent<engine::ui::Button>();
        return undo->interactable();
    }));
    ada.click("UndoButton");
    ASSERT_TRUE(until([&] { return !layerOf(bo, game::TileLayer::ground).has({12, 11, 0}); }));
    EXPECT_FALSE(layerOf(host, game::TileLayer::ground).has({10, 10, 0}));
    EXPECT_TRUE(layerOf(host, game::TileLayer::collider).has({-5, 5, 0})) << "Bo's wall stays";

    ASSERT_TRUE(until([&] { return sameLevel(ada) && sameLevel(bo); }));
    // Each sees the others' avatars, with their names.
    auto* othersOfAda = ada.scene().findComponent<game::together::OtherPlayers>();
    ASSERT_TRUE(othersOfAda);
    EXPECT_EQ(othersOfAda->count(), 2);
    EXPECT_EQ(othersOfAda->nameOf(0), "Host");
    EXPECT_EQ(othersOfAda->nameOf(2), "Bo");

    // The host saves its slot with everything in it; the guests write nothing.
    host.click("PauseMenuToggle");
    host.click("SaveButton");
    host.wait(2);
    const std::string saved = host.readFile("SaveFileSlot0_json.txt");
    EXPECT_NE(saved.find("0.-5.5,"), std::string::npos) << "the wall";
    EXPECT_NE(saved.find("133.3.3,"), std::string::npos) << "the open door";
    EXPECT_EQ(saved.find("10.10.10,"), std::string::npos) << "the undone sand";
    for (auto& g : guests)
        for (int slot = 0; slot < 7; ++slot)
            EXPECT_FALSE(g->fileExists("SaveFileSlot" + std::to_string(slot) + "_json.txt"));
}

TEST_F(TogetherWorld, AGuestsBuilderToolReachesTheHostAsOneStroke) {
    TestHost& ada = join("Ada");
    TestHost& bo = join("Bo");
    ada.click("DrawModeToggle");
    ada.click("PaletteSlot1");  // sand
    ada.click("BrushSizeRectFilled");
    frames(2);
    // A filled rectangle from (20, 20) to (23, 22), dragged out and let go.
    const engine::Vec2 from = ada.cellToScreen("DrawCamera", 20, 20), to = ada.cellToScreen("DrawCamera", 23, 22);
    ada.mouseDown(from);
    frames(1);
    for (int i = 1; i <= 4; ++i) {
        ada.mouseMove({from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
        frames(1);
    }
    ada.mouseUp(to);
    frames(1);
    EXPECT_EQ(layerOf(ada, game::TileLayer::ground).get({23, 22, 0}), &tiles.Sand) << "shown at once";
    ASSERT_TRUE(until([&] {
        for (int y = 20; y <= 22; ++y)
            for (int x = 20; x <= 23; ++x)
                if (layerOf(bo, game::TileLayer::ground).get({x, y, 0}) != &tiles.Sand) return false;
        return true;
    }));
    EXPECT_EQ(layerOf(host, game::TileLayer::ground).get({21, 21, 0}), &tiles.Sand);
    // One stroke: one undo takes the whole rectangle back.
    ASSERT_TRUE(
        until([&] { return ada.scene().find("UndoButton")->getComponent<engine::ui::Button>()->interactable(); }));
    ada.click("UndoButton");
    ASSERT_TRUE(until([&] {
        return !layerOf(host, game::TileLayer::ground).has({21, 21, 0}) && sameLevel(ada) && sameLevel(bo);
    }));
}

TEST_F(TogetherWorld, TheHostLeavingSendsGuestsToTheMenuWithTheLevelToKeep) {
    TestHost& ada = join("Ada");
    ada.click("DrawModeToggle");
    ada.click("PaletteSlot1");  // sand
    frames(2);
    tapCell(ada, "DrawCamera", 20, 20);
    ASSERT_TRUE(until([&] { return layerOf(host, game::TileLayer::ground).get({20, 20, 0}) == &tiles.Sand; }));
    ada.writeFile("SaveFileSlot2_json.txt", "Old|level|0Q0Q-10|15|11.0.0,");

    host.click("PauseMenuToggle");
    host.click("StopHostingButton");
    EXPECT_FALSE(session->hosting());
    ASSERT_TRUE(until([&] { return ada.scene().buildIndex() == 0; })) << "the guest is back in the menu";
    ada.frame();
    EXPECT_TRUE(ada.scene().find("HostLeftPanel")->activeSelf());
    EXPECT_EQ(ada.scene().find("HostLeftText")->getComponent<engine::ui::Text>()->text, "The host has left");

    // Keep a copy: the level as Ada last saw it, into the slot she chose; the level it
    // replaces is kept as an import keeps it.
    ada.scene().find("KeepCopySlotDropdown")->getComponent<engine::ui::Dropdown>()->setValue(2);
    ada.click("KeepCopyButton");
    const std::string kept = ada.readFile("SaveFileSlot2_json.txt");
    EXPECT_EQ(kept.substr(0, 11), "Farm|Sheep|");
    EXPECT_NE(kept.find("10.20.20,"), std::string::npos) << "her sand";
    EXPECT_NE(kept.find("130.3.3,"), std::string::npos) << "the host's door";
    EXPECT_EQ(ada.readFile("SaveFileSlot2_json.txt.bak"), "Old|level|0Q0Q-10|15|11.0.0,");
    EXPECT_NE(ada.readFile("LvlNamesCache_json.txt").find("Farm"), std::string::npos);
    // The menu behind the notice lists the slot as it now is, the kept level's own picture too
    // (not the old level's name and picture until the next visit).
    ada.frame();
    EXPECT_EQ(ada.scene().find("SaveFileButton2")->findChild("Name")->getComponent<engine::ui::Text>()->text, "Farm");
    EXPECT_TRUE(ada.scene().find("MainMenu")->getComponent<game::SlotPicturesScript>()->showsPicture(2));
    const std::string slotFile = ada.path("SaveFileSlot2_json.txt");
    EXPECT_EQ(game::readSlotPicture(ada.path("SaveFileSlot2_picture.png"), game::slotFileFingerprint(slotFile),
                                    game::worldSide)
                  .kind,
              game::KeptPicture::usable)
        << "the picture is drawn from the kept level";
}

TEST_F(TogetherWorld, AWrongCodeIsRefusedAndFiveRefuseTheAddressForAMinute) {
    // From an address of its own, so the guests of other tests are not refused.
    for (int i = 0; i < 4; ++i) {
        auto s = tryJoin("000000", "127.0.0.77");
        ASSERT_TRUE(s && s->ended());
        EXPECT_EQ(s->endReason(), "the join code is wrong");
    }
    EXPECT_EQ(entriesOf(host), std::string(hostLevel).substr(std::string(hostLevel).rfind('|') + 1))
        << "refused guests change nothing";
    auto fifth = tryJoin("000000", "127.0.0.77");
    ASSERT_TRUE(fifth && fifth->ended());
    auto right = tryJoin(code, "127.0.0.77");
    ASSERT_TRUE(right && right->ended());
    EXPECT_EQ(right->endReason().rfind("the host refuses this device for ", 0), 0u) << right->endReason();
    // Another address with the right code is still welcome.
    auto other = tryJoin(code, "127.0.0.78");
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->playing()) << other->endReason();
    EXPECT_TRUE(host.log().contains("127.0.0.77 is refused for 60 s after 5 wrong codes"));
}

TEST_F(TogetherWorld, TheJoinPageListsTheHostedGameAndJoinsItWithTheCode) {
    // A name no other test's host has: hosts of tests running beside this one answer too.
    const std::string name = "Orchard " + std::to_string(::getpid());
    session->levelData->lvlNameInputField->setText(name);
    session->stopHosting();
    game::together::HostSettings s;
    s.port = 0;
    s.code = code;
    ASSERT_TRUE(session->startHosting(s));

    auto guest = std::make_unique<TestHost>();
    TestHost& g = *guest;
    guests.push_back(std::move(guest));
    g.load(0);
    frames(2);
    g.click("JoinGameButton");
    std::string listed;
    ASSERT_TRUE(until(
        [&] {
            for (int i = 0; i < 4; ++i) {
                engine::SceneObject* b = g.scene().find("DiscoveredGame" + std::to_string(i));
                if (!b || !b->activeSelf()) continue;
                const std::string text = b->findChild("Label")->getComponent<engine::ui::Text>()->text;
                if (text.rfind(name, 0) == 0) listed = "DiscoveredGame" + std::to_string(i);
            }
            return !listed.empty();
        },
        300))
        << "the hosted game is not listed";
    EXPECT_NE(g.scene().find(listed)->findChild("Label")->getComponent<engine::ui::Text>()->text.find(
                  " - 127.0.0.1 - 1/8 players"),
              std::string::npos)
        << "the answer comes over loopback";
    g.click(listed);
    EXPECT_EQ(g.scene().find("JoinAddressInputField")->getComponent<engine::ui::InputField>()->text(),
              "127.0.0.1:" + std::to_string(session->port()));

    // A wrong code says why on the page; the right one opens the host's level.
    g.scene().find("JoinCodeInputField")->getComponent<engine::ui::InputField>()->setText("111111");
    g.click("JoinButton");
    ASSERT_TRUE(until([&] {
        return g.scene().find("JoinStatusText")->getComponent<engine::ui::Text>()->text ==
               "Could not join: the join code is wrong";
    }));
    g.scene().find("JoinCodeInputField")->getComponent<engine::ui::InputField>()->setText(code);
    g.click("JoinButton");
    ASSERT_TRUE(until([&] { return g.scene().buildIndex() == 15; }));
    ASSERT_TRUE(until([&] { return sameLevel(g); }));
    EXPECT_EQ(session->players(), 2);
}

TEST_F(TogetherWorld, AGameHoldsEightPlayersAndTurnsTheNinthAway) {
    std::vector<std::unique_ptr<game::together::GuestSession>> in;
    for (int i = 0; i < 7; ++i) {
        in.push_back(tryJoin(code, "127.0.0." + std::to_string(100 + i)));
        ASSERT_TRUE(in.back() && in.back()->playing()) << i;
    }
    EXPECT_EQ(session->players(), 8);
    auto ninth = tryJoin(code, "127.0.0.120");
    ASSERT_TRUE(ninth && ninth->ended());
    EXPECT_EQ(ninth->endReason(), "the game is full (8 players)");
    // One leaves: the place is free again.
    in.front()->leave();
    ASSERT_TRUE(until([&] { return session->players() == 7; }));
    auto tenth = tryJoin(code, "127.0.0.121");
    ASSERT_TRUE(tenth);
    EXPECT_TRUE(tenth->playing()) << tenth->endReason();
}

}  // namespace
}  // namespace together_test
