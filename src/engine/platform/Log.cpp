#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

namespace engine {

namespace {
// The log is one per process, like standard error itself.
struct LogState {
    std::vector<LogSink*> sinks;
    std::unique_ptr<std::ofstream> file;
    bool echo = true;
    std::string program;
};
LogState& state() {
    static LogState s;
    return s;
}
const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info: ";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}
}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    auto& s = state();
    if (s.echo) {
        const bool named = level != LogLevel::Info && !s.program.empty();
        std::fprintf(stderr, "%s%s%s%.*s\n", named ? s.program.c_str() : "", named ? ": " : "", prefix(level),
                     static_cast<int>(text.size()), text.data());
    }
    if (s.file) {
        *s.file << prefix(level) << text << '\n';
        s.file->flush();
    }
    for (LogSink* sink : std::vector<LogSink*>(s.sinks)) sink->write(level, text);
}

void Log::addSink(LogSink* sink) { state().sinks.push_back(sink); }
void Log::removeSink(LogSink* sink) { std::erase(state().sinks, sink); }

bool Log::setFile(const std::string& path) {
    auto f = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*f) return false;
    state().file = std::move(f);
    return true;
}

void Log::setEchoToStderr(bool echo) { state().echo = echo; }
void Log::setProgramName(std::string name) { state().program = std::move(name); }

LogCapture::LogCapture() { Log::addSink(this); }
LogCapture::~LogCapture() { Log::removeSink(this); }

void LogCapture::write(LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); }

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    for (auto& l : lines_) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool LogCapture::contains(std::string_view text) const { return indexOf(text) >= 0; }

int LogCapture::count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](auto& l) { return l.text == text; }));
}

int LogCapture::indexOf(std::string_view text, int from) const {
    for (int i = std::max(0, from); i < static_cast<int>(lines_.size()); ++i)
        if (lines_[i].text == text) return i;
    return -1;
}

}  // namespace engine
