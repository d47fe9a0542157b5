// The game's UI input module: once a frame it turns touches, mouse buttons, the wheel and the
// navigation keys into UI events. Its firm rule: a press, by finger or by mouse, never
// changes or clears the UI selection. A chosen save slot or colour stays chosen while the
// player touches the map, an empty area or a control that does not take the selection; only
// a control selecting itself, or this module being switched on or off, changes it. The one
// exception is a text field: it holds the selection only while it is typed into, so a press
// on any other control ends the editing and takes the selection (and the field's focus ring)
// away from it.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Vec.h"
#include "engine/ui/PointerModuleBase.h"

namespace game {

class MyInputModule : public engine::ui::PointerModuleBase {
    // State first, then the settings: the order the module's fields are documented in.
    float m_PrevActionTime = 0;
    engine::Vec2 m_LastMoveVector{};
    int m_ConsecutiveMoveCount = 0;
    engine::Vec2 m_LastMousePosition{};
    engine::Vec2 m_MousePosition{};
    engine::SceneObject* m_CurrentFocusedObject = nullptr;
    std::shared_ptr<engine::ui::PointerEvent> m_InputPointerEvent;

public:
    enum class InputMode { Mouse = 0, Buttons = 1 };

    // Settings, kept with the scene.
    std::string m_HorizontalAxis = "Horizontal";
    std::string m_VerticalAxis = "Vertical";
    std::string m_SubmitButton = "Submit";
    std::string m_CancelButton = "Cancel";
    float m_InputActionsPerSecond = 10;
    float m_RepeatDelay = 0.5f;
    bool m_ForceModuleActive = false;

    InputMode inputMode() const { return InputMode::Mouse; }
    bool allowActivationOnMobileDevice() const { return m_ForceModuleActive; }
    void setAllowActivationOnMobileDevice(bool v) { m_ForceModuleActive = v; }
    bool forceModuleActive() const { return m_ForceModuleActive; }
    void setForceModuleActive(bool v) { m_ForceModuleActive = v; }
    float inputActionsPerSecond() const { return m_InputActionsPerSecond; }
    void setInputActionsPerSecond(float v) { m_InputActionsPerSecond = v; }
    float repeatDelay() const { return m_RepeatDelay; }
    void setRepeatDelay(float v) { m_RepeatDelay = v; }
    const std::string& horizontalAxis() const { return m_HorizontalAxis; }
    void setHorizontalAxis(std::string v) { m_HorizontalAxis = std::move(v); }
    const std::string& verticalAxis() const { return m_VerticalAxis; }
    void setVerticalAxis(std::string v) { m_VerticalAxis = std::move(v); }
    const std::string& submitButton() const { return m_SubmitButton; }
    void setSubmitButton(std::string v) { m_SubmitButton = std::move(v); }
    const std::string& cancelButton() const { return m_CancelButton; }
    void setCancelButton(std::string v) { m_CancelButton = std::move(v); }

    void Process() override;
    bool ShouldActivateModule() override;
    void DeactivateModule() override;
    void ActivateModule() override;
    void UpdateModule() override;
    bool IsModuleSupported() override;
    bool ForceAutoSelect() override { return false; }

    bool ShouldIgnoreEventsOnNoFocus() const { return true; }
    void ReleaseMouse(engine::ui::PointerEvent& pointerEvent, engine::SceneObject* currentOverGo);
    bool ProcessTouchEvents();
    void ProcessTouchPress(engine::ui::PointerEvent& pointerEvent, bool pressed, bool released);
    bool SendSubmitEventToSelectedObject();
    engine::Vec2 GetRawMoveVector();
    bool SendMoveEventToSelectedObject();
    void ProcessMouseEvent() { ProcessMouseEvent(0); }
    void ProcessMouseEvent(int id);
    bool SendUpdateEventToSelectedObject();
    void ProcessMousePress(const ButtonRecord& data);
    engine::SceneObject* GetCurrentFocusedObject() const { return m_CurrentFocusedObject; }

    void forgetObject(engine::SceneObject* object) override;

    // Read-only views of the module's state, for tests and diagnostics.
    float prevActionTime() const { return m_PrevActionTime; }
    engine::Vec2 lastMoveVector() const { return m_LastMoveVector; }
    int consecutiveMoveCount() const { return m_ConsecutiveMoveCount; }
    engine::Vec2 mousePositionNow() const { return m_MousePosition; }
    engine::Vec2 mousePositionBefore() const { return m_LastMousePosition; }
    const engine::ui::PointerEvent* inputPointerEvent() const { return m_InputPointerEvent.get(); }

private:
    // The press half of a touch press, shared with the mouse (which hovers by moving, so it
    // skips the enter step).
    void pressRecord(engine::ui::PointerEvent& pointerEvent, engine::SceneObject* current, bool handleEnter);
    // A press on another control than the text field being typed into ends its editing.
    void leaveTextFieldFor(engine::SceneObject* pressed);
    // Steps 1 to 6 of a release: up, click, drop, end drag.
    void releaseRecord(engine::ui::PointerEvent& pointerEvent, engine::SceneObject* current);
    float unscaledTime() const;
};

}  // namespace game
