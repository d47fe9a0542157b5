// A worker thread with a small stack. Making a sound needs little of one, and a game on a
// device short of address space should not give up the usual 8 MB to each worker.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

namespace engine {

class SmallThread {
public:
    static constexpr std::size_t stackBytes = std::size_t{256} << 10;

    SmallThread() = default;
    SmallThread(const SmallThread&) = delete;
    SmallThread& operator=(const SmallThread&) = delete;
    ~SmallThread() { join(); }

    // Runs `work` on a new thread; false (and nothing runs) when no thread can be had.
    bool start(std::function<void()> work);
    void join();
    bool running() const { return running_; }

private:
    static void* run(void* self);
    std::function<void()> work_;
    pthread_t id_{};
    bool running_ = false;
};

}  // namespace engine
