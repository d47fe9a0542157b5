#include "engine/platform/Log.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// UTF-8 code points in s: its bytes less the continuation bytes (10xxxxxx), counted eight
// at a time, since a level text runs to megabytes.
std::size_t characters(std::string_view s) {
    std::size_t continuations = 0, i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        continuations += static_cast<std::size_t>(std::popcount(w & ~(w << 1) & 0x8080808080808080ull));
    }
    for (; i < s.size(); ++i) continuations += isContinuation(s[i]);
    return s.size() - continuations;
}

bool fitsConsole(std::string_view words, std::string_view text) {
    return words.size() + text.size() <= Log::consoleLimit || characters(words) + characters(text) <= Log::consoleLimit;
}

// The bytes of the first `limit` code points of s.
std::size_t prefixBytes(std::string_view s, std::size_t limit) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (isContinuation(s[i])) continue;
        if (seen == limit) return i;
        ++seen;
    }
    return s.size();
}

}  // namespace

std::string Log::consoleText(std::string_view words, std::string_view text) {
    if (fitsConsole(words, text)) return std::string(words).append(text);
    const std::size_t total = characters(words) + characters(text);
    const std::size_t fromWords = std::min(characters(words), consoleLimit);
    std::string shown(words.substr(0, prefixBytes(words, fromWords)));
    shown.append(text.substr(0, prefixBytes(text, consoleLimit - fromWords)));
    shown += " ... [" + std::to_string(total) + " characters in all; --log FILE keeps whole lines]";
    return shown;
}

bool Log::wants(LogLevel) {
    const LogState& s = state();
    return s.echo || s.file || !s.sinks.empty();
}

void Log::write(LogLevel level, std::string_view words, std::string_view text) {
    auto& s = state();
    if (s.echo) {
        const bool named = level != LogLevel::Info && !s.program.empty();
        const char* program = named ? s.program.c_str() : "";
        const char* colon = named ? ": " : "";
        if (fitsConsole(words, text)) {
            std::fprintf(stderr, "%s%s%s%.*s%.*s\n", program, colon, prefix(level), static_cast<int>(words.size()),
                         words.data(), static_cast<int>(text.size()), text.data());
        } else {
            const std::string shown = consoleText(words, text);
            std::fprintf(stderr, "%s%s%s%.*s\n", program, colon, prefix(level), static_cast<int>(shown.size()),
                         shown.data());
        }
    }
    if (s.file) {
        *s.file << prefix(level) << words << text << '\n';
        s.file->flush();
    }
    if (s.sinks.empty()) return;
    // Sinks take whole lines; a line in two parts is joined once for all of them.
    std::string joined;
    std::string_view line = words;
    if (!text.empty()) {
        joined.reserve(words.size() + text.size());
        joined.append(words).append(text);
        line = joined;
    }
    for (LogSink* sink : std::vector<LogSink*>(s.sinks)) sink->write(level, line);
}

void Log::addSink(LogSink* sink) { state().sinks.push_back(sink); }
void Log::removeSink(LogSink* sink) { std::erase(state().sinks, sink); }

bool Log::setFile(const std::string& path) {
    if (path.empty()) {
        state().file.reset();
        return true;
    }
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
