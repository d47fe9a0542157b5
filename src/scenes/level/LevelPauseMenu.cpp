// The last step of a single-player level scene: the pause menu's save, main-menu and colour
// buttons, the saving panels, the level's advertising, the black panel the level starts
// behind, the upright screen and the turning sky.
#include <string>
#include <vector>

#include "engine/render/SpriteView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManagerScript.h"
#include "game/ads/PlayAdAtStartScript.h"
#include "game/menu/AvatarColorButton.h"
#include "game/menu/ColorChoiceMark.h"
#include "game/menu/PrefsColorScript.h"
#include "game/play/CustomSkyRotater.h"
#include "game/play/SceneChangerScript.h"
#include "game/play/SetOrientationToPortraitScript.h"
#include "game/play/ToggleModesScript.h"
#include "game/play/WaitABitUntilSceneStart.h"
#include "game/ui_input/EscapeKeyScript.h"
#include "game/world/SavingUIManager.h"
#include "scenes/common/UiFactory.h"
#include "scenes/level/LevelSceneParts.h"

namespace scenes {

namespace {

using engine::SceneObject;

// Canvas units of the 1080 x 1920 reference screen (see LevelSceneParts.h).
constexpr engine::Rect kSaveButton{90, 950, 430, 200};
constexpr engine::Rect kMainMenuButton{560, 950, 430, 200};
constexpr engine::Rect kQuitButton{290, 420, 500, 180};
// The colour row, centred: the swatch, a gap, then the seven colour buttons.
constexpr float kColourButtonStep = 112;
constexpr float kColourButtonSide = 100;
constexpr float kColourRowWidth = 150 + 30 + 6 * kColourButtonStep + kColourButtonSide;
constexpr float kColourRowLeft = (1080 - kColourRowWidth) / 2;
constexpr engine::Rect kColourLabel{kColourRowLeft, 850, kColourRowWidth, 50};
constexpr engine::Rect kSwatch{kColourRowLeft, 680, 150, 150};
constexpr float kColourButtonsLeft = kColourRowLeft + 150 + 30;
// Under the button of the colour in use.
constexpr engine::Rect kChosenMark{20, -26, 60, 14};

// The black panel stays this long over a level that is still laying its tiles.
constexpr int kBlackPanelSeconds = 1;
// Degrees of sky per second of play: a slow drift, a full turn in five minutes.
constexpr float kSkyDegreesPerSecond = 1.2f;

engine::ui::Text* coverPanel(SceneObject& canvas, const std::string& name, const std::string& text,
                             SceneObject*& panel) {
    panel = &ui::panel(canvas, name, ui::fill, {0.05f, 0.07f, 0.09f, 0.9f});
    panel->getComponent<engine::ui::RectLayout>()->overlay = true;
    // Room for the two lines of a failed save at full size.
    auto& label = ui::label(*panel, name + "Text", {60, 720, 960, 480}, text, ui::style::titleSize);
    label.bold = true;
    panel->setActive(false);
    return &label;
}

void buildColourRow(LevelSceneParts& parts, SceneObject& holder) {
    SceneObject& menu = *parts.pauseMenu;
    auto& colours = holder.addComponent<game::PrefsColorScript>();
    ui::label(menu, "AvatarColorLabel", kColourLabel, "Avatar colour", ui::style::labelSize).align =
        engine::TextAlign::Left;

    // The single player is player 1: one swatch serves both, so the stored colour shows on it
    // from the start. Player 2's swatch belongs to the shared-screen pause menu; here it is a
    // hidden stand-in.
    SceneObject& swatch = ui::image(menu, "SingleModeColorSwatch", kSwatch, engine::noSprite).object();
    colours.singleModePauseMenuColorObject = &swatch;
    colours.p1PauseMenuColorObject = &swatch;
    SceneObject& p2Swatch = ui::image(menu, "P2ColorSwatch", kSwatch, engine::noSprite).object();
    p2Swatch.setActive(false);
    colours.p2PauseMenuColorObject = &p2Swatch;
    if (parts.avatar) colours.p1AvatarSprite = parts.avatar->getComponent<engine::SpriteView>();

    std::vector<SceneObject*> marks;
    for (int k = 0; k < static_cast<int>(colours.colorOptions.size()); ++k) {
        const engine::Rect r{kColourButtonsLeft + k * kColourButtonStep, kSwatch.y + 25, kColourButtonSide,
                             kColourButtonSide};
        auto& button = ui::button(menu, "SingleModeColor" + std::to_string(k), r, "");
        if (auto rgb = game::PrefsColorScript::ParseColorText(colours.colorOptions[k]))
            button.lookImage->color = game::PrefsColorScript::ColorFromStored((*rgb)[0], (*rgb)[1], (*rgb)[2]);
        // The buttons show their own colour; only the outline tells the chosen one.
        button.colors.selected = button.colors.normal;
        auto& choice = button.object().addComponent<game::AvatarColorButton>();
        choice.colorButton = &button;
        button.onClick.push_back([&colours, &choice] { colours.SingleModeSetSaveFileFocus(&choice); });
        button.onSelected.push_back([&choice] { choice.OnFocused(); });
        button.onDeselected.push_back([&choice] { choice.OnDefocused(); });
        colours.singleModeButtonArray.push_back(&choice);
        auto& mark = ui::image(button.object(), "SingleModeColorChosen" + std::to_string(k), kChosenMark,
                               engine::noSprite, {0.98f, 0.97f, 0.92f, 1});
        mark.receivesPointer = false;
        mark.object().setActive(false);
        marks.push_back(&mark.object());
    }
    auto& chosen = holder.addComponent<game::ColorChoiceMark>();
    chosen.colours = &colours;
    chosen.buttons = colours.singleModeButtonArray;
    chosen.marks = marks;
    chosen.focus = &colours.singleModeFocus;
    chosen.prefix = "p1";
}

}  // namespace

void buildLevelPauseMenu(LevelSceneParts& parts) {
    engine::Scene& scene = *parts.scene;
    SceneObject& flow = scene.createObject("LevelFlow");
    // Every scene that can open the game has its own advertising manager.
    flow.addComponent<game::AdManagerScript>();
    flow.addComponent<game::PlayAdAtStartScript>();
    flow.addComponent<game::SetOrientationToPortraitScript>();
    flow.addComponent<game::CustomSkyRotater>().rotationSpeed = kSkyDegreesPerSecond;
    auto& changer = flow.addComponent<game::SceneChangerScript>();

    if (!parts.canvas) return;
    auto& saving = flow.addComponent<game::SavingUIManager>();
    saving.levelDataManagerScript = parts.levelData;
    saving.coverScreenSavingLabel =
        coverPanel(*parts.canvas, "CoverScreenSavingPanel", "Saving...", saving.coverScreenSavingPanel);
    saving.coverScreenAutosavingLabel =
        coverPanel(*parts.canvas, "CoverScreenAutosavingPanel", "Autosaving...", saving.coverScreenAutosavingPanel);
    // Leaving for the menu saves the level first, as quitting does.
    changer.savingUIManager = &saving;

    if (parts.pauseMenu) {
        ui::button(*parts.pauseMenu, "SaveButton", kSaveButton, "Save").onClick.push_back([&saving] { saving.Save(); });
        ui::button(*parts.pauseMenu, "MainMenuScene", kMainMenuButton, "Main menu").onClick.push_back([&changer] {
            changer.MainMenuScene();
        });
        // Quitting saves the level first (SavingUIManager hears the quit).
        ui::button(*parts.pauseMenu, "QuitGame", kQuitButton, "Quit").onClick.push_back([&changer] {
            changer.QuitGame();
        });
        buildColourRow(parts, flow);
    }

    // Last, so it covers everything else until the level is ready.
    SceneObject& black = ui::panel(*parts.canvas, "BlackPanel", ui::fill, {0, 0, 0, 1});
    black.getComponent<engine::ui::RectLayout>()->overlay = true;
    // It catches every touch while shown: a finger must not walk or tap on a map the player
    // cannot see yet.
    auto& wait = flow.addComponent<game::WaitABitUntilSceneStart>();
    wait.waitTimeInt = kBlackPanelSeconds;
    wait.blackPanel = &black;

    // Escape closes the pause menu or the more-tiles panel, whichever is on top, and with
    // neither open pauses the game.
    if (game::ToggleModesScript* modes = parts.modes) {
        auto& escape = flow.addComponent<game::EscapeKeyScript>();
        escape.panels = {{parts.pauseMenu, [modes] { modes->PauseMenuToggle(); }},
                         {parts.moreTilesPanel, [modes] { modes->MoreTilesPanelToggle(); }}};
        escape.covers = {&black, saving.coverScreenSavingPanel, saving.coverScreenAutosavingPanel};
        escape.whenNothingIsOpen = [modes] { modes->PauseMenuToggle(); };
    }
}

}  // namespace scenes
