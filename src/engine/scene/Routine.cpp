/*
 * Drives coroutines from frame to frame. start() takes the handle out of the Routine, gives its
 * promise the clock and runs the first step; a co_await then records in the promise the kind of
 * wait and the current frame, which resumeDue() checks later. Once handed over, a handle is freed
 * only in sweep(), when its routine is done or cancelled.
 */
#include "engine/scene/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/RoutineRunner.h"
#include "engine/scene/Time.h"

namespace engine {

// Rethrows to learn the type and ends the exception here; the coroutine then reaches its final
// suspend, so done() holds and sweep() frees it.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("stepped routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::error("stepped routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitRealtime::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::promise_type::Wait::Realtime;
    // Waiting 1.6 seconds from real time 10.0 gives a wake time of 11.6.
    p.wakeRealtime = (p.time ? p.time->realtime() : 0) + seconds;
    p.suspendedFrame = p.time ? p.time->frameCount() : 0;
}

void WaitNextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::promise_type::Wait::NextFrame;
    p.suspendedFrame = p.time ? p.time->frameCount() : 0;
}

RoutineRunner::~RoutineRunner() { stopAll(); }

void RoutineRunner::run(Routine::Handle h) {
    Routine::Handle outer = std::exchange(running_, h);
    h.resume();
    // A step may start another routine, which nests run(); with the outer handle restored, the
    // sweep() in start() spares the routine still executing.
    running_ = outer;
}

void RoutineRunner::start(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    h.promise().time = &time_;
    entries_.push_back({owner, h});
    run(h);
    sweep();
}

bool RoutineRunner::isDue(const Routine::Handle& h) const {
    const auto& p = h.promise();
    // A routine suspended in frame 7 is due in frame 8 at the earliest, even with a wait of 0
    // seconds.
    if (time_.frameCount() <= p.suspendedFrame) return false;
    if (p.wait == Routine::promise_type::Wait::Realtime) return time_.realtime() + 1e-9 >= p.wakeRealtime;
    return true;
}

void RoutineRunner::resumeDue() {
    // Routines started during this pass have run their first step already; leave them.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        // Copied because a step may start or stop routines, which changes entries_ and would
        // invalidate a reference.
        Entry e = entries_[i];
        if (e.cancelled || e.handle.done() || !isDue(e.handle)) continue;
        run(e.handle);
    }
    sweep();
}

void RoutineRunner::stopOwnedBy(const Component* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.cancelled = true;
    sweep();
}

void RoutineRunner::stopAll() {
    for (auto& e : entries_) e.cancelled = true;
    sweep();
}

int RoutineRunner::runningCount(const Component* owner) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && !e.handle.done() && (owner == nullptr || e.owner == owner);
    }));
}

void RoutineRunner::sweep() {
    std::erase_if(entries_, [this](const Entry& e) {
        if (e.handle == running_) return false;
        if (!e.cancelled && !e.handle.done()) return false;
        e.handle.destroy();
        return true;
    });
}

}  // namespace engine
