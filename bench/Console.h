// Standard error on a pseudo-terminal whose other end a thread keeps reading, as a terminal
// window does, or on /dev/null: for figures of what logging to a console costs.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace bench {

class Console {
public:
    Console() {
        saved_ = ::dup(STDERR_FILENO);
        null_ = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0)
            terminal_ = ::open(::ptsname(master_), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (terminal_ >= 0)
            reader_ = std::thread([this] {
                char buf[65536];
                while (!stop_ && ::read(master_, buf, sizeof buf) > 0) {
                }
            });
    }
    ~Console() {
        toSaved();
        stop_ = true;
        if (terminal_ >= 0) {
            const char nl = '\n';
            [[maybe_unused]] auto n = ::write(terminal_, &nl, 1);  // wakes the reader
            ::close(terminal_);
        }
        if (reader_.joinable()) reader_.join();
        if (master_ >= 0) ::close(master_);
        if (null_ >= 0) ::close(null_);
        ::close(saved_);
    }
    bool ready() const { return terminal_ >= 0 && null_ >= 0; }
    void toTerminal() { ::dup2(terminal_, STDERR_FILENO); }
    void toNull() { ::dup2(null_, STDERR_FILENO); }
    void toSaved() {
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
    }

private:
    int saved_ = -1, null_ = -1, master_ = -1, terminal_ = -1;
    std::atomic<bool> stop_{false};
    std::thread reader_;
};

}  // namespace bench
