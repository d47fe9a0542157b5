// Pointer bookkeeping shared by input modules: one record per touch id and per mouse button,
// raycast each frame, with hover (enter/exit) and drag processing. What a press or a release
// does is the concrete module's decision.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/input/Input.h"
#include "engine/ui/InputModuleBase.h"

namespace engine::ui {

class PointerModuleBase : public InputModuleBase {
public:
    static constexpr int mouseLeftId = -1;
    static constexpr int mouseRightId = -2;
    static constexpr int mouseMiddleId = -3;

    struct ButtonRecord {
        std::shared_ptr<PointerEvent> record;
        bool pressed = false;   // went down this frame
        bool released = false;  // went up this frame
    };
    struct MouseRecords {
        ButtonRecord left, right, middle;
    };

    void forgetObject(SceneObject* object) override;

    // The record of a touch, refreshed from this frame's input and raycast.
    std::shared_ptr<PointerEvent> touchRecord(const Touch& touch, bool& pressed, bool& released);
    // The records of the mouse's three buttons, refreshed and raycast; `id` is kept for
    // modules that tell several mice apart (this game has one).
    MouseRecords mouseRecords(int id);
    // Hover: enter and exit as the pointer moves over objects.
    void processMove(PointerEvent& record);
    // Begin drag past the drag threshold, then drag while the pointer moves.
    void processDrag(PointerEvent& record);
    void removeTouchRecord(int fingerId);
    bool hasRecord(int pointerId) const { return records_.count(pointerId) != 0; }
    std::shared_ptr<PointerEvent> record(int pointerId) const;

    // Deselects whatever is selected.
    void clearSelection();

protected:
    void DeactivateModule() override;

private:
    std::shared_ptr<PointerEvent> recordFor(int id, bool& created);
    std::unordered_map<int, std::shared_ptr<PointerEvent>> records_;
    Vec2 lastMousePosition_{};
    bool mouseSeen_ = false;
};

}  // namespace engine::ui
