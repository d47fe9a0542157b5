// Play in the single-player level: the avatar drag and the pinch on the play camera, the camera
// that follows the avatar, taps on tiles, what each kind of terrain does to the avatar, the
// mode controller, the HUD buttons, keyboard and gamepad play and the play part of the pause
// menu.
#include <functional>

#include "art/TileArt.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/CellLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/play/controls/KeyboardAndPadPlay.h"
#include "game/play/modes/ToggleModesScript.h"
#include "game/play/movement/CameraFollowScript.h"
#include "game/play/movement/JustPan.h"
#include "game/play/movement/JustZoom.h"
#include "game/play/movement/MouseDragCamera.h"
#include "game/play/movement/WheelZoom.h"
#include "game/play/taps/HarvestRing.h"
#include "game/play/taps/InteractWithTilemapScript.h"
#include "game/play/taps/TapTiles.h"
#include "game/play/terrain/BaseTilesInterxnScript.h"
#include "game/play/terrain/CliffTilemapInterxnScript.h"
#include "game/play/terrain/FootstepSounds.h"
#include "game/play/terrain/WaterTilesInterxnScripts.h"
#include "game/play/terrain/WaterfallTilemapInterxnScript.h"
#include "game/world/LevelDataManager.h"
#include "scenes/common/UiFactory.h"
#include "scenes/level/LevelLayout.h"
#include "scenes/level/LevelPlayParts.h"
#include "scenes/level/LevelSceneParts.h"

namespace scenes {

namespace {

// How the avatar feels. On ground it is moved by position, so only water, cliffs and
// waterfalls feel these: a light avatar answers a push at once, water drags it to a wade,
// and the pull down the screen (times the slope's gravity scale) makes a cliff a quick
// slide rather than a fall.
constexpr float avatarMass = 0.01f;
constexpr float worldGravity = 2.0f;

void buildTerrain(LevelSceneParts& parts, game::JustPan& pan) {
    if (!parts.ground || !parts.liquid || !parts.waterfall || !parts.cliffFace || !parts.cliffEdge) return;
    auto& ground = parts.ground->object().addComponent<game::BaseTilesInterxnScript>();
    auto& water = parts.liquid->object().addComponent<game::WaterTilesInterxnScripts>();
    auto& waterfall = parts.waterfall->object().addComponent<game::WaterfallTilemapInterxnScript>();
    auto& cliff = parts.cliffFace->object().addComponent<game::CliffTilemapInterxnScript>();
    parts.cliffEdge->object().addComponent<game::CliffLayerRelay>().cliff = &cliff;

    ground.playerRigidBody = parts.players[0].avatarBody;
    ground.waterTilemapScript = &water;
    ground.justPanScript = &pan;
    water.playerRigidBody = parts.players[0].avatarBody;
    water.waterDragAmt = waterDrag;
    water.baseTilesBool = &ground;
    water.justPanScript = &pan;
    cliff.playerRigidBody = parts.players[0].avatarBody;
    cliff.watTilemapScript = &waterfall;
    cliff.baseTilemapScript = &ground;
    waterfall.playerRigidBody = parts.players[0].avatarBody;
    waterfall.cliffTilemapScript = &cliff;
    waterfall.baseTilemapScript = &ground;

    if (!parts.players[0].avatar) return;
    auto& steps = parts.players[0].avatar->addComponent<game::FootstepSounds>();
    steps.body = parts.players[0].avatarBody;
    steps.groundLayer = parts.ground;
    steps.onGround = &ground.isOnBaseTilemap;
    steps.inWater = &water.isOnWaterTilemap;
    steps.onCliff = &cliff.isOnCliffTilemap;
    steps.onWaterfall = &waterfall.isOnWatTilemap;
}

// Builds the HUD buttons; returns the draw-mode button's handler, which the keys and pads use
// too so that its label always tells the mode.
std::function<void()> buildHud(LevelSceneParts& parts, game::ToggleModesScript& modes) {
    if (!parts.hud) return {};
    engine::SceneObject& hud = *parts.hud;
    const layout::HudLayout& at = layout::single::hud;
    std::function<void()> toggleDraw = drawModeButton(hud, "DrawModeToggle", at.drawMode, [&modes] {
        modes.DrawModeToggle();
        return modes.isDrawModeOn;
    });
    ui::button(hud, "MoreTilesPanelToggle", at.moreTiles, "More tiles").onClick.push_back([&modes] {
        modes.MoreTilesPanelToggle();
    });
    ui::button(hud, "PauseMenuToggle", layout::single::pauseButton, "Pause").onClick.push_back([&modes] {
        modes.PauseMenuToggle();
    });
    modes.drawText = &drawModeLabel(hud, "DrawModeText", at.drawModeLabel);
    return toggleDraw;
}

// Keys and pads: walking, the tap on the faced cell, draw mode, pause and zoom.
void buildKeyboardAndPadPlay(LevelSceneParts& parts, game::JustPan& pan, game::InteractWithTilemapScript& taps,
                             game::ToggleModesScript& modes, std::function<void()> toggleDraw) {
    engine::SceneObject& marker = facingMarker(*parts.scene, "FacingMarker");
    auto& keys = parts.players[0].cameraObject->addComponent<game::KeyboardAndPadPlay>();
    keys.drag = &pan;
    keys.taps = &taps;
    keys.modes = &modes;
    keys.mainCamera = parts.players[0].camera;
    keys.drawCamera = parts.drawCamera;
    keys.drawModeToggle = std::move(toggleDraw);
    keys.facingMarker = &marker;
    parts.keys = &keys;
}

}  // namespace

engine::SceneObject& facingMarker(engine::Scene& scene, const std::string& name) {
    engine::SceneObject& marker = scene.createObject(name);
    auto& sprite = marker.addComponent<engine::SpriteView>();
    sprite.sprite = art::facingMarkerSprite();
    sprite.order = -1;  // under the avatars
    marker.setActive(false);
    return marker;
}

void setUpAvatarPhysics(engine::Scene& scene, std::initializer_list<engine::Body*> avatars) {
    scene.service<engine::PhysicsWorld>().setGravity(worldGravity);
    for (engine::Body* body : avatars) {
        if (!body) continue;
        body->setMass(avatarMass);
        body->setGravityScale(0);
    }
}

std::function<void()> drawModeButton(engine::SceneObject& parent, const std::string& name, engine::Rect rect,
                                     std::function<bool()> toggle) {
    auto& draw = ui::button(parent, name, rect, "Draw");
    if (engine::ui::Text* label = ui::buttonLabel(draw)) label->alsoShown = {"Play"};
    std::function<void()> handler = [toggle = std::move(toggle), &draw] {
        const bool drawing = toggle();
        if (engine::ui::Text* label = ui::buttonLabel(draw)) label->text = drawing ? "Play" : "Draw";
    };
    draw.onClick.push_back(handler);
    return handler;
}

engine::SceneObject& harvestRingImage(engine::SceneObject& hud, const std::string& name) {
    // Wide enough to show round a fingertip. Its picture is the step the press has reached.
    constexpr float side = 240;
    engine::ui::Image& ring = ui::image(hud, name, {0, 0, side, side}, engine::noSprite);
    // The finger under it presses the map, not the ring.
    ring.receivesPointer = false;
    ring.object().setActive(false);
    return ring.object();
}

engine::SceneObject& drawModeLabel(engine::SceneObject& parent, const std::string& name, engine::Rect rect) {
    engine::ui::Text& label = ui::label(parent, name, rect, "draw mode", 48, ui::style::text);
    label.bold = true;
    label.object().setActive(false);
    return label.object();
}

void buildPauseMenuPlay(LevelSceneParts& parts, std::function<void()> resume, std::function<void()> spawn) {
    if (!parts.pauseMenu) return;
    const layout::PauseLayout& at = parts.sharedScreen ? layout::shared::pause : layout::single::pause;
    ui::button(*parts.pauseMenu, "ResumeButton", at.resume, "Resume").onClick.push_back(std::move(resume));
    ui::button(*parts.pauseMenu, "SpawnInMapCenter", at.spawn, "To map centre").onClick.push_back(std::move(spawn));
}

void buildLevelPlay(LevelSceneParts& parts) {
    if (parts.sharedScreen) {
        buildSharedLevelPlay(parts);
        return;
    }
    engine::Scene& scene = *parts.scene;
    if (!parts.players[0].cameraObject || !parts.players[0].camera) return;
    engine::SceneObject& mainCam = *parts.players[0].cameraObject;

    setUpAvatarPhysics(scene, {parts.players[0].avatarBody});

    // The follower runs first, so the drag and the taps read this frame's view.
    mainCam.addComponent<game::CameraFollowScript>().target = parts.players[0].avatar;
    auto& pan = mainCam.addComponent<game::JustPan>();
    pan.baseCamera = parts.players[0].camera;
    pan.playerRigidBody = parts.players[0].avatarBody;
    auto& pinch = mainCam.addComponent<game::JustZoom>();
    pinch.baseCamera = parts.players[0].camera;
    // The play camera follows the avatar, so its wheel zoom keeps the avatar centred.
    auto& wheel = mainCam.addComponent<game::WheelZoom>();
    wheel.baseCamera = parts.players[0].camera;
    wheel.pinch = &pinch;
    // The draw camera's object is shown only in draw mode, so its pinch, wheel and mouse drag
    // work only there. The wheel zooms at the pointer, and the right or middle button moves
    // the view while the left one paints.
    if (parts.drawCameraObject && parts.drawCamera) {
        auto& drawPinch = parts.drawCameraObject->addComponent<game::JustZoom>();
        drawPinch.baseCamera = parts.drawCamera;
        auto& drawWheel = parts.drawCameraObject->addComponent<game::WheelZoom>();
        drawWheel.baseCamera = parts.drawCamera;
        drawWheel.pinch = &drawPinch;
        drawWheel.zoomAtPointer = true;
        parts.drawCameraObject->addComponent<game::MouseDragCamera>().baseCamera = parts.drawCamera;
    }

    auto& taps = mainCam.addComponent<game::InteractWithTilemapScript>();
    taps.m_camera = parts.players[0].camera;
    taps.grid = parts.grid;
    taps.colliderTilemap = parts.collider;
    game::useCatalogueTapTiles(taps);
    if (parts.hud) {
        auto& ring = mainCam.addComponent<game::HarvestRing>();
        ring.ring = &harvestRingImage(*parts.hud, "HarvestRing");
        ring.press = [&taps] { return taps.harvestPress(); };
    }

    buildTerrain(parts, pan);

    auto& modes = scene.createObject("ModeSwitch").addComponent<game::ToggleModesScript>();
    modes.main_camera = &mainCam;
    modes.DrawCamera = parts.drawCameraObject;
    modes.soloPanZoomAbility = &pan;
    modes.interactWithTilesScript = &taps;
    modes.moreTilesPanel = parts.players[0].moreTilesPanel;
    modes.whichFociScript = parts.paletteFocus;
    modes.defaultBrushSizeButton = parts.defaultBrushSizeButton;
    modes.palettePanel = parts.players[0].palettePanel;
    std::function<void()> toggleDraw = buildHud(parts, modes);
    game::LevelDataManager* level = parts.levelData;
    engine::Body* avatar = parts.players[0].avatarBody;
    buildPauseMenuPlay(
        parts, [&modes] { modes.PauseMenuToggle(); },
        [level, avatar, &modes] {
            if (level && avatar) level->SpawnInMapCenter(avatar);
            // The move is seen: the menu closes on the map's centre.
            if (modes.isPauseMenuOpen) modes.PauseMenuToggle();
        });
    modes.pauseMenuPanel = parts.pauseMenu;
    buildKeyboardAndPadPlay(parts, pan, taps, modes, std::move(toggleDraw));

    parts.pan = &pan;
    parts.interact = &taps;
    parts.modes = &modes;
}

}  // namespace scenes
