#include "game/ui_input/SharedScreenInput.h"

#include "engine/scene/Runtime.h"

namespace game {

bool SharedScreenInput::IsInputInBottomHalfOfScreen(engine::Vec2 inputPos, int screenHeight) {
    // The halves meet at a whole pixel row.
    const int middleRow = screenHeight / 2;
    return inputPos.y < static_cast<float>(middleRow);
}

SharedPlayer SharedScreenInput::playerAt(engine::Vec2 inputPos, int screenHeight) {
    return IsInputInBottomHalfOfScreen(inputPos, screenHeight) ? SharedPlayer::one : SharedPlayer::two;
}

const std::vector<SharedScreenInput::RoutedTouch>& SharedScreenInput::touches() {
    if (frame_ != scene_.runtime().time.frameCount()) refresh();
    return touches_;
}

void SharedScreenInput::runPhase(engine::FramePhase phase) {
    // Every frame is seen, also while no component asks, so each finger's first frame is.
    if (phase == engine::FramePhase::UI) touches();
}

void SharedScreenInput::refresh() {
    frame_ = scene_.runtime().time.frameCount();
    const engine::Input& in = scene_.runtime().input;
    const int height = in.screenHeight();
    touches_.clear();

    std::vector<engine::Touch> all = in.touches();
    // The mouse as one more finger: pressed, dragged (moved or resting) and released.
    using engine::MouseButton;
    const engine::Vec2 mouse = in.mousePosition();
    if (in.mouseButtonDown(MouseButton::Left) ||
        (mouseDown_ && (in.mouseButtonHeld(MouseButton::Left) || in.mouseButtonUp(MouseButton::Left)))) {
        engine::Touch t;
        t.fingerId = mouseFinger;
        t.position = mouse;
        t.began = in.mouseButtonDown(MouseButton::Left);
        t.deltaPosition = t.began ? engine::Vec2{} : mouse - lastMouse_;
        if (in.mouseButtonUp(MouseButton::Left))
            t.phase = engine::TouchPhase::Ended;
        else if (t.began)
            t.phase = engine::TouchPhase::Began;
        else
            t.phase = mouse == lastMouse_ ? engine::TouchPhase::Stationary : engine::TouchPhase::Moved;
        all.push_back(t);
    }
    mouseDown_ = in.mouseButtonHeld(MouseButton::Left);
    lastMouse_ = mouse;

    for (const engine::Touch& t : all) {
        auto it = owners_.find(t.fingerId);
        // A finger first seen after its first frame (the scene began under it) belongs to the
        // half it is in now.
        if (t.began || it == owners_.end())
            it = owners_.insert_or_assign(t.fingerId, playerAt(t.position, height)).first;
        const SharedPlayer owner = it->second;
        touches_.push_back({t, owner, playerAt(t.position, height) == owner});
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Cancelled) owners_.erase(it);
    }
}

}  // namespace game
