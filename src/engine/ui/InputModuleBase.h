// The base of the event system's input modules: turns this frame's input into UI events.
// A module is a component; the event system runs the first active one each frame, calling
// UpdateModule on every module and then Process on the active one.
#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEvents.h"

namespace engine::ui {

class EventSystem;

class InputModuleBase : public Component {
public:
    ~InputModuleBase() override;

    virtual void Process() = 0;
    // Whether this module wants to become the active one this frame.
    virtual bool ShouldActivateModule();
    virtual void DeactivateModule() {}
    virtual void ActivateModule() {}
    // Every frame, active or not, before the active module's Process.
    virtual void UpdateModule() {}
    virtual bool IsModuleSupported() { return true; }
    virtual bool ForceAutoSelect() { return false; }

    // The object is going away; drop every reference to it.
    virtual void forgetObject(SceneObject* /*object*/) {}

    EventSystem& eventSystem() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Left, Right, Up, Down from a move vector, or None inside the dead zone.
    static MoveDirection moveDirection(Vec2 move, float deadZone);

protected:
    // A fresh record for one dispatch (the same object each time, reset).
    BaseEvent& baseEventRecord();
    AxisEvent& axisEventRecord(Vec2 move, float deadZone);
    // Sends exits to the objects the pointer left and enters to those it now hovers (the
    // chain from `newEnter` up to the first object both share).
    void handleExitAndEnter(PointerEvent& record, SceneObject* newEnter);

private:
    BaseEvent base_;
    AxisEvent axis_;
};

}  // namespace engine::ui
