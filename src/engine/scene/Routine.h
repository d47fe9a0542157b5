// Stepped routines: C++20 coroutines owned by a component that wait across frames.
//
//   engine::Routine SaveLater() { save(); co_await engine::waitRealtime(1.6); hidePanel(); }
//   startRoutine(SaveLater());
//
// The first step runs inside startRoutine(); later steps run after the components' updates,
// never in the frame in which the routine suspended. Waits in real time end also while the
// time scale is 0.
#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

namespace engine {

class Time;

class Routine {
public:
    struct promise_type {
        enum class Wait { None, Realtime, NextFrame };
        const Time* time = nullptr;
        Wait wait = Wait::None;
        double wakeRealtime = 0;
        std::int64_t suspendedFrame = 0;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the runner; the Routine is empty afterwards.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_{};
};

// co_await waitRealtime(s): resume once s seconds of real time have passed.
struct WaitRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await nextFrame(): resume in the next frame.
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitRealtime waitRealtime(double seconds) { return {seconds}; }
inline WaitNextFrame nextFrame() { return {}; }

}  // namespace engine
