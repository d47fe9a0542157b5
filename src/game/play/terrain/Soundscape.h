// The level's ambience: what is near each player's camera is heard. Wind and birds over
// grass, water lapping near water, a rush near waterfalls, crackle near a lit fireplace or a
// flame, a rumble near lava; each fades with distance and they mix. A scan of the cells
// around each camera runs a few times a second; the engine glides the beds between scans. On the
// shared screen in landscape player 1's camera is heard on the left and player 2's on the
// right. It also quiets: the ambience while the pause menu is open, effects while an
// advertisement or a saving panel covers the game.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {
class CellLayer;
class SceneObject;
}  // namespace engine

namespace game {

class Soundscape : public engine::Component {
public:
    // The cameras that listen: player 1's, and on the shared screen player 2's.
    std::array<const engine::SceneObject*, 2> listeners{};
    const engine::CellLayer* groundLayer = nullptr;
    const engine::CellLayer* liquidLayer = nullptr;
    const engine::CellLayer* waterfallLayer = nullptr;
    const engine::CellLayer* colliderLayer = nullptr;
    // Whether the pause menu is open, and whether a cover (advertisement, saving) is up.
    std::function<bool()> paused;
    std::function<bool()> covered;

    // How far a camera hears, in cells; a fire is small and heard closer.
    static constexpr int reach = 10;
    static constexpr float fireReach = 6;
    static constexpr double scanSeconds = 0.25;
    static constexpr float pausedAmbience = 0.3f, coveredEffects = 0.2f;

    // What one camera hears at `at` (0 to 1 each), by the tiles around it.
    struct Heard {
        float grass = 0, water = 0, waterfall = 0, fire = 0, lava = 0;
    };
    Heard listen(engine::Vec2 at) const;

    void update() override;
    void onDestroy() override;

private:
    void scan();
    void applyGains();
    void birds(float dt);
    std::array<Heard, 2> target_{};
    std::array<float, 5> sentLeft_{}, sentRight_{};
    double nextScan_ = 0;
    float untilBird_ = 3;
    std::uint32_t birdSeed_ = 0x2545f491u;
};

}  // namespace game
