#include "engine/platform/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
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

// The console's line for `words` and a text of `textCharacters` characters that begins with
// `start` (the whole text when it is short enough to be shown whole).
std::string cutLine(std::string_view words, std::string_view start, std::size_t textCharacters) {
    const std::size_t wordCharacters = characters(words), total = wordCharacters + textCharacters;
    if (total <= Log::consoleLimit) return std::string(words).append(start);
    const std::size_t fromWords = std::min(wordCharacters, Log::consoleLimit);
    std::string shown(words.substr(0, prefixBytes(words, fromWords)));
    shown.append(start.substr(0, prefixBytes(start, Log::consoleLimit - fromWords)));
    shown += " ... [" + std::to_string(total) + " characters in all; --log FILE keeps whole lines]";
    return shown;
}

// One line on standard error: `words` then `text`, as they are.
void echo(LogLevel level, std::string_view words, std::string_view text) {
    const LogState& s = state();
    const bool named = level != LogLevel::Info && !s.program.empty();
    std::fprintf(stderr, "%s%s%s%.*s%.*s\n", named ? s.program.c_str() : "", named ? ": " : "", prefix(level),
                 static_cast<int>(words.size()), words.data(), static_cast<int>(text.size()), text.data());
}

}  // namespace

std::string Log::consoleText(std::string_view words, std::string_view text) {
    if (fitsConsole(words, text)) return std::string(words).append(text);
    return cutLine(words, text, characters(text));
}

void LogCut::take(std::string_view piece) {
    // A character is at most four bytes: this many bytes hold every character the console
    // shows.
    constexpr std::size_t keep = 4 * Log::consoleLimit;
    if (start_.size() < keep) start_.append(piece.substr(0, keep - start_.size()));
    characters_ += engine::characters(piece);
}

void LogCut::takeAscii(std::string_view piece) {
    constexpr std::size_t keep = 4 * Log::consoleLimit;
    if (start_.size() < keep) start_.append(piece.substr(0, keep - start_.size()));
    characters_ += piece.size();
}

void Log::writeCut(LogLevel level, std::string_view words, const LogCut& cut) {
    if (!state().echo) return;
    echo(level, {}, cutLine(words, cut.start(), cut.characters()));
}

bool Log::wantsWhole(LogLevel) {
    const LogState& s = state();
    return s.file || !s.sinks.empty();
}

bool Log::wants(LogLevel) {
    const LogState& s = state();
    return s.echo || s.file || !s.sinks.empty();
}

void Log::write(LogLevel level, std::string_view words, std::string_view text) {
    auto& s = state();
    if (s.echo) {
        if (fitsConsole(words, text))
            echo(level, words, text);
        else
            echo(level, {}, consoleText(words, text));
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

bool Log::setFile(const std::string& path, std::string* why) {
    if (path.empty()) {
        state().file.reset();
        return true;
    }
    // Opening a pipe for writing waits for a reader; asked not to wait, it fails at once.
    const int probe = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (probe < 0) {
        if (why) *why = errno == ENXIO ? "a named pipe that nothing reads" : std::strerror(errno);
        return false;
    }
    ::close(probe);
    auto f = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*f) {
        if (why) *why = "cannot be written";
        return false;
    }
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
