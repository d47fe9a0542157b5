#include "scenes/menu/MainMenuScene.h"

#include <string>
#include <vector>

#include "art/TileArt.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManagerScript.h"
#include "game/menu/MainMenuSaveFileManager.h"
#include "game/menu/MainMenuSettings.h"
#include "game/menu/SaveFileButton.h"
#include "game/menu/SlotPicturesScript.h"
#include "game/play/flow/SetOrientationToPortraitScript.h"
#include "game/together/JoinPage.h"
#include "game/ui_input/EscapeKeyScript.h"
#include "game/world/LevelTextReader.h"
#include "scenes/common/UiFactory.h"
#include "scenes/common/UiSounds.h"
#include "scenes/menu/JoinPage.h"
#include "sound/GameSounds.h"

namespace scenes {

namespace {

using engine::SceneObject;
using game::MainMenuSaveFileManager;

// Everything in canvas units of the 1080 x 1920 portrait reference screen.
constexpr engine::Rect kHeader{60, 1700, 960, 160};
constexpr engine::Rect kBackButton{90, 90, 430, 180};
constexpr engine::Rect kForwardButton{560, 90, 430, 180};
constexpr engine::Color kMenuBackground{0.55f, 0.75f, 0.45f, 1};
constexpr engine::Color kBox{0.86f, 0.9f, 0.8f, 1};
constexpr engine::Color kDestructive{0.78f, 0.2f, 0.17f, 1};
// Inside a slot button (900 x 175): the labels on the left, the level's picture on the right.
constexpr float kSlotTextWidth = 690;
// Ends 10 short of the button's right edge (735 + 155 = 890 of 900) and has 10 above and below (10
// + 155 + 10 = 175). The labels start at 30 and end at 30 + 690 = 720, so 15 units stay free
// between text and picture.
constexpr engine::Rect kSlotPicture{735, 10, 155, 155};

struct MenuBuild {
    engine::Scene& scene;
    SceneObject* canvas = nullptr;
    MainMenuSaveFileManager* menu = nullptr;
    game::MainMenuSettings* settings = nullptr;
    game::SlotPicturesScript* pictures = nullptr;
};

// Besides making the label, this registers it in the settings script's headerTexts as a raw
// pointer, so a title must not be destroyed while that list is still in use.
engine::ui::Text& header(MenuBuild& b, SceneObject& panel, const std::string& name, const std::string& text) {
    auto& t = ui::label(panel, name, kHeader, text, ui::style::titleSize, ui::style::text);
    t.bold = true;
    b.settings->headerTexts.push_back(&t);
    return t;
}

// A full-screen page of the menu; only one is shown at a time.
SceneObject& page(MenuBuild& b, const std::string& name) {
    SceneObject& p = ui::screenPage(*b.canvas, name, kMenuBackground);
    // Pages made here start hidden; the first page does not go through this function, which is why
    // the menu opens on it.
    p.setActive(false);
    return p;
}

// A darkened sheet over the whole menu with a box in the middle: the delete question and
// the pop-up message. The sheet catches every touch, so the page under it waits.
SceneObject& dialog(MenuBuild& b, const std::string& name, SceneObject*& box, engine::Rect boxRect) {
    // The box comes back through the reference parameter, and the caller places its labels and
    // buttons in the box's own coordinates, not the canvas's.
    SceneObject& sheet = ui::group(*b.canvas, name, ui::fill);
    sheet.getComponent<engine::ui::RectLayout>()->overlay = true;
    // The shade goes in before the box, which makes the box the sheet's second child. The pop-up
    // message depends on that position, so nothing may be added ahead of either.
    SceneObject& shade = ui::panel(sheet, name + "Shade", ui::fill);
    b.settings->backgroundCoverupPanels.push_back(&shade);
    box = &ui::panel(sheet, name + "Box", boxRect, kBox);
    sheet.setActive(false);
    return sheet;
}

void buildFirstPage(MenuBuild& b) {
    SceneObject& first = ui::screenPage(*b.canvas, "MainMenuPanel", kMenuBackground);
    b.menu->mainMenuPanel = &first;
    header(b, first, "MainMenuTitle", "Tile Garden");
    ui::label(first, "MainMenuTagline", {90, 1450, 900, 200}, "Paint your own little world, tile by tile.",
              ui::style::labelSize, ui::style::text);
    // A strip of the garden's own tiles as the palette shows them: grass, flowers, a tree,
    // water, another tree, sand.
    const int decorCodes[] = {11, 12, 30, 13, 38, 10};
    for (int k = 0; k < 6; ++k) {
        auto& tile = ui::image(first, "MainMenuTile" + std::to_string(k), {105.0f + k * 150.0f, 1230, 120, 120},
                               art::paletteSprite(decorCodes[k]));
        tile.receivesPointer = false;
    }
    auto& play = ui::button(first, "OpenSaveFileListButton", {190, 950, 700, 220}, "Play");
    play.onClick.push_back([m = b.menu] {
        m->mainMenuPanel->setActive(false);
        m->saveFileListPanel->setActive(true);
    });
    ui::soundsAs(play, sound::names::uiPage);
    // Another device's game, hosted on this network (the page is built with the others).
    auto& join = ui::button(first, "JoinGameButton", {190, 690, 700, 220}, "Join a game");
    ui::soundsAs(join, sound::names::uiPage);
    auto& quit = ui::button(first, "QuitGame", {190, 430, 700, 220}, "Quit");
    quit.onClick.push_back([s = b.settings] { s->QuitGame(); });
}

void buildSlotList(MenuBuild& b) {
    SceneObject& list = page(b, "SaveFileListPanel");
    b.menu->saveFileListPanel = &list;
    header(b, list, "SaveFileListTitle", "Choose a save slot");
    for (int i = 0; i < MainMenuSaveFileManager::slotCount; ++i) {
        const engine::Rect r{90, 1490.0f - i * 190.0f, 900, 175};
        auto& button = ui::button(list, "SaveFileButton" + std::to_string(i), r, "");
        // The chosen slot is tinted; the ring alone marks where arrow keys or a pad stand, so
        // the choice stays in sight while the player moves on to Select.
        button.colors.chosen = button.colors.selected;
        button.colors.selected = button.colors.normal;
        auto& slot = button.object().addComponent<game::SaveFileButton>();
        slot.saveFileManagerScript = b.menu;
        slot.saveFileButton = &button;
        // The slot's three labels come first among its children: title, name, description.
        auto addLine = [&](const char* name, engine::Rect lr, float size, bool bold) {
            auto& t = ui::label(button.object(), name, lr, "", size, ui::style::text);
            t.align = engine::TextAlign::Left;
            t.wrap = false;
            t.bold = bold;
            t.minScale = 1;
            return &t;
        };
        engine::ui::Text* lines[] = {addLine("Title", {30, 128, kSlotTextWidth, 42}, 38, true),
                                     addLine("Name", {30, 42, kSlotTextWidth, 84}, 40, false),
                                     addLine("Description", {30, 6, kSlotTextWidth, 36}, 32, false)};
        // A name of thirty wide letters (the most the list shows) takes a second line, and
        // shrinks a little if it must; nothing of it is cut.
        lines[1]->wrap = true;
        lines[1]->minScale = 0.75f;
        lines[2]->minScale = 0.7f;
        for (int k = 0; k < 3; ++k) lines[k]->object().setSiblingIndex(k);
        // The level's picture at the right end, shown once it is drawn.
        auto& picture = ui::image(button.object(), "LevelPicture", kSlotPicture, engine::noSprite);
        picture.sprite = game::slotPictureSprite(i);
        picture.receivesPointer = false;
        picture.object().setActive(false);
        slot.levelPicture = &picture;
        button.onClick.push_back([m = b.menu, &slot] { m->SetSaveFileFocus(&slot); });
        button.onSelected.push_back([&slot] { slot.OnFocused(); });
        button.onDeselected.push_back([&slot] { slot.OnDefocused(); });
        b.menu->saveFileButtonScriptArray.push_back(&slot);
    }
    auto& back = ui::button(list, "SaveFileListBackButton", kBackButton, "Back");
    back.onClick.push_back([m = b.menu] { m->SaveFileListBackButton(); });
    ui::soundsAs(back, sound::names::uiPage);
    auto& select = ui::button(list, "SaveFileListNextButton", kForwardButton, "Select");
    select.onClick.push_back([m = b.menu] { m->SaveFileListNextButton(); });
    ui::soundsAs(select, sound::names::uiPage);
    b.menu->selectButton = &select;
}

// Both player dropdowns take this list, so option 0 is one player and option 1 is two players on
// either page.
const std::vector<std::string> kModeOptions{"One player", "Two players (shared screen)"};

void buildInfoPage(MenuBuild& b) {
    SceneObject& info = page(b, "SaveFileInfoPanel");
    b.menu->saveFileInfoPanel = &info;
    header(b, info, "SaveFileInfoTitle", "Level");
    SceneObject& box = ui::panel(info, "SaveFileInfoBox", {90, 820, 900, 820}, kBox);
    // The level's picture, large, above its name: the one its slot button shows.
    auto& picture = ui::image(box, "lvlMoreInfoPicture", {270, 440, 360, 360}, engine::noSprite);
    picture.receivesPointer = false;
    picture.object().setActive(false);
    b.pictures->infoPicture = &picture;
    auto& name = ui::label(box, "lvlMoreInfoNameTextDisplay", {40, 260, 820, 160}, "", 64, ui::style::text);
    name.bold = true;
    name.minScale = 0.6f;
    b.menu->lvlMoreInfoNameTextDisplay = &name;
    // Long descriptions wrap inside the box.
    b.menu->lvlMoreInfoDescTextDisplay =
        &ui::label(box, "lvlMoreInfoDescTextDisplay", {40, 20, 820, 230}, "", 48, ui::style::text);

    ui::label(info, "PlayersLabel", {90, 680, 900, 90}, "Players", ui::style::labelSize, ui::style::text);
    auto& mode = ui::dropdown(info, "oneVsTwoPlayerDropdown", {90, 520, 900, 150}, kModeOptions);
    mode.onOptionChosen.push_back([m = b.menu](int) { m->OnDefault1Versus2PlayerValueChanged(); });
    b.menu->oneVsTwoPlayerDropdown = &mode;

    auto& del = ui::button(info, "OpenDeleteLvlPanelButton", {240, 310, 600, 160}, "Delete level");
    del.onClick.push_back([m = b.menu] { m->OpenDeleteLvlPanel(); });
    auto& back = ui::button(info, "SaveFileInfoBackButton", kBackButton, "Back");
    back.onClick.push_back([m = b.menu] { m->SaveFileInfoBackButton(); });
    ui::soundsAs(back, sound::names::uiPage);
    auto& start = ui::button(info, "SaveFileInfoStartButton", kForwardButton, "Start");
    start.onClick.push_back([m = b.menu] { m->SaveFileInfoStartButton(); });
}

void buildNewLevelPage(MenuBuild& b) {
    SceneObject& fresh = page(b, "SaveFileNewPanel");
    b.menu->saveFileNewPanel = &fresh;
    header(b, fresh, "SaveFileNewTitle", "New level");
    auto field = [&](const char* labelName, const char* labelText, const char* name, float y, const char* hint) {
        ui::label(fresh, labelName, {90, y + 150, 900, 80}, labelText, ui::style::labelSize, ui::style::text).align =
            engine::TextAlign::Left;
        auto& f = ui::inputField(fresh, name, {90, y, 900, 150}, hint);
        f.characterFilter = ui::levelTextCharacter;
        f.characterLimit = game::maxLevelTextCharacters;
        f.onSelected.push_back([m = b.menu, &f] { m->InputFieldOnSelectOpen(&f); });
        return &f;
    };
    b.menu->newLvlInfoNameInputField =
        field("NameLabel", "Name", "newLvlInfoNameInputField", 1370, MainMenuSaveFileManager::namePlaceholder);
    b.menu->newLvlInfoDescInputField =
        field("DescriptionLabel", "Description", "newLvlInfoDescInputField", 1080, "What grows here?");

    ui::label(fresh, "BackgroundLabel", {90, 940, 900, 80}, "Background", ui::style::labelSize, ui::style::text).align =
        engine::TextAlign::Left;
    auto& background =
        ui::dropdown(fresh, "backgroundDropdown", {90, 790, 900, 150}, {"Grass", "Lava", "Cliffs", "Water"});
    background.onOptionChosen.push_back([m = b.menu](int) { m->OnDefaultBackgroundValueChanged(); });
    b.menu->backgroundDropdown = &background;

    ui::label(fresh, "NewPlayersLabel", {90, 650, 900, 80}, "Players", ui::style::labelSize, ui::style::text).align =
        engine::TextAlign::Left;
    auto& mode = ui::dropdown(fresh, "newSavePanelOneVsTwoPlayerDropdown", {90, 500, 900, 150}, kModeOptions);
    mode.onOptionChosen.push_back([m = b.menu](int) { m->NewSaveOnDefault1Versus2PlayerValueChanged(); });
    b.menu->newSavePanelOneVsTwoPlayerDropdown = &mode;

    auto& back = ui::button(fresh, "SaveFileNewBackButton", kBackButton, "Back");
    back.onClick.push_back([m = b.menu] { m->SaveFileNewBackButton(); });
    ui::soundsAs(back, sound::names::uiPage);
    auto& start = ui::button(fresh, "SaveFileNewStartButton", kForwardButton, "Create");
    start.onClick.push_back([m = b.menu] { m->SaveFileNewStartButton(); });
}

void buildDialogs(MenuBuild& b) {
    SceneObject* box = nullptr;
    SceneObject& del = dialog(b, "DeleteLvlPanel", box, {120, 700, 840, 560});
    b.menu->deleteLvlPanel = &del;
    ui::label(*box, "DeleteLvlQuestion", {40, 260, 760, 260}, "Delete this level?\nThis cannot be undone.",
              ui::style::labelSize, ui::style::text);
    auto& cancel = ui::button(*box, "CancelDeleteLvlButton", {40, 50, 360, 170}, "Cancel");
    cancel.onClick.push_back([m = b.menu] { m->deleteLvlPanel->setActive(false); });
    auto& confirm = ui::button(*box, "DeleteLvl", {440, 50, 360, 170}, "Delete");
    confirm.onClick.push_back([m = b.menu] { m->DeleteLvl(); });
    // What cannot be undone looks it: white on red.
    confirm.lookImage->color = kDestructive;
    if (engine::ui::Text* label = ui::buttonLabel(confirm)) {
        label->color = ui::style::textOnPanel;
        label->bold = true;
    }
    ui::soundsAs(confirm, sound::names::uiDeleteConfirm);

    // The message label is the first child of the pop-up's second child.
    SceneObject& popUp = dialog(b, "PopUpMessagePanel", box, {120, 760, 840, 440});
    b.menu->popUpMessagePanel = &popUp;
    ui::label(*box, "PopUpMessageText", {40, 200, 760, 200}, "", ui::style::labelSize, ui::style::text);
    auto& close = ui::button(*box, "ClosePopUpButton", {240, 40, 360, 150}, "OK");
    close.onClick.push_back([m = b.menu] { m->popUpMessagePanel->setActive(false); });
}

}  // namespace

void buildMainMenu(engine::Scene& scene) {
    MenuBuild b{scene};
    b.canvas = &ui::makeCanvasRoot(scene);
    SceneObject& logic = scene.createObject("MainMenu");
    b.menu = &logic.addComponent<MainMenuSaveFileManager>();
    b.menu->nameColor = ui::style::text;
    b.menu->placeholderNameColor = ui::style::placeholder;
    b.settings = &logic.addComponent<game::MainMenuSettings>();
    b.pictures = &logic.addComponent<game::SlotPicturesScript>();
    b.pictures->saveFileManagerScript = b.menu;
    logic.addComponent<game::SetOrientationToPortraitScript>();
    // A game started at the menu has its advertising manager from the first frame.
    scene.createObject("AdManager").addComponent<game::AdManagerScript>();

    buildFirstPage(b);
    buildSlotList(b);
    buildInfoPage(b);
    buildNewLevelPage(b);
    buildDialogs(b);
    game::together::JoinPage& join = buildJoinPage(scene, *b.canvas, logic, kMenuBackground);
    if (engine::SceneObject* open = scene.find("JoinGameButton"))
        open->getComponent<engine::ui::Button>()->onClick.push_back([&join] { join.JoinGameButton(); });
    // A copy kept from a game whose host left shows on its slot at once, name and picture.
    join.onLevelKept = [menu = b.menu, pictures = b.pictures](int slot) {
        menu->refreshSlot(slot);
        pictures->renewPicture(slot);
    };

    // Escape steps back one panel at a time, as each panel's own back button does.
    auto& escape = logic.addComponent<game::EscapeKeyScript>();
    MainMenuSaveFileManager* m = b.menu;
    escape.panels = {{join.hostLeftPanel, [&join] { join.CloseHostLeftButton(); }},
                     {join.page, [&join] { join.BackButton(); }},
                     {m->popUpMessagePanel, [m] { m->popUpMessagePanel->setActive(false); }},
                     {m->deleteLvlPanel, [m] { m->deleteLvlPanel->setActive(false); }},
                     {m->saveFileInfoPanel, [m] { m->SaveFileInfoBackButton(); }},
                     {m->saveFileNewPanel, [m] { m->SaveFileNewBackButton(); }},
                     {m->saveFileListPanel, [m] { m->SaveFileListBackButton(); }}};
}

}  // namespace scenes
