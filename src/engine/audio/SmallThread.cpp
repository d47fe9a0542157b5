/*
 * Runs one function at a time on a small-stack pthread; start joins the previous run before
 * replacing work_, which that thread may still be using.
 */
#include "engine/audio/SmallThread.h"

namespace engine {

void* SmallThread::run(void* self) {
    static_cast<SmallThread*>(self)->work_();
    return nullptr;
}

bool SmallThread::start(std::function<void()> work) {
    join();
    work_ = std::move(work);
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    pthread_attr_setstacksize(&attr, stackBytes);
    running_ = pthread_create(&id_, &attr, &SmallThread::run, this) == 0;
    pthread_attr_destroy(&attr);
    return running_;
}

void SmallThread::join() {
    // A pthread may be joined only once, so repeated calls return here.
    if (!running_) return;
    pthread_join(id_, nullptr);
    running_ = false;
}

}  // namespace engine
