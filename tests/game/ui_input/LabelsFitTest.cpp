// Every text of every scene fits its box, on a phone held upright (540 x 960) and in a
// landscape window (960 x 540): laid out with the game's own fonts at the size it is drawn,
// nothing is shortened with "..." and nothing runs over the box. A level's name of thirty
// wide letters shows whole in the slot list and on the info panel. Texts the game puts into a
// label later (a failed save, a pop-up message, an unreadable slot's notices, the
// advertisement's countdown, each option of a dropdown) are tried too.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/FontCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/ads/LocalAdvertising.h"
#include "game/ads/LocalInterstitialView.h"
#include "game/menu/MainMenuSaveFileManager.h"
#include "game/play/flow/ChangeBetweenSingleAndMultiManagerScript.h"
#include "game/world/LevelDataManager.h"
#include "game/world/SavingUIManager.h"
#include "game/world/TileInfoAsset.h"
#include "game/world/TileNames.h"
#include "game/world/TileType.h"
#include "scenes/common/UiFactory.h"
#include "support/TestHost.h"

namespace {

using testing_support::TestHost;

// Every name the palette and the more-tiles panel may show.
std::vector<std::string> tileNames() {
    std::vector<std::string> names;
    for (int i = 0; i < game::tileTypeCount; ++i)
        names.push_back(game::tileDisplayName(game::code(game::allTileTypes()[i])));
    for (int group : {game::backgroundGroup, game::colliderGroup, game::cliffGroup}) {
        game::TileInfoAsset eraser;
        eraser.tileLayerNumber = group;
        names.push_back(game::tileChoiceDisplayName(eraser));
    }
    return names;
}

// The longest reasons the game gives for a slot file it cannot read.
const std::vector<std::string> kUnreadableReasons = {"a socket or a device, not a file", "Permission denied",
                                                     "100663297 bytes, more than the 100663296 such a file may hold"};

template <class Make>
std::vector<std::string> forEachReason(Make make) {
    std::vector<std::string> texts;
    for (const std::string& reason : kUnreadableReasons) texts.push_back(make(reason));
    return texts;
}

// Texts a label shows besides the one it is built with.
const std::map<std::string, std::vector<std::string>> kLaterTexts = {
    {"CoverScreenSavingPanelText", {game::SavingUIManager::failedText}},
    {"CoverScreenAutosavingPanelText", {game::SavingUIManager::failedText}},
    {"PopUpMessageText",
     [] {
         std::vector<std::string> texts = forEachReason(game::MainMenuSaveFileManager::unreadablePopUpText);
         texts.push_back("Level deleted.");
         return texts;
     }()},
    {"ChosenTileName", tileNames()},
    {"MoreTilesTileNameText", tileNames()},
    {"ModeSwitchFailedText", {game::ChangeBetweenSingleAndMultiManagerScript::switchFailedMessage}},
    {"UnreadableSlotText", forEachReason([](const std::string& reason) {
         return game::LevelDataManager::unreadableSlotText("SaveFileSlot6_json.txt", reason);
     })},
    {"lvlMoreInfoDescTextDisplay", forEachReason(game::MainMenuSaveFileManager::unreadableInfoText)},
    {"lvlMoreInfoNameTextDisplay",
     {game::MainMenuSaveFileManager::unreadableName, std::string(30, 'W'), std::string(30, 'M')}},
    {"AdCountdown", {game::LocalInterstitialView::canCloseText, "Closes in 5"}},
};

// The widest names the slot list shows whole (thirty wide letters, no space to wrap at), and
// a longer one as the list shortens it.
const std::vector<std::string> kWidestNames = {std::string(30, 'W'), std::string(30, 'M'),
                                               std::string(30, 'W') + "..."};

// The slot buttons' name and description lines, which show an unreadable slot's words.
const std::map<std::string, std::vector<std::string>> kSlotLineTexts = {
    {"Name",
     [] {
         std::vector<std::string> texts = kWidestNames;
         texts.push_back(game::MainMenuSaveFileManager::unreadableName);
         return texts;
     }()},
    {"Description", {game::MainMenuSaveFileManager::unreadableDescription}},
};

void expectFits(engine::FontCache& fonts, const engine::ui::Text& label, const std::string& text,
                const std::string& where) {
    const auto* rt = label.object().getComponent<engine::ui::RectLayout>();
    const engine::ui::Canvas* canvas = rt ? rt->canvas() : nullptr;
    ASSERT_TRUE(canvas) << where;
    const float scale = canvas->scaleFactor();
    const engine::Rect box = rt->rectFor(canvas->canvasSize());
    engine::TextFit fit;
    fit.wrap = label.wrap;
    fit.minScale = label.minScale;
    fit.ellipsis = label.ellipsis;
    const engine::TextLines laid =
        fonts.layout(text, {box.w * scale, box.h * scale}, label.size * scale, label.bold, fit);
    EXPECT_TRUE(laid.fits && !laid.shortened) << where << ": \"" << text << "\" in " << box.w * scale << " x "
                                              << box.h * scale << " px at " << label.size * scale << " px";
}

TEST(LabelsFit, EveryTextOfEverySceneFitsItsBoxUprightAndInLandscape) {
    engine::FontCache fonts(nullptr);
    // Upright, in landscape, and the smallest window the game lets a player make.
    const std::pair<int, int> shapes[] = {
        {540, 960}, {960, 540}, {scenes::ui::minimumWindowWidth, scenes::ui::minimumWindowHeight}};
    game::LocalAdvertising ads;
    for (auto [w, h] : shapes) {
        TestHost host{{.width = w, .height = h}};
        int scenes = 0;
        for (int index = 0; index <= 14; ++index) {
            if (!host.rt().scenes.isRegistered(index)) continue;
            ++scenes;
            host.load(index);
            host.frame(2);  // started: the menu has filled its slot buttons
            // The game's own advertisement, as it shows over any scene.
            ASSERT_TRUE(game::LocalInterstitialView::open(host.scene(), ads, 5));
            host.frame(1);
            const std::string shape = std::to_string(w) + "x" + std::to_string(h) + " scene " + std::to_string(index);
            for (engine::ui::Text* label : host.scene().findComponents<engine::ui::Text>()) {
                const std::string where = shape + " " + label->object().name() + " in " +
                                          (label->object().parent() ? label->object().parent()->name() : "");
                if (!label->text.empty()) expectFits(fonts, *label, label->text, where);
                // The shared screen's labels carry their player's prefix ("P2ChosenTileName").
                for (const auto& [name, texts] : kLaterTexts)
                    if (label->object().name().ends_with(name))
                        for (const std::string& t : texts) expectFits(fonts, *label, t, where);
                const engine::SceneObject* parent = label->object().parent();
                if (parent && parent->name().starts_with("SaveFileButton"))
                    if (auto it = kSlotLineTexts.find(label->object().name()); it != kSlotLineTexts.end())
                        for (const std::string& t : it->second) expectFits(fonts, *label, t, where);
            }
            for (engine::ui::Dropdown* list : host.scene().findComponents<engine::ui::Dropdown>())
                for (const std::string& option : list->options)
                    expectFits(fonts, *list->captionText, option, shape + " " + list->object().name());
        }
        EXPECT_GE(scenes, 8) << "the menu and the seven slots' levels";
    }
}

}  // namespace
