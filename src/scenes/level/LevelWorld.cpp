#include "art/TileArt.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/Grid.h"
#include "engine/tiles/TileLayer.h"
#include "engine/ui/InputField.h"
#include "game/world/LevelDataManager.h"
#include "game/world/LevelTextReader.h"
#include "game/world/SlotOpenMark.h"
#include "game/world/TileLayer.h"
#include "scenes/common/UiFactory.h"
#include "scenes/level/LevelSceneParts.h"

namespace scenes {

namespace {

constexpr float levelCameraSize = 15;
constexpr engine::Vec3 cameraHome{0, 0, -10};
constexpr float avatarRadius = 0.4f;

engine::TileLayer& makeLayer(engine::SceneObject& grid, game::TileLayer which) {
    engine::SceneObject& o = grid.scene().createObject(game::tileLayerName(which), &grid);
    auto& layer = o.addComponent<engine::TileLayer>();
    layer.sortOrder = static_cast<int>(which);
    // The avatar walks over every layer but the collider one; the others only tell the
    // terrain components what it stands on.
    layer.triggerArea = which != game::TileLayer::collider;
    layer.solid = which == game::TileLayer::collider;
    return layer;
}

engine::Camera& makeCamera(engine::Scene& scene, const char* name) {
    engine::SceneObject& o = scene.createObject(name);
    o.setPosition(cameraHome);
    auto& camera = o.addComponent<engine::Camera>();
    camera.orthographicSize = levelCameraSize;
    return camera;
}

engine::ui::InputField& levelTextField(engine::SceneObject& parent, const char* name, engine::Rect rect,
                                       const char* hint, game::LevelDataManager& data) {
    engine::ui::InputField& field = ui::inputField(parent, name, rect, hint);
    field.characterFilter = ui::levelTextCharacter;
    field.characterLimit = game::maxLevelTextCharacters;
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

    engine::SceneObject& avatar = scene.createObject("Avatar");
    avatar.setTag("Player");
    avatar.setPosition(cameraHome);
    auto& body = avatar.addComponent<engine::Body>();
    body.setCircle(avatarRadius);
    body.setGravityScale(0);  // only cliffs and waterfalls pull the avatar
    auto& sprite = avatar.addComponent<engine::SpriteView>();
    sprite.sprite = art::avatarSprite();
    parts.avatar = &avatar;
    parts.avatarBody = &body;

    parts.mainCamera = &makeCamera(scene, "MainCamera");
    parts.mainCameraObject = &parts.mainCamera->object();
    parts.drawCamera = &makeCamera(scene, "DrawCamera");
    parts.drawCameraObject = &parts.drawCamera->object();
    parts.drawCameraObject->setActive(false);

    auto& data = scene.createObject("LevelData").addComponent<game::LevelDataManager>();
    data._groundTilemap = parts.ground;
    data._liquidTilemap = parts.liquid;
    data._waterfallTilemap = parts.waterfall;
    data._cliffFaceTilemap = parts.cliffFace;
    data._cliffEdgeTilemap = parts.cliffEdge;
    data._colliderTilemap = parts.collider;
    data.saveFileSlotNumber = parts.slot;
    data.playerRigidBody = &body;
    data.playerIcon = &avatar;
    data.panZoomCamera = parts.mainCamera;
    parts.levelData = &data;
    data.object().addComponent<game::SlotOpenMark>().saveFileSlotNumber = parts.slot;

    if (parts.pauseMenu) {
        parts.lvlNameInputField =
            &levelTextField(*parts.pauseMenu, "lvlNameInputField", {90, 1590, 900, 120}, "Level name", data);
        parts.lvlDescriptionInputField = &levelTextField(*parts.pauseMenu, "lvlDescriptionInputField",
                                                         {90, 1455, 900, 120}, "Level description", data);
        data.lvlNameInputField = parts.lvlNameInputField;
        data.lvlDescriptionInputField = parts.lvlDescriptionInputField;
    }
}

}  // namespace scenes
