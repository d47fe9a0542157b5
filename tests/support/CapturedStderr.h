// Standard error into a file for the life of the object, with the log's echo to it on: what a
// player running the game in a terminal would read.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace testing_support {

class CapturedStderr {
public:
    explicit CapturedStderr(std::string path) : path_(std::move(path)) {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        std::FILE* f = std::fopen(path_.c_str(), "w");
        ::dup2(::fileno(f), STDERR_FILENO);
        std::fclose(f);
        engine::Log::setEchoToStderr(true);
    }
    ~CapturedStderr() { restore(); }
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;
    // Everything written so far; standard error goes back where it was.
    std::string text() {
        restore();
        return engine::Files::readWhole(path_).text;
    }

private:
    void restore() {
        if (saved_ < 0) return;
        engine::Log::setEchoToStderr(false);
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    std::string path_;
    int saved_ = -1;
};

}  // namespace testing_support
