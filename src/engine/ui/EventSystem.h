// The UI event system of a scene: keeps the current selection, runs the active input module
// once a frame in the UI phase, raycasts screen points to the top-most UI object, and answers
// whether a pointer is over the UI.
//
//   auto& es = scene.service<engine::ui::EventSystem>();
//   es.setSelected(&button.object());
//   if (es.IsPointerOverUI(0)) return;  // the finger is on a control, not on the map
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiEvents.h"

namespace engine {
class Input;
class Time;
}  // namespace engine

namespace engine::ui {

class InputModuleBase;

struct UiHit {
    SceneObject* object = nullptr;
    Vec2 screenPosition{};
};

class EventSystem : public SceneService {
public:
    explicit EventSystem(Scene& scene);
    ~EventSystem() override;

    Scene& scene() const { return scene_; }
    Input& input() const;
    Time& time() const;

    // Selected when the input module first activates, if nothing else is.
    SceneObject* firstSelected = nullptr;
    bool sendNavigationEvents = true;
    // Pixels a pointer must travel from its press before a drag begins.
    int pixelDragThreshold = 10;

    SceneObject* currentSelected() const { return selected_; }
    // Deselects the old selection, then selects `object` (null clears). Re-entrant calls made
    // from a select or deselect handler are ignored, so two controls cannot fight.
    void setSelected(SceneObject* object);
    void setSelected(SceneObject* object, BaseEvent& event);
    bool isSelecting() const { return selecting_; }

    // Whether the application has the focus (the window, or the phone's foreground).
    bool isFocused() const;

    // Whether pointer `pointerId` was over a UI object in this frame's raycast. Ids 0 and -1
    // both mean the primary pointer (the first finger, or the mouse without touches), so the
    // game asks the same question for a finger and a mouse.
    bool IsPointerOverUI(int pointerId) const;
    // The object under the pointer in this frame's raycast, if any.
    SceneObject* hitOf(int pointerId) const;
    // Input modules record what each pointer hit as they process it.
    void recordHit(int pointerId, SceneObject* object);

    // The top-most object under a screen point that catches pointers, over every canvas.
    std::optional<UiHit> raycast(Vec2 screen) const;

    void addModule(InputModuleBase* module);
    void removeModule(InputModuleBase* module);
    InputModuleBase* currentModule() const { return current_; }

    // The object is going away: nothing may point at it any more.
    void forget(SceneObject* object);

    void runPhase(FramePhase phase) override;

private:
    void changeModule(InputModuleBase* module);

    Scene& scene_;
    SceneObject* selected_ = nullptr;
    bool selecting_ = false;
    std::vector<InputModuleBase*> modules_;
    InputModuleBase* current_ = nullptr;
    std::unordered_map<int, SceneObject*> hits_;
};

}  // namespace engine::ui
