#include "game/play/taps/InteractWithTilemapScript.h"

#include <optional>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/tiles/CellLayer.h"
#include "engine/tiles/Grid.h"
#include "game/ui_input/UiPointer.h"
#include "game/world/LevelTiles.h"
#include "game/world/TileType.h"
#include "sound/GameSounds.h"

namespace game {

namespace {
constexpr int ripeStage = 4;
// Where the product sits among a crop's fields, after stages 1 to 4.
constexpr int productField = 4;
}  // namespace

engine::CellCoord InteractWithTilemapScript::cellUnderPointer() const {
    const engine::Vec2 p = input().pointerPosition();
    engine::Vec3 world = m_camera->screenToWorld({p.x, p.y, 0});
    world.z += 10;
    return engine::Grid::worldToCell(world);
}

void InteractWithTilemapScript::CheckForInput() {
    if (!m_camera) return;
    const engine::Input& in = input();
    if (in.pointerDown() && !UiPointer::isOverUi(scene(), 0)) {
        totalDownTime = 0;
        clicking = true;
        coordinate = cellUnderPointer();
        initCoordinate = coordinate;
        sameCoordinate = true;
        ChangeTilemapFromTap(coordinate);
    }
    if (!clicking) return;
    if (in.pointerHeld()) {
        totalDownTime += time().delta();
        updatedCoordinate = cellUnderPointer();
        if (updatedCoordinate != initCoordinate) sameCoordinate = false;
        if (totalDownTime >= ClickDuration && sameCoordinate) {
            clicking = false;
            sameCoordinate = false;
            OnLongClick(coordinate);
            return;
        }
    }
    if (clicking && in.pointerUp()) {
        clicking = false;
        sameCoordinate = false;
    }
}

void InteractWithTilemapScript::OnLongClick(engine::CellCoord at) {
    const Heard heard(tapListener, at, true);
    if (!colliderTilemap) return;
    const LevelTile* tile = asExactLevelTile(colliderTilemap->get(at));
    if (!tile) return;
    logTapped(tile->Type);
    const std::optional<CropCode> crop = cropOfCode(tile->Type);
    if (!crop || crop->stage != ripeStage) return;
    const TileType cropBase = static_cast<TileType>(cropBaseCode(crop->crop));
    // Flowers are grown to be looked at, not picked.
    if (cropBase == TileType::roseProduct || cropBase == TileType::tulipProduct ||
        cropBase == TileType::sunflowerProduct)
        return;
    if (cropBase == TileType::beetProduct) engine::Log::info("changing tile from to beet stage 3");
    colliderTilemap->set(at, this->*cropFields()[crop->crop][productField]);
    runtime().audio.play(sound::names::harvest);
}

}  // namespace game
