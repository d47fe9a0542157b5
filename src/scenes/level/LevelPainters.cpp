// The painter step of a level scene: the painter that turns strokes into tile writes on the six
// layers, and each player's undo history of whole strokes. The single player's painter and
// history sit on the draw camera's object, so they work exactly while draw mode shows it; on the
// shared screen one painter paints for both players, each through their own camera, and each
// player has a history of their own. The palette step then hands the painter its tile and brush.
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/painting/painters/CreateTilesScript.h"
#include "game/painting/painters/PainterTiles.h"
#include "game/painting/painters/SharedModeCreateTilesScript.h"
#include "game/painting/painters/StrokeHistory.h"
#include "game/ui_input/SharedScreenInput.h"
#include "game/world/LevelLayers.h"
#include "scenes/level/LevelSceneParts.h"

namespace scenes {

namespace {

// The level's six layers, in the order painters and undo histories take them.
void addPainter(LevelSceneParts& parts) {
    if (!parts.drawCameraObject || !parts.grid || !parts.collider) return;
    const game::LevelLayers layers = levelLayers(parts);
    auto& p = parts.drawCameraObject->addComponent<game::CreateTilesScript>();
    game::connectToLevel(p, parts.drawCamera, parts.grid, layers);
    game::useCatalogueTiles(p);
    parts.painter = &p;
    // Beside the painter, so its keys work exactly in draw mode.
    auto& history = parts.drawCameraObject->addComponent<game::StrokeHistory>();
    history.layers.assign(layers.begin(), layers.end());
    p.strokeHistory = &history;
    parts.players[0].strokeHistory = &history;
}

// Both players paint through the one painter, each through their own camera.
void addSharedPainter(LevelSceneParts& parts) {
    if (!parts.grid || !parts.collider) return;
    auto& p = parts.scene->createObject("SharedPainter").addComponent<game::SharedModeCreateTilesScript>();
    const game::LevelLayers layers = levelLayers(parts);
    game::connectToLayers(p, parts.grid, layers);
    game::useCatalogueTiles(p);
    p.p1BaseCamera = parts.players[0].camera;
    p.p2BaseCamera = parts.players[1].camera;
    parts.sharedPainter = &p;
    // Each player undoes their own strokes, with their palette's buttons; at a desktop the
    // keyboard's shortcuts take back the strokes of the player whose half the mouse is over.
    for (int i = 0; i < 2; ++i) {
        auto& history = p.object().addComponent<game::StrokeHistory>();
        history.layers.assign(layers.begin(), layers.end());
        const game::SharedPlayer player = i == 0 ? game::SharedPlayer::one : game::SharedPlayer::two;
        history.shortcutsApply = [&history, &p, player] {
            const engine::Input& in = history.input();
            const bool drawing = player == game::SharedPlayer::one ? p.p1DrawEnabled : p.p2DrawEnabled;
            return drawing && game::SharedScreenInput::playerAt(in.pointerPosition(), in.screenHeight()) == player;
        };
        parts.players[i].strokeHistory = &history;
    }
    // Both paint the same layers: an undo of one knows what the other painted since.
    parts.players[0].strokeHistory->shareOrderWith(*parts.players[1].strokeHistory);
    p.p1StrokeHistory = parts.players[0].strokeHistory;
    p.p2StrokeHistory = parts.players[1].strokeHistory;
}

}  // namespace

void buildLevelPainters(LevelSceneParts& parts) {
    if (parts.sharedScreen)
        addSharedPainter(parts);
    else
        addPainter(parts);
}

}  // namespace scenes
