// Play in the shared-screen level: each player's drag and taps by the half their fingers land
// in, each player's keys and pad, what each kind of terrain does to either avatar, each
// player's draw mode and more-tiles panel and the shared pause menu, each player's HUD in
// their half and the pause button on the line between them.
#include <array>

#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/CellLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/painting/painters/SharedModeCreateTilesScript.h"
#include "game/play/controls/SharedKeyboardAndPadPlay.h"
#include "game/play/modes/SharedModeToggleDrawingScript.h"
#include "game/play/movement/SharedModeJustPan.h"
#include "game/play/movement/StartBeside.h"
#include "game/play/movement/WheelZoom.h"
#include "game/play/taps/HarvestRing.h"
#include "game/play/taps/SharedModeInteractWithTilemapScript.h"
#include "game/play/taps/TapTiles.h"
#include "game/play/terrain/CliffTilemapInterxnScript.h"
#include "game/play/terrain/FootstepSounds.h"
#include "game/play/terrain/SharedModeBaseTilesInterxnScript.h"
#include "game/play/terrain/SharedModeCliffTilemapInterxnScript.h"
#include "game/play/terrain/SharedModeWaterTilesInterxnScript.h"
#include "game/play/terrain/SharedModeWaterfallTilemapInterxnScript.h"
#include "game/ui_input/SharedScreenInput.h"
#include "game/world/SharedModeLevelDataManagerScript.h"
#include "scenes/common/UiFactory.h"
#include "scenes/level/LevelLayout.h"
#include "scenes/level/LevelPlayParts.h"
#include "scenes/level/LevelSceneParts.h"

namespace scenes {

namespace {

// Where each half's HUD keeps to.
constexpr engine::Vec2 topLeft{0, 1};

void buildSharedTerrain(LevelSceneParts& parts, game::SharedModeJustPan& pan) {
    if (!parts.ground || !parts.liquid || !parts.waterfall || !parts.cliffFace || !parts.cliffEdge) return;
    auto& ground = parts.ground->object().addComponent<game::SharedModeBaseTilesInterxnScript>();
    auto& water = parts.liquid->object().addComponent<game::SharedModeWaterTilesInterxnScript>();
    auto& waterfall = parts.waterfall->object().addComponent<game::SharedModeWaterfallTilemapInterxnScript>();
    auto& cliff = parts.cliffFace->object().addComponent<game::SharedModeCliffTilemapInterxnScript>();
    parts.cliffEdge->object().addComponent<game::CliffLayerRelay>().cliff = &cliff;

    ground.playerRigidBody = water.playerRigidBody = waterfall.playerRigidBody = cliff.playerRigidBody =
        parts.players[0].avatarBody;
    ground.player2RigidBody = water.player2RigidBody = waterfall.player2RigidBody = cliff.player2RigidBody =
        parts.players[1].avatarBody;
    ground.waterTilemapScript = &water;
    ground.justPanScript = &pan;
    water.waterDragAmt = waterDrag;
    water.baseTilesBool = &ground;
    water.justPanScript = &pan;
    cliff.watTilemapScript = &waterfall;
    cliff.baseTilemapScript = &ground;
    waterfall.cliffTilemapScript = &cliff;
    waterfall.baseTilemapScript = &ground;

    const std::array<const bool*, 2> onGround{&ground.p1IsOnBaseTilemap, &ground.p2IsOnBaseTilemap},
        inWater{&water.p1IsOnWaterTilemap, &water.p2IsOnWaterTilemap},
        onCliff{&cliff.p1IsOnCliffTilemap, &cliff.p2IsOnCliffTilemap},
        onWaterfall{&waterfall.p1IsOnWatTilemap, &waterfall.p2IsOnWatTilemap};
    for (int p = 0; p < 2; ++p) {
        if (!parts.players[p].avatar) continue;
        auto& steps = parts.players[p].avatar->addComponent<game::FootstepSounds>();
        steps.body = parts.players[p].avatarBody;
        steps.groundLayer = parts.ground;
        steps.onGround = onGround[p];
        steps.inWater = inWater[p];
        steps.onCliff = onCliff[p];
        steps.onWaterfall = onWaterfall[p];
    }
}

// A player's draw and more-tiles buttons and draw-mode label, along the top of their half, and
// the mark of whose half it is. They keep to the half's top-left corner, so in a landscape
// window too they stand together in one row at the half's edge. Returns the draw button's
// handler, for the player's keys and pad.
std::function<void()> buildPlayerHud(engine::SceneObject& half, const std::string& prefix,
                                     std::function<bool()> toggleDrawing, std::function<void()> toggleMoreTiles,
                                     engine::SceneObject*& drawModeText) {
    const layout::HudLayout& at = layout::shared::hud;
    std::function<void()> draw = drawModeButton(half, prefix + "DrawModeToggle", at.drawMode, std::move(toggleDrawing));
    auto& moreTiles = ui::button(half, prefix + "MoreTilesPanelToggle", at.moreTiles, "More tiles");
    moreTiles.onClick.push_back(std::move(toggleMoreTiles));
    drawModeText = &drawModeLabel(half, prefix + "DrawModeText", at.drawModeLabel);
    for (engine::SceneObject* o : {half.findChild(prefix + "DrawModeToggle"), &moreTiles.object(), drawModeText})
        if (o) ui::pinTo(*o, topLeft);
    const engine::Rect mark = layout::shared::playerMark;
    engine::SceneObject& tag = ui::panel(half, prefix + "PlayerMark", mark, ui::style::panel);
    // A mark, not a control: touches go through it to the map.
    if (auto* image = tag.getComponent<engine::ui::Image>()) image->receivesPointer = false;
    // Over the dimmed view (the half's first child) but under the player's panels, so an open
    // more-tiles panel hides it rather than it hiding a picture.
    tag.setSiblingIndex(1);
    ui::pinTo(tag, topLeft);
    ui::label(tag, prefix + "PlayerMarkText", {0, 0, mark.w, mark.h}, prefix, 44).bold = true;
    return draw;
}

void buildModes(LevelSceneParts& parts, game::SharedModeToggleDrawingScript& modes,
                game::SharedKeyboardAndPadPlay& keys) {
    modes.p1MoreTilesPanel = parts.players[0].moreTilesPanel;
    modes.p2MoreTilesPanel = parts.players[1].moreTilesPanel;
    modes.p1CoverSreenPanel = parts.players[0].coverPanel;
    modes.p2CoverScreenPanel = parts.players[1].coverPanel;
    modes.p1PalettePanel = parts.players[0].palettePanel;
    modes.p2PalettePanel = parts.players[1].palettePanel;
    modes.setTilesScript = parts.sharedPainter;
    modes.p1WhichFociScript = modes.p1WhichTileScript = parts.p1PaletteFocus;
    modes.p2WhichFociScript = modes.p2WhichTileScript = parts.p2PaletteFocus;
    modes.p1x1BrushSizeButton = parts.players[0].oneCellBrush;
    modes.p2x1BrushSizeButton = parts.players[1].oneCellBrush;
    modes.pauseMenuPanel = parts.pauseMenu;

    if (parts.players[0].half && parts.players[1].half) {
        keys.p1DrawModeToggle = buildPlayerHud(
            *parts.players[0].half, "P1",
            [&modes] {
                modes.P1ToggleDrawing();
                return modes.p1DrawModeIsOn;
            },
            [&modes] { modes.P1MoreTilesPanelToggle(); }, modes.p1DrawModeIsOnUIText);
        keys.p2DrawModeToggle = buildPlayerHud(
            *parts.players[1].half, "P2",
            [&modes] {
                modes.P2ToggleDrawing();
                return modes.p2DrawModeIsOn;
            },
            [&modes] { modes.P2MoreTilesPanelToggle(); }, modes.p2DrawModeIsOnUIText);
    }
    if (parts.hud) {
        auto& pause = ui::button(*parts.hud, "PauseMenuToggle", layout::shared::pauseButton, "Pause");
        pause.onClick.push_back([&modes] { modes.PauseMenuToggle(); });
        // The end of player 1's row: kept by the top-left corner of player 1's half.
        ui::pinTo(pause.object(), {0, 0.5f});
    }
    auto* level = dynamic_cast<game::SharedModeLevelDataManagerScript*>(parts.levelData);
    buildPauseMenuPlay(
        parts, [&modes] { modes.PauseMenuToggle(); },
        [level, &modes] {
            if (level) level->SpawnInMapCenter();
            // The move is seen: the menu closes on the map's centre.
            if (modes.isPauseMenuOpen) modes.PauseMenuToggle();
        });
}

}  // namespace

void buildSharedLevelPlay(LevelSceneParts& parts) {
    engine::Scene& scene = *parts.scene;
    if (!parts.players[0].camera || !parts.players[1].camera) return;
    setUpAvatarPhysics(scene, {parts.players[0].avatarBody, parts.players[1].avatarBody});
    // Every frame's touches are sorted out between the players before anyone reads them.
    scene.service<game::SharedScreenInput>();

    engine::SceneObject& play = scene.createObject("SharedPlay");
    // Player 2 starts beside player 1, wherever the level put player 1.
    auto& beside = play.addComponent<game::StartBeside>();
    beside.placed = parts.players[1].avatar;
    beside.besideThis = parts.players[0].avatar;
    auto& pan = play.addComponent<game::SharedModeJustPan>();
    pan.p1BaseCamera = parts.players[0].camera;
    pan.p1RigidBody = parts.players[0].avatarBody;
    pan.p2BaseCamera = parts.players[1].camera;
    pan.p2RigidBody = parts.players[1].avatarBody;

    auto& taps = play.addComponent<game::SharedModeInteractWithTilemapScript>();
    taps.p1BaseCamera = parts.players[0].camera;
    taps.p2BaseCamera = parts.players[1].camera;
    taps.grid = parts.grid;
    taps.colliderTilemap = parts.collider;
    game::useCatalogueTapTiles(taps);
    if (parts.hud)
        for (game::SharedPlayer who : {game::SharedPlayer::one, game::SharedPlayer::two}) {
            auto& ring = play.addComponent<game::HarvestRing>();
            ring.ring =
                &harvestRingImage(*parts.hud, who == game::SharedPlayer::one ? "P1HarvestRing" : "P2HarvestRing");
            ring.press = [&taps, who] { return taps.harvestPress(who); };
        }

    buildSharedTerrain(parts, pan);

    // A desktop's wheel zooms the view under the pointer, each player's apart; the cameras
    // follow the avatars, so each stays centred on its own.
    for (engine::Camera* camera : {parts.players[0].camera, parts.players[1].camera})
        camera->object().addComponent<game::WheelZoom>().baseCamera = camera;

    auto& modes = scene.createObject("ModeSwitch").addComponent<game::SharedModeToggleDrawingScript>();
    modes.panScript = &pan;
    modes.interactWithTilesScript = &taps;

    // W/A/S/D and the first pad for player 1, the arrows and the second pad for player 2.
    auto& keys = play.addComponent<game::SharedKeyboardAndPadPlay>();
    keys.drag = &pan;
    keys.taps = &taps;
    keys.modes = &modes;
    keys.p1Camera = parts.players[0].camera;
    keys.p2Camera = parts.players[1].camera;
    keys.p1FacingMarker = &facingMarker(scene, "P1FacingMarker");
    keys.p2FacingMarker = &facingMarker(scene, "P2FacingMarker");
    buildModes(parts, modes, keys);
    parts.sharedModes = &modes;
    parts.sharedKeys = &keys;
}

}  // namespace scenes
