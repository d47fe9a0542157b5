/*
 * Builds two hidden pieces of menu UI on one canvas: a page for picking or typing in a game to
 * join, and a sheet shown over everything when a host has left. One logic component is created
 * first; the widgets it has to read or change are stored in its fields, and each button's click
 * calls one of its methods. Nothing here opens either piece: the main menu wires its own button to
 * the returned component and also uses the stored page and sheet for its Escape handling.
 */
#include "scenes/menu/JoinPage.h"

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/together/JoinPage.h"
#include "scenes/common/UiFactory.h"

namespace scenes {

namespace {

using engine::SceneObject;

// Canvas units of the 1080 x 1920 reference screen.
constexpr engine::Rect kJoinTitle{60, 1700, 960, 160};
constexpr int kListed = 4;
// Y grows upwards, so rows step down from 1440 through 1290 and 1140 to 990. Each is 130 tall,
// leaving a gap of 20, and the last stays just above the search button, whose top is at 980.
constexpr float kFirstGameY = 1440, kGameStep = 150;
constexpr engine::Color kBox{0.86f, 0.9f, 0.8f, 1};

}  // namespace

// The click handlers keep a reference to the component added to `logic`, so it must live as long
// as the buttons can be clicked.
game::together::JoinPage& buildJoinPage(engine::Scene& scene, SceneObject& canvas, SceneObject& logic,
                                        engine::Color background) {
    auto& join = logic.addComponent<game::together::JoinPage>();
    SceneObject& page = ui::screenPage(canvas, "JoinGamePanel", background);
    join.page = &page;
    ui::label(page, "JoinGameTitle", kJoinTitle, "Join a game", ui::style::titleSize, ui::style::text).bold = true;
    ui::label(page, "DiscoveredGamesLabel", {90, 1590, 900, 80}, "Games on this network", ui::style::labelSize,
              ui::style::text)
        .align = engine::TextAlign::Left;
    for (int i = 0; i < kListed; ++i) {
        auto& game =
            ui::button(page, "DiscoveredGame" + std::to_string(i), {90, kFirstGameY - i * kGameStep, 900, 130}, "");
        if (auto* label = ui::buttonLabel(game)) {
            label->size = 44;
            label->wrap = false;
        }
        // The row number is captured by value, since `i` changes with each pass; `join` outlives
        // the loop and is held by reference.
        game.onClick.push_back([&join, i] { join.DiscoveredGame(i); });
        game.object().setActive(false);
        // Pushed in row order, so the index in this list equals the number the row's click passes
        // on.
        join.gameButtons.push_back(&game);
    }
    ui::button(page, "SearchAgainButton", {590, 870, 400, 110}, "Search again").onClick.push_back([&join] {
        join.SearchAgainButton();
    });
    // `y` is the bottom of the input box; its label sits directly on top, so 640 puts the address
    // label at 780.
    auto field = [&](const char* labelName, const char* labelText, const char* name, float y, const char* hint) {
        ui::label(page, labelName, {90, y + 140, 900, 70}, labelText, ui::style::labelSize, ui::style::text).align =
            engine::TextAlign::Left;
        return &ui::inputField(page, name, {90, y, 900, 140}, hint);
    };
    join.addressField = field("JoinAddressLabel", "Host address", "JoinAddressInputField", 640, "192.168.1.20:47290");
    join.codeField = field("JoinCodeLabel", "Join code", "JoinCodeInputField", 400, "6 digits");
    join.codeField->characterLimit = 6;
    join.statusLabel = &ui::label(page, "JoinStatusText", {90, 290, 900, 100}, "", 44, ui::style::text);
    auto& back = ui::button(page, "JoinBackButton", {90, 90, 430, 180}, "Back");
    back.onClick.push_back([&join] { join.BackButton(); });
    join.joinButton = &ui::button(page, "JoinButton", {560, 90, 430, 180}, "Join");
    join.joinButton->onClick.push_back([&join] { join.JoinButton(); });
    page.setActive(false);

    // When a joined game's host has left: the level as it was last seen may be kept.
    SceneObject& sheet = ui::group(canvas, "HostLeftPanel", ui::fill);
    sheet.getComponent<engine::ui::RectLayout>()->overlay = true;
    ui::panel(sheet, "HostLeftShade", ui::fill);
    // Rects of the box's children count from its own corner: 40 to 800 across leaves a margin of
    // 40 on both sides of its 840.
    SceneObject& box = ui::panel(sheet, "HostLeftBox", {120, 560, 840, 800}, kBox);
    join.hostLeftLabel = &ui::label(box, "HostLeftText", {40, 560, 760, 200}, "The host has left", ui::style::labelSize,
                                    ui::style::text);
    ui::label(box, "KeepCopyLabel", {40, 470, 760, 80}, "Keep the level as you last saw it in:", 44, ui::style::text);
    std::vector<std::string> slots;
    // Labels count from 1 while list positions count from 0, so the first entry reads "Save slot
    // 1".
    for (int s = 1; s <= 7; ++s) slots.push_back("Save slot " + std::to_string(s));
    join.keepCopySlot = &ui::dropdown(box, "KeepCopySlotDropdown", {40, 330, 760, 130}, slots);
    ui::button(box, "CloseHostLeftButton", {40, 50, 360, 170}, "Close").onClick.push_back([&join] {
        join.CloseHostLeftButton();
    });
    ui::button(box, "KeepCopyButton", {440, 50, 360, 170}, "Keep a copy").onClick.push_back([&join] {
        join.KeepCopyButton();
    });
    join.hostLeftPanel = &sheet;
    sheet.setActive(false);
    (void)scene;
    return join;
}

}  // namespace scenes
