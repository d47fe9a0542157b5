// The avatar drag of the shared-screen level: each player walks their own avatar with the
// fingers in their own half (see AvatarDrag for how it moves). Unlike the single player's drag
// it reads each touch with its phase: the avatar moves only in frames in which the finger
// moves (a finger held still lets it rest), there is no pinch, and two fingers of one player
// both drag that player's avatar from the last point a finger landed on.
#pragma once

#include <array>

#include "game/play/movement/AvatarDrag.h"
#include "game/play/movement/DragFlags.h"
#include "game/ui_input/SharedScreenInput.h"

namespace engine {
class Camera;
struct Touch;
}  // namespace engine

namespace game {

class SharedModeJustPan : public AvatarDrag {
public:
    bool p1PanEnabled = true;
    bool p2PanEnabled = true;
    engine::Camera* p1BaseCamera = nullptr;
    engine::Body* p1RigidBody = nullptr;
    engine::Vec3 p1InitTouchWorldPos{};
    bool p1HasCrossedBoundary = false;
    bool p1IsOnBaseTilesMap = false;
    engine::Camera* p2BaseCamera = nullptr;
    engine::Body* p2RigidBody = nullptr;
    engine::Vec3 p2InitTouchWorldPos{};
    bool p2HasCrossedBoundary = false;
    bool p2IsOnBaseTilesMap = false;

    void start() override;
    void update() override;

    bool IsInputInBottomHalfOfScreen(engine::Vec2 inputPos) const;
    // One frame of walking a player's avatar as a finger held `offset` world units from where
    // it landed (see AvatarDrag), for any way of walking besides fingers.
    void walkBy(SharedPlayer which, engine::Vec2 offset);
    // The flags of a player's drag that the terrain writes.
    DragFlags terrainFlags(SharedPlayer which);

private:
    struct Player {
        bool& panEnabled;
        engine::Camera*& baseCamera;
        engine::Body*& rigidBody;
        engine::Vec3& initTouchWorldPos;
        bool& hasCrossedBoundary;
        bool& isOnBaseTilesMap;
        QueuedMove& queued;
    };
    Player player(SharedPlayer which);
    void handle(SharedPlayer which, const engine::Touch& touch);

    std::array<QueuedMove, 2> queued_{};
};

}  // namespace game
