#include "art/TileArt.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/CellLayer.h"
#include "engine/tiles/Grid.h"
#include "engine/ui/InputField.h"
#include "game/menu/PrefsColorScript.h"
#include "game/play/movement/AvatarLook.h"
#include "game/play/movement/CameraFollowScript.h"
#include "game/play/movement/StayWithinLevelReach.h"
#include "game/play/terrain/TerrainContact.h"
#include "game/together/GuestLevelData.h"
#include "game/world/LevelDataManager.h"
#include "game/world/LevelLayers.h"
#include "game/world/LevelTextReader.h"
#include "game/world/SharedModeLevelDataManagerScript.h"
#include "game/world/TileAssets.h"
#include "game/world/TileLayer.h"
#include "scenes/common/UiFactory.h"
#include "scenes/level/LevelLayout.h"
#include "scenes/level/LevelSceneParts.h"

namespace scenes {

namespace {

constexpr float levelCameraSize = 15;
// A half of the screen is half as tall: at half the size a cell looks as big as alone.
constexpr float sharedCameraSize = levelCameraSize / 2;
constexpr engine::Vec3 cameraHome{0, 0, -10};
// Player 2 starts beside player 1 (see the play step); the level keeps only player 1's place.
constexpr engine::Vec3 player2Home{2, 0, -10};
constexpr float avatarRadius = 0.4f;

engine::CellLayer& makeLayer(engine::SceneObject& grid, game::TileLayer which) {
    engine::SceneObject& o = grid.scene().createObject(game::tileLayerName(which), &grid);
    auto& layer = o.addComponent<engine::CellLayer>();
    layer.sortOrder = static_cast<int>(which);
    // The avatar walks over every layer but the collider one; the others only tell the
    // terrain components what it stands on.
    layer.triggerArea = which != game::TileLayer::collider;
    layer.solid = which == game::TileLayer::collider;
    return layer;
}

engine::Camera& makeCamera(engine::Scene& scene, const char* name, float size = levelCameraSize) {
    engine::SceneObject& o = scene.createObject(name);
    o.setPosition(cameraHome);
    auto& camera = o.addComponent<engine::Camera>();
    camera.orthographicSize = size;
    return camera;
}

// The body is added before StayWithinLevelReach because that component is handed a pointer to it;
// the tag is what differs between the two players' avatars besides name and place.
engine::SceneObject& makeAvatar(engine::Scene& scene, const char* name, const char* tag, engine::Vec3 home) {
    engine::SceneObject& avatar = scene.createObject(name);
    avatar.setTag(tag);
    avatar.setPosition(home);
    auto& body = avatar.addComponent<engine::Body>();
    body.setCircle(avatarRadius);
    body.setGravityScale(0);  // only cliffs and waterfalls pull the avatar
    avatar.addComponent<engine::SpriteView>().sprite = art::avatarSprite();
    avatar.addComponent<game::StayWithinLevelReach>().body = &body;
    return avatar;
}

// The avatar's shadow and its rings on the water, each an object of its own beneath it, and
// what keeps them and its own picture true to where it stands.
void dressAvatar(engine::SceneObject& avatar, const LevelSceneParts& parts) {
    engine::Scene& scene = avatar.scene();
    auto& look = avatar.addComponent<game::AvatarLook>();
    look.view = avatar.getComponent<engine::SpriteView>();
    auto& shadow = scene.createObject(avatar.name() + "Shadow").addComponent<engine::SpriteView>();
    shadow.sprite = art::avatarShadowSprite();
    shadow.order = -2;  // under the facing mark and the avatars
    auto& ripple = scene.createObject(avatar.name() + "Ripple").addComponent<engine::SpriteView>();
    ripple.sprite = art::rippleFrames().front();
    ripple.order = -1;  // its near half shows below the wading avatar's water line
    ripple.object().setActive(false);
    look.shadow = &shadow;
    look.ripple = &ripple;
    look.liquid = parts.liquid;
    look.waterfall = parts.waterfall;
    look.cliffFace = parts.cliffFace;
    look.water = &game::tileAssets().WaterBase;
}

// Each player sees their own avatar in their own half: player 1 the bottom, player 2 the top.
engine::Camera& makePlayerCamera(engine::Scene& scene, const char* name, engine::SceneObject& avatar, int half) {
    engine::Camera& camera = makeCamera(scene, name, sharedCameraSize);
    // Half 0 gives {0, 0, 1, 0.5} and half 1 gives {0, 0.5, 1, 0.5}. The UI root step splits the
    // canvas by the same index, so the two must change together.
    camera.viewport = {0, half * 0.5f, 1, 0.5f};
    // The follower runs before the drag and the taps, so both read this frame's view.
    camera.object().addComponent<game::CameraFollowScript>().target = &avatar;
    return camera;
}

engine::ui::InputField& levelTextField(engine::SceneObject& parent, const char* name, engine::Rect rect,
                                       const char* hint, game::LevelDataManager& data) {
    engine::ui::InputField& field = ui::inputField(parent, name, rect, hint);
    field.characterFilter = ui::levelTextCharacter;
    field.characterLimit = game::maxLevelTextCharacters;
    // The handler holds references to the manager and to this very field, so both must still exist
    // whenever the field is selected.
    field.onSelected.push_back([&data, &field] { data.InputFieldOnSelectOpen(&field); });
    return field;
}

}  // namespace

void buildLevelWorld(LevelSceneParts& parts) {
    engine::Scene& scene = *parts.scene;

    engine::SceneObject& gridObject = scene.createObject("Grid");
    parts.grid = &gridObject.addComponent<engine::Grid>();
    parts.ground = &makeLayer(gridObject, game::TileLayer::ground);
    parts.liquid = &makeLayer(gridObject, game::TileLayer::liquid);
    parts.waterfall = &makeLayer(gridObject, game::TileLayer::waterfall);
    parts.cliffFace = &makeLayer(gridObject, game::TileLayer::cliffFace);
    parts.cliffEdge = &makeLayer(gridObject, game::TileLayer::cliffEdge);
    parts.collider = &makeLayer(gridObject, game::TileLayer::collider);
    game::linkLevelLooks(
        {parts.ground, parts.liquid, parts.waterfall, parts.cliffFace, parts.cliffEdge, parts.collider});

    engine::SceneObject& avatar = makeAvatar(scene, "Avatar", game::TerrainContact::playerTag, cameraHome);
    engine::Body& body = *avatar.getComponent<engine::Body>();
    parts.players[0].avatar = &avatar;
    parts.players[0].avatarBody = &body;
    dressAvatar(avatar, parts);
    avatar.getComponent<engine::SpriteView>()->color =
        game::PrefsColorScript::ColorOfText(game::PrefsColorScript::player1StartColor).value();

    if (parts.sharedScreen) {
        engine::SceneObject& avatar2 = makeAvatar(scene, "Avatar2", game::TerrainContact::player2Tag, player2Home);
        // Until a colour is chosen, player 2's avatar is a pale blue, so the two are told apart.
        avatar2.getComponent<engine::SpriteView>()->color =
            game::PrefsColorScript::ColorOfText(game::PrefsColorScript::player2StartColor).value();
        parts.players[1].avatar = &avatar2;
        parts.players[1].avatarBody = avatar2.getComponent<engine::Body>();
        dressAvatar(avatar2, parts);
        parts.players[0].camera = &makePlayerCamera(scene, "P1Camera", avatar, 0);
        parts.players[1].camera = &makePlayerCamera(scene, "P2Camera", avatar2, 1);
        parts.players[1].cameraObject = &parts.players[1].camera->object();
    } else {
        parts.players[0].camera = &makeCamera(scene, "MainCamera");
        parts.drawCamera = &makeCamera(scene, "DrawCamera");
        parts.drawCameraObject = &parts.drawCamera->object();
        parts.drawCameraObject->addComponent<game::StayWithinLevelReach>();
        parts.drawCameraObject->setActive(false);
    }
    parts.players[0].cameraObject = &parts.players[0].camera->object();

    engine::SceneObject& dataObject = scene.createObject("LevelData");
    game::SharedModeLevelDataManagerScript* shared =
        parts.sharedScreen ? &dataObject.addComponent<game::SharedModeLevelDataManagerScript>() : nullptr;
    game::LevelDataManager& data = shared        ? *shared
                                   : parts.guest ? dataObject.addComponent<game::together::GuestLevelData>()
                                                 : dataObject.addComponent<game::LevelDataManager>();
    data._groundTilemap = parts.ground;
    data._liquidTilemap = parts.liquid;
    data._waterfallTilemap = parts.waterfall;
    data._cliffFaceTilemap = parts.cliffFace;
    data._cliffEdgeTilemap = parts.cliffEdge;
    data._colliderTilemap = parts.collider;
    data.saveFileSlotNumber = parts.slot;
    data.playerRigidBody = &body;
    data.playerIcon = &avatar;
    data.panZoomCamera = parts.players[0].camera;
    parts.levelData = &data;

    if (!parts.pauseMenu) return;
    const layout::PauseLayout& at = parts.sharedScreen ? layout::shared::pause : layout::single::pause;
    parts.players[0].lvlNameInputField =
        &levelTextField(*parts.pauseMenu, "lvlNameInputField", at.name, "Level name", data);
    parts.players[0].lvlDescriptionInputField =
        &levelTextField(*parts.pauseMenu, "lvlDescriptionInputField", at.description, "Level description", data);
    data.lvlNameInputField = parts.players[0].lvlNameInputField;
    data.lvlDescriptionInputField = parts.players[0].lvlDescriptionInputField;
    if (shared) {
        // Player 2's own notes: the level's name and description are player 1's pair.
        parts.players[1].lvlNameInputField = &levelTextField(
            *parts.pauseMenu, "p2LvlNameInputField", layout::shared::p2Name, "Player 2: name (not saved)", data);
        parts.players[1].lvlDescriptionInputField =
            &levelTextField(*parts.pauseMenu, "p2LvlDescriptionInputField", layout::shared::p2Description,
                            "Player 2: notes (not saved)", data);
        shared->p2LvlNameInputField = parts.players[1].lvlNameInputField;
        shared->p2LvlDescriptionInputField = parts.players[1].lvlDescriptionInputField;
    }
}

}  // namespace scenes
