/*
 * Hands the scripted events to the input once a frame. Before the first batch it tells the input
 * the screen's size and orientation directly; later sizes travel through the queue as Resize
 * events.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/platform/Log.h"

namespace engine {

void HeadlessBackend::pollEvents(Input& input) {
    if (!sizeSent_) {
        input.setScreenSize(width_, height_);
        input.setOrientation(height_ >= width_ ? Orientation::Portrait : Orientation::LandscapeLeft);
        sizeSent_ = true;
    }
    std::vector<RawEvent> events;
    // Emptied before posting, so an event pushed meanwhile waits for the next frame.
    events.swap(queued_);
    for (const RawEvent& e : events) input.post(e);
}

void HeadlessBackend::resize(int w, int h) {
    width_ = w;
    height_ = h;
    RawEvent e{RawEvent::Kind::Resize};
    e.width = w;
    e.height = h;
    push(e);
}

bool HeadlessBackend::screenshot(Scene* scene, Runtime& runtime, const std::string& path) {
    if (!screenshotFn_) {
        Log::error("screenshot " + path + " not written: this build has no offscreen renderer");
        return false;
    }
    return screenshotFn_(scene, runtime, path);
}

}  // namespace engine
