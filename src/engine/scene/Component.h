// Behaviour attached to a scene object. Game components derive from this and override the
// notifications they need; the frame order of the engine calls them.
#pragma once

#include "engine/scene/Collider.h"
#include "engine/scene/Routine.h"

namespace engine {

class Input;
class Runtime;
class Scene;
class SceneObject;
class Time;

class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    Runtime& runtime() const;
    Time& time() const;
    Input& input() const;

    // A disabled component gets no start or update; its routines go on.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Once, when the scene has been built and wired (or at once for a component added later),
    // before the scene's first frame.
    virtual void awake() {}
    // Once, before the first update, in the first frame the component is active and enabled.
    virtual void start() {}
    virtual void update() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    // The application is about to end (window closed, end of a headless run, quit button).
    virtual void onApplicationQuit() {}
    // A phone sent the application to the background (true) or brought it back (false).
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    // The object is about to be destroyed (scene end or destroy()).
    virtual void onDestroy() {}
    // A body started or stopped touching a trigger area; `other` is the other party.
    virtual void onTriggerStart(const Collider& /*other*/) {}
    virtual void onTriggerStop(const Collider& /*other*/) {}

    // Starts a stepped routine owned by this component: the first step runs now.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    bool hasStarted() const { return started_; }

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool awoken_ = false;
};

}  // namespace engine
