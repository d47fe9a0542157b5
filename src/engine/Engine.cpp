/*
 * Drives the game frame by frame over a shared runtime and backend. start() loads the first scene,
 * then each runFrame() carries input and time through the scene's phases to drawing. A quit
 * request still lets the current frame finish, while quit() notifies the scene and blocks later
 * frames.
 */
#include "engine/Engine.h"

#include "engine/platform/Log.h"
#include "engine/platform/QuitSignals.h"

namespace engine {

bool Engine::start(int buildIndex) {
    runtime_.scenes.load(buildIndex);
    return runtime_.scenes.applyPendingLoad();
}

bool Engine::runFrame() {
    if (quit_) return false;
    // The frame's log lines are written together when it ends, however it ends.
    struct FrameLog {
        FrameLog() { Log::beginFrame(); }
        ~FrameLog() { Log::endFrame(); }
    } frameLog;
    // Starts from -1, so the hook and audio see 0 on the first frame.
    ++frame_;
    if (beforeFrame_) beforeFrame_(frame_);
    runtime_.audio.beginFrame(frame_);

    Input& input = runtime_.input;
    input.beginFrame();
    backend_.pollEvents(input);
    input.endEvents();
    // A quitting signal ends the run as the player's own quit does: with the quit save.
    if (input.quitRequested() || quitSignalReceived() != 0) runtime_.requestQuit();

    // This pointer is used until flushDestroyed, so a pending load has to wait until after that.
    Scene* scene = runtime_.activeScene();
    if (input.focusChangedThisFrame()) runtime_.audio.setFocusMuted(!input.hasFocus());
    if (scene && input.focusChangedThisFrame()) scene->notifyFocus(input.hasFocus());
    if (scene && input.backgroundChangedThisFrame()) scene->notifyPause(input.inBackground());

    runtime_.time.advance(backend_.frameSeconds());

    if (scene) {
        scene->runPhase(FramePhase::Physics);
        scene->runPhase(FramePhase::UI);
        scene->startAndUpdate();
        scene->resumeRoutines();
    }
    backend_.present(scene, runtime_);
    for (const std::string& path : screenshots_)
        if (!backend_.screenshot(scene, runtime_, path))
            runtime_.noteRunFault("screenshot " + path + " was not written");
    // Cleared even after a failed write, which is noted as a run fault and not retried.
    screenshots_.clear();
    runtime_.audio.endFrame(runtime_.time.unscaledDelta());

    if (scene) scene->flushDestroyed();
    if (runtime_.quitRequested()) return false;
    runtime_.scenes.applyPendingLoad();
    return true;
}

void Engine::quit() {
    if (quit_) return;
    // Set before notifying, so a nested quit() returns at once.
    quit_ = true;
    if (Scene* scene = runtime_.activeScene()) scene->notifyQuit();
}

}  // namespace engine
