// Runs the stepped routines of one scene and ends them with their owner or the scene.
#pragma once

#include <vector>

#include "engine/scene/Routine.h"

namespace engine {

class Component;
class Time;

class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time) : time_(time) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the first step at once; keeps the routine if it is not finished.
    void start(Component* owner, Routine routine);
    // Resumes every routine whose wait has ended (frame phase 6).
    void resumeDue();
    // Ends every routine of `owner` (a routine may end its own owner's routines).
    void stopOwnedBy(const Component* owner);
    void stopAll();
    int runningCount(const Component* owner = nullptr) const;

private:
    struct Entry {
        Component* owner;
        Routine::Handle handle;
        bool cancelled = false;
    };
    bool isDue(const Routine::Handle& h) const;
    void run(Routine::Handle h);
    void sweep();

    const Time& time_;
    std::vector<Entry> entries_;
    // The routine whose step is executing now; it is only marked when stopped, and freed
    // once it has suspended, since a running coroutine frame cannot be destroyed.
    Routine::Handle running_{};
};

}  // namespace engine
