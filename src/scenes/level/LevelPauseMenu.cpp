// The last step of a level scene: the pause menu's save, colour, menu and mode-switch buttons,
// the saving panels, the level's advertising, the black panel the level starts behind, the
// upright screen and the turning sky. The single player has one colour row; the shared screen
// one for each player.
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManagerScript.h"
#include "game/ads/PlayAdAtStartScript.h"
#include "game/menu/AvatarColorButton.h"
#include "game/menu/ColorChoiceMark.h"
#include "game/menu/PrefsColorScript.h"
#include "game/play/controls/KeyboardAndPadPlay.h"
#include "game/play/controls/SharedKeyboardAndPadPlay.h"
#include "game/play/flow/ChangeBetweenSingleAndMultiManagerScript.h"
#include "game/play/flow/CustomSkyRotater.h"
#include "game/play/flow/SceneChangerScript.h"
#include "game/play/flow/SetOrientationToPortraitScript.h"
#include "game/play/flow/WaitABitUntilSceneStart.h"
#include "game/play/modes/SharedModeToggleDrawingScript.h"
#include "game/play/modes/ToggleModesScript.h"
#include "game/sound/GameSound.h"
#include "game/ui_input/EscapeKeyScript.h"
#include "game/world/SavingUIManager.h"
#include "game/world/SharedModeSavingUIManager.h"
#include "scenes/common/UiFactory.h"
#include "scenes/level/LevelLayout.h"
#include "scenes/level/LevelSceneParts.h"
#include "sound/GameSounds.h"

namespace scenes {

namespace {

using engine::SceneObject;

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

// One colour group's row: its label, its swatch, the button of the avatar's start colour and
// the seven of the table, button k standing for colour k and the start colour's after them,
// each with the mark it shows while its colour is the one in use. `choose` is the group's
// choose operation, `focus` its chosen-button field and `prefix` ("p1" or "p2") whose stored
// and start colour it shows.
SceneObject& buildColourRow(SceneObject& menu, SceneObject& holder, game::PrefsColorScript& colours,
                            const std::string& name, const std::string& title, const layout::ColourRowLayout& at,
                            std::vector<game::AvatarColorButton*>& buttons,
                            void (game::PrefsColorScript::*choose)(game::AvatarColorButton*),
                            game::AvatarColorButton* const* focus, const char* prefix) {
    using Row = layout::ColourRowLayout;
    ui::label(menu, name + "ColorLabel", at.label, title, ui::style::labelSize).align = engine::TextAlign::Left;
    SceneObject& swatch = ui::image(menu, name + "ColorSwatch", at.swatch, engine::noSprite).object();
    std::vector<SceneObject*> marks;
    const int table = static_cast<int>(colours.colorOptions.size());
    for (int k = 0; const std::string* text = colours.colorTextAt(prefix, static_cast<std::size_t>(k)); ++k) {
        const std::string which = k == table ? "Start" : std::to_string(k);
        auto& button = ui::button(menu, name + "Color" + which, Row::button(at, k, table), "");
        if (auto colour = game::PrefsColorScript::ColorOfText(*text)) button.lookImage->color = *colour;
        // The buttons show their own colour; only the outline tells the chosen one.
        button.colors.selected = button.colors.normal;
        auto& choice = button.object().addComponent<game::AvatarColorButton>();
        choice.colorButton = &button;
        button.onClick.push_back([&colours, &choice, choose] { (colours.*choose)(&choice); });
        button.onSelected.push_back([&choice] { choice.OnFocused(); });
        button.onDeselected.push_back([&choice] { choice.OnDefocused(); });
        buttons.push_back(&choice);
        auto& mark = ui::image(button.object(), name + "ColorChosen" + which, Row::chosenMark, engine::noSprite,
                               {0.98f, 0.97f, 0.92f, 1});
        mark.receivesPointer = false;
        mark.object().setActive(false);
        marks.push_back(&mark.object());
    }
    auto& chosen = holder.addComponent<game::ColorChoiceMark>();
    chosen.colours = &colours;
    chosen.buttons = buttons;
    chosen.marks = marks;
    chosen.focus = focus;
    chosen.prefix = prefix;
    return swatch;
}

engine::SpriteView* spriteOf(SceneObject* avatar) {
    return avatar ? avatar->getComponent<engine::SpriteView>() : nullptr;
}

void buildColours(LevelSceneParts& parts, SceneObject& holder) {
    SceneObject& menu = *parts.pauseMenu;
    auto& colours = holder.addComponent<game::PrefsColorScript>();
    colours.p1AvatarSprite = spriteOf(parts.players[0].avatar);
    if (parts.sharedScreen) {
        colours.p2AvatarSprite = spriteOf(parts.players[1].avatar);
        colours.p1PauseMenuColorObject =
            &buildColourRow(menu, holder, colours, "P1Mode", "Player 1 colour", layout::shared::p1Colours,
                            colours.p1ButtonArray, &game::PrefsColorScript::P1SetSaveFileFocus, &colours.p1Focus, "p1");
        colours.p2PauseMenuColorObject =
            &buildColourRow(menu, holder, colours, "P2Mode", "Player 2 colour", layout::shared::p2Colours,
                            colours.p2ButtonArray, &game::PrefsColorScript::P2SetSaveFileFocus, &colours.p2Focus, "p2");
        // Each swatch starts as its avatar looks; a stored colour replaces both at start.
        for (auto [swatch, sprite] : {std::pair{colours.p1PauseMenuColorObject, colours.p1AvatarSprite},
                                      std::pair{colours.p2PauseMenuColorObject, colours.p2AvatarSprite}})
            if (auto* image = swatch->getComponent<engine::ui::Image>(); image && sprite) image->color = sprite->color;
        return;
    }
    // The single player is player 1: one swatch serves both, so the stored colour shows on it
    // from the start. Player 2's swatch belongs to the shared-screen pause menu; here it is a
    // hidden stand-in.
    SceneObject& swatch = buildColourRow(
        menu, holder, colours, "SingleMode", "Avatar colour", layout::single::colours, colours.singleModeButtonArray,
        &game::PrefsColorScript::SingleModeSetSaveFileFocus, &colours.singleModeFocus, "p1");
    colours.singleModePauseMenuColorObject = &swatch;
    colours.p1PauseMenuColorObject = &swatch;
    SceneObject& p2Swatch = ui::image(menu, "P2ColorSwatch", layout::single::colours.swatch, engine::noSprite).object();
    p2Swatch.setActive(false);
    colours.p2PauseMenuColorObject = &p2Swatch;
}

// The saving component of the scene with its two covering panels.
game::SavingTriggers& buildSaving(LevelSceneParts& parts, SceneObject& flow) {
    SceneObject& canvas = *parts.canvas;
    if (parts.sharedScreen) {
        auto& saving = flow.addComponent<game::SharedModeSavingUIManager>();
        saving.coverScreenSavingLabel =
            coverPanel(canvas, "SharedModeCoverScreenSavingPanel", game::SavingTriggers::savingText,
                       saving.sharedModeCoverScreenSavingPanel);
        saving.coverScreenAutosavingLabel =
            coverPanel(canvas, "SharedModeCoverScreenAutosavingPanel", game::SavingTriggers::autosavingText,
                       saving.sharedModeCoverScreenAutosavingPanel);
        return saving;
    }
    auto& saving = flow.addComponent<game::SavingUIManager>();
    saving.coverScreenSavingLabel =
        coverPanel(canvas, "CoverScreenSavingPanel", game::SavingTriggers::savingText, saving.coverScreenSavingPanel);
    saving.coverScreenAutosavingLabel = coverPanel(
        canvas, "CoverScreenAutosavingPanel", game::SavingTriggers::autosavingText, saving.coverScreenAutosavingPanel);
    return saving;
}

// The way to the slot's other scene: two players from the single player's menu, back to one
// player from the shared screen's.
void buildModeSwitch(LevelSceneParts& parts, SceneObject& flow, const layout::PauseLayout& at) {
    auto& change = flow.addComponent<game::ChangeBetweenSingleAndMultiManagerScript>();
    change.levelDataManagerScript = parts.levelData;
    SceneObject& menu = *parts.pauseMenu;
    change.switchFailedText = &ui::label(menu, "ModeSwitchFailedText", at.switchFailed, "", ui::style::labelSize);
    if (parts.sharedScreen)
        ui::button(menu, "ReturnToSingleMode", at.otherMode, "One player").onClick.push_back([&change] {
            change.ReturnToSingleMode();
        });
    else
        ui::button(menu, "ChangeToTwoPlayerMode", at.otherMode, "Two players").onClick.push_back([&change] {
            change.ChangeToTwoPlayerMode();
        });
}

}  // namespace

// The two volumes, as sliders: what they show is heard at once, and kept when the finger lifts.
void buildSoundSliders(LevelSceneParts& parts, const layout::SoundLayout& at) {
    SceneObject& menu = *parts.pauseMenu;
    engine::Runtime& runtime = parts.scene->runtime();
    struct Row {
        const char* name;
        const char* text;
        engine::Rect label, slider;
        int stored;
        void (*hear)(engine::Audio&, float);
        void (*keep)(engine::Runtime&, int);
        bool sample;  // plays a tick at the new volume
    };
    const Row rows[] = {
        {"SoundVolumeSlider", "Sound", at.soundLabel, at.soundSlider, game::storedSoundVolume(runtime.prefs),
         [](engine::Audio& a, float v) { a.setEffectsVolume(v); }, game::setSoundVolume, true},
        {"AmbienceVolumeSlider", "Ambience", at.ambienceLabel, at.ambienceSlider,
         game::storedAmbienceVolume(runtime.prefs), [](engine::Audio& a, float v) { a.setAmbienceVolume(v); },
         game::setAmbienceVolume, false},
    };
    // Whole steps of the stored 0 to 100.
    auto volumeOf = [](float v) { return static_cast<int>(std::lround(v * 100)); };
    for (const Row& row : rows) {
        ui::label(menu, std::string(row.name) + "Label", row.label, row.text, at.labelSize).align =
            engine::TextAlign::Left;
        auto& slider = ui::group(menu, row.name, row.slider).addComponent<engine::ui::Slider>();
        slider.showValue(static_cast<float>(row.stored) / 100.0f);
        slider.onValueChanged.push_back([&runtime, hear = row.hear, volumeOf](float v) {
            hear(runtime.audio, static_cast<float>(volumeOf(v)) / 100.0f);
        });
        slider.onValueSet.push_back([&runtime, keep = row.keep, sample = row.sample, volumeOf](float v) {
            keep(runtime, volumeOf(v));
            if (sample) runtime.audio.play(sound::names::uiPress);
        });
    }
}

void buildLevelPauseMenu(LevelSceneParts& parts) {
    engine::Scene& scene = *parts.scene;
    SceneObject& flow = scene.createObject("LevelFlow");
    // Every scene that can open the game has its own advertising manager (a guest's level is
    // part of a game another device opened).
    if (!parts.guest) {
        flow.addComponent<game::AdManagerScript>();
        flow.addComponent<game::PlayAdAtStartScript>();
    }
    // Both level scenes are played with the phone upright: the shared screen splits it into
    // two halves that are each about as wide as they are tall.
    flow.addComponent<game::SetOrientationToPortraitScript>();
    flow.addComponent<game::CustomSkyRotater>().rotationSpeed = kSkyDegreesPerSecond;
    auto& changer = flow.addComponent<game::SceneChangerScript>();

    if (!parts.canvas) return;
    // A guest's level is the host's to save: a guest's scene has no saving at all.
    game::SavingTriggers* saving = parts.guest ? nullptr : &buildSaving(parts, flow);
    if (saving) {
        // Every autosave is followed by an advertisement.
        saving->onAutosaveDone = [] { game::AdManagerScript::PlayAdOnInstance(); };
        saving->levelDataManagerScript = parts.levelData;
    }
    // Leaving for the menu saves the level first, as quitting does.
    changer.savingUIManager = saving;

    if (parts.pauseMenu) {
        const layout::PauseLayout& at = parts.sharedScreen ? layout::shared::pause : layout::single::pause;
        if (saving) {
            auto& save = ui::button(*parts.pauseMenu, "SaveButton", at.save, "Save");
            save.onClick.push_back([saving] { saving->Save(); });
            save.quiet = true;  // the save says done or failed
        }
        ui::button(*parts.pauseMenu, "MainMenuScene", at.mainMenu, "Main menu").onClick.push_back([&changer] {
            changer.MainMenuScene();
        });
        // Quitting saves the level first (the saving component hears the quit).
        ui::button(*parts.pauseMenu, "QuitGame", at.quit, "Quit").onClick.push_back([&changer] { changer.QuitGame(); });
        if (!parts.guest) buildModeSwitch(parts, flow, at);
        buildColours(parts, flow);
        buildSoundSliders(parts, parts.sharedScreen ? layout::shared::sound : layout::single::sound);
    }

    // Last, so it covers everything else until the level is ready.
    SceneObject& black = ui::panel(*parts.canvas, "BlackPanel", ui::fill, {0, 0, 0, 1});
    black.getComponent<engine::ui::RectLayout>()->overlay = true;
    // It catches every touch while shown: a finger must not walk or tap on a map the player
    // cannot see yet.
    auto& wait = flow.addComponent<game::WaitABitUntilSceneStart>();
    wait.waitTimeInt = kBlackPanelSeconds;
    wait.blackPanel = &black;

    // Escape closes the pause menu or a more-tiles panel, whichever is on top, and with none
    // open pauses the game.
    auto& escape = flow.addComponent<game::EscapeKeyScript>();
    // Nor do the play keys and pads reach behind a save's panel (P would open or close the pause
    // menu whose speed the save gives back).
    std::vector<SceneObject*> savingPanels;
    if (saving) savingPanels = {saving->savingPanel(), saving->autosavingPanel()};
    escape.covers = {&black};
    escape.covers.insert(escape.covers.end(), savingPanels.begin(), savingPanels.end());
    if (parts.keys) parts.keys->covers = savingPanels;
    if (parts.sharedKeys) parts.sharedKeys->covers = savingPanels;
    if (game::ToggleModesScript* modes = parts.modes) {
        escape.panels = {{parts.pauseMenu, [modes] { modes->PauseMenuToggle(); }},
                         {parts.players[0].moreTilesPanel, [modes] { modes->MoreTilesPanelToggle(); }}};
        escape.whenNothingIsOpen = [modes] { modes->PauseMenuToggle(); };
    } else if (game::SharedModeToggleDrawingScript* modes = parts.sharedModes) {
        escape.panels = {{parts.pauseMenu, [modes] { modes->PauseMenuToggle(); }},
                         {parts.players[1].moreTilesPanel, [modes] { modes->P2MoreTilesPanelToggle(); }},
                         {parts.players[0].moreTilesPanel, [modes] { modes->P1MoreTilesPanelToggle(); }}};
        escape.whenNothingIsOpen = [modes] { modes->PauseMenuToggle(); };
    }
}

}  // namespace scenes
