// The touches of a shared-screen frame, each with the player it belongs to. The screen is split
// at half its height (the integer height halved): player 1 owns the bottom half, player 2 the
// top half, and a touch exactly on the half line is player 2's. A finger belongs to the player
// in whose half it went down for as long as it stays down, so a finger that strays over the
// line never drives the other player's avatar, tiles or settings; `inOwnHalf` says whether it
// is still over its own player's view.
//
// On a desktop the left mouse button is one more finger (id mouseFinger), so one person can try
// both halves; Ctrl-drag's two fingers and real touch screens arrive as touches already.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace game {

enum class SharedPlayer { one, two };

class SharedScreenInput : public engine::SceneService {
public:
    static constexpr int mouseFinger = -1;

    struct RoutedTouch {
        engine::Touch touch;
        SharedPlayer owner = SharedPlayer::one;
        bool inOwnHalf = true;
    };

    explicit SharedScreenInput(engine::Scene& scene) : scene_(scene) {}

    // True when the point's y is below half the screen height (integer height halved).
    static bool IsInputInBottomHalfOfScreen(engine::Vec2 inputPos, int screenHeight);
    static SharedPlayer playerAt(engine::Vec2 inputPos, int screenHeight);

    // This frame's touches in the platform's order, then the mouse finger.
    const std::vector<RoutedTouch>& touches();

    void runPhase(engine::FramePhase phase) override;

private:
    void refresh();

    engine::Scene& scene_;
    std::int64_t frame_ = -1;
    std::vector<RoutedTouch> touches_;
    std::unordered_map<int, SharedPlayer> owners_;
    bool mouseDown_ = false;
    engine::Vec2 lastMouse_{};
};

}  // namespace game
