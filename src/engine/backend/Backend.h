// What the main loop needs of a platform: events in, frame time, a picture out.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Input;
class Runtime;
class Scene;

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool isHeadless() const = 0;
    // Phase 1: post the raw events that came since the last frame to `input` (Input::post), in order.
    virtual void pollEvents(Input& input) = 0;
    // The real time of the frame that starts now (headless: the virtual step).
    virtual double frameSeconds() = 0;
    // Phase 7: draw the scene (headless runs draw nothing unless a screenshot is due).
    virtual void present(Scene* scene, Runtime& runtime) = 0;
    // Writes a PNG of the current frame; false (after logging why) when it cannot.
    virtual bool screenshot(Scene* scene, Runtime& runtime, const std::string& path) = 0;
};

}  // namespace engine
