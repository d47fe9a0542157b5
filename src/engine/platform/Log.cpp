#include "engine/platform/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

namespace engine {

namespace {

// Bytes waiting to be written to one destination. A crash handler may write them out at any
// moment, so the bytes are in place before the size says they are, and a larger block is in
// place before the old one goes.
class Pending {
public:
    ~Pending() { std::free(data_); }
    void append(std::string_view a, std::string_view b = {}, std::string_view c = {}, std::string_view d = {}) {
        const std::size_t n = a.size() + b.size() + c.size() + d.size();
        if (size_ + n > capacity_) grow(size_ + n);
        char* at = data_ + size_;
        for (std::string_view part : {a, b, c, d}) {
            if (part.empty()) continue;
            std::memcpy(at, part.data(), part.size());
            at += part.size();
        }
        std::atomic_signal_fence(std::memory_order_release);
        size_ = size_ + n;
    }
    bool empty() const { return size_ == 0; }
    // Writes everything to `fd` (what cannot be written is dropped) and empties the buffer.
    void writeTo(int fd) {
        writeAll(fd, data_, size_);
        size_ = 0;
    }
    // The same from a signal handler: no allocation, no lock, nothing but write(2).
    void writeFromSignal(int fd) {
        const std::size_t n = size_;
        std::atomic_signal_fence(std::memory_order_acquire);
        writeAll(fd, data_, n);
        size_ = 0;
    }

private:
    static void writeAll(int fd, const char* p, std::size_t n) {
        while (fd >= 0 && n > 0) {
            const ssize_t w = ::write(fd, p, n);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return;
            p += w;
            n -= static_cast<std::size_t>(w);
        }
    }
    void grow(std::size_t need) {
        std::size_t cap = std::max<std::size_t>(capacity_ * 2, 64 * 1024);
        while (cap < need) cap *= 2;
        char* bigger = static_cast<char*>(std::malloc(cap));
        if (!bigger) throw std::bad_alloc();
        if (size_) std::memcpy(bigger, data_, size_);
        char* old = data_;
        std::atomic_signal_fence(std::memory_order_release);
        data_ = bigger;
        capacity_ = cap;
        std::free(old);
    }
    char* volatile data_ = nullptr;
    volatile std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// The log is one per process, like standard error itself.
struct LogState {
    std::vector<LogSink*> sinks;
    int file = -1;
    bool echo = true;
    std::string program;
    Pending console, fileLines;
    bool inFrame = false;
    int consoleLines = 0;        // lines standard error showed this frame
    std::size_t consoleCut = 0;  // lines of this frame standard error left out
    void flushNow() {
        console.writeTo(STDERR_FILENO);
        fileLines.writeTo(file);
    }
};
// Never destroyed: whatever runs at exit may still log.
LogState& state() {
    static LogState& s = *new LogState;
    return s;
}

// Whatever ends the program writes what is gathered first.
void flushAtExit() { state().flushNow(); }

constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
struct sigaction previousActions[std::size(crashSignals)];

void onCrash(int signal) {
    Log::flushFromSignal();
    for (std::size_t i = 0; i < std::size(crashSignals); ++i)
        if (crashSignals[i] == signal) ::sigaction(signal, &previousActions[i], nullptr);
    // Raised again, it reaches what handled it before (or ends the program); a fault
    // happens again when the handler returns.
    ::raise(signal);
}

// Once, when lines first wait to be written.
void watchExitAndCrashes() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    std::atexit(flushAtExit);
    for (std::size_t i = 0; i < std::size(crashSignals); ++i) {
        struct sigaction action {};
        action.sa_handler = onCrash;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_NODEFER;
        ::sigaction(crashSignals[i], &action, &previousActions[i]);
    }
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
        // The mask leaves the top bit of each byte that has bit 7 set and bit 6 clear, which is a
        // continuation byte. For the two bytes of "é", C3 drops out because its bit 6 is set and
        // A9 stays, so 2 bytes less 1 give one character. Bits shifted into the next byte land on
        // its bit 0, which the mask discards.
        continuations += static_cast<std::size_t>(std::popcount(w & ~(w << 1) & 0x8080808080808080ull));
    }
    for (; i < s.size(); ++i) continuations += isContinuation(s[i]);
    return s.size() - continuations;
}

bool fitsConsole(std::string_view words, std::string_view text) {
    // Code points never outnumber bytes, so a line short in bytes passes without being counted.
    return words.size() + text.size() <= Log::consoleLimit || characters(words) + characters(text) <= Log::consoleLimit;
}

// The bytes of the first `limit` code points of s.
std::size_t prefixBytes(std::string_view s, std::size_t limit) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (isContinuation(s[i])) continue;
        // Stops at the first byte of the character after the limit, so no character is split:
        // "aéb" with a limit of 2 gives 3 bytes.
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
    // The words use up the limit first and the text gets the rest; the cap keeps the unsigned
    // subtraction below from wrapping. If the limit were 100, 30 characters of words and 200 of
    // text would show 30 and 70, and report 230. The closing note comes on top of the limit.
    const std::size_t fromWords = std::min(wordCharacters, Log::consoleLimit);
    std::string shown(words.substr(0, prefixBytes(words, fromWords)));
    shown.append(start.substr(0, prefixBytes(start, Log::consoleLimit - fromWords)));
    shown += " ... [" + std::to_string(total) + " characters in all; --log FILE keeps whole lines]";
    return shown;
}

// One line for standard error: `words` then `text`, as they are.
void echo(LogLevel level, std::string_view words, std::string_view text) {
    LogState& s = state();
    const bool named = level != LogLevel::Info && !s.program.empty();
    s.console.append(named ? s.program : std::string_view{}, named ? ": " : "", prefix(level), words);
    s.console.append(text, "\n");
}

// Whether standard error shows the frame's next line (counted when it does not). Warnings and
// errors always show.
bool consoleShows(LogLevel level) {
    LogState& s = state();
    if (!s.inFrame) return true;
    if (level == LogLevel::Info && s.consoleLines >= Log::consoleLinesPerFrame) {
        ++s.consoleCut;
        return false;
    }
    ++s.consoleLines;
    return true;
}

// Lines wait only inside a frame, and only while nothing more urgent comes.
void settle(LogLevel level) {
    LogState& s = state();
    if (!s.inFrame || level != LogLevel::Info) s.flushNow();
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
    // Qualified because the member of the same name hides the free function. A character split
    // between two pieces still counts once, since only its first byte is counted.
    characters_ += engine::characters(piece);
}

// The caller must pass ASCII only: bytes are taken as characters without looking at them.
void LogCut::takeAscii(std::string_view piece) {
    constexpr std::size_t keep = 4 * Log::consoleLimit;
    if (start_.size() < keep) start_.append(piece.substr(0, keep - start_.size()));
    characters_ += piece.size();
}

void Log::writeCut(LogLevel level, std::string_view words, const LogCut& cut) {
    if (!state().echo) return;
    if (consoleShows(level)) echo(level, {}, cutLine(words, cut.start(), cut.characters()));
    settle(level);
}

bool Log::wantsWhole(LogLevel) {
    const LogState& s = state();
    return s.file >= 0 || !s.sinks.empty();
}

bool Log::wants(LogLevel) {
    const LogState& s = state();
    return s.echo || s.file >= 0 || !s.sinks.empty();
}

void Log::write(LogLevel level, std::string_view words, std::string_view text) {
    auto& s = state();
    if (s.echo && consoleShows(level)) {
        if (fitsConsole(words, text))
            echo(level, words, text);
        else
            echo(level, {}, consoleText(words, text));
    }
    if (s.file >= 0) s.fileLines.append(prefix(level), words, text, "\n");
    settle(level);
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

std::string Log::moreLinesText(std::size_t more) {
    std::string digits = std::to_string(more), grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return "\u2026 " + grouped + " more lines this frame; --log FILE keeps them all";
}

void Log::beginFrame() {
    LogState& s = state();
    s.inFrame = true;
    s.consoleLines = 0;
    s.consoleCut = 0;
    watchExitAndCrashes();
}

void Log::endFrame() {
    LogState& s = state();
    if (s.consoleCut > 0 && s.echo) echo(LogLevel::Info, moreLinesText(s.consoleCut), {});
    s.inFrame = false;
    s.consoleLines = 0;
    s.consoleCut = 0;
    s.flushNow();
}

void Log::flush() { state().flushNow(); }

void Log::flushFromSignal() {
    LogState& s = state();
    s.console.writeFromSignal(STDERR_FILENO);
    s.fileLines.writeFromSignal(s.file);
}

// The pointer is not owned: a sink must be removed before it is destroyed. One added twice gets
// each line twice, and removeSink drops both entries.
void Log::addSink(LogSink* sink) { state().sinks.push_back(sink); }
void Log::removeSink(LogSink* sink) { std::erase(state().sinks, sink); }

bool Log::setFile(const std::string& path, std::string* why) {
    LogState& s = state();
    s.flushNow();
    if (path.empty()) {
        if (s.file >= 0) ::close(s.file);
        s.file = -1;
        return true;
    }
    // Opening a pipe for writing waits for a reader; asked not to wait, it fails at once.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (why) *why = errno == ENXIO ? "a named pipe that nothing reads" : std::strerror(errno);
        return false;
    }
    // Writes wait again (a pipe that is read, a slow disk): nothing may be lost.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (s.file >= 0) ::close(s.file);
    s.file = fd;
    watchExitAndCrashes();
    return true;
}

void Log::setEchoToStderr(bool echo) {
    state().console.writeTo(STDERR_FILENO);
    state().echo = echo;
}
void Log::setProgramName(std::string name) { state().program = std::move(name); }

LogCapture::LogCapture() { Log::addSink(this); }
LogCapture::~LogCapture() { Log::removeSink(this); }

// Copies the text, as the view may point into a buffer that ends with the write call.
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

// Matches a whole line exactly, not a part of one, and so do contains and count. A negative `from`
// starts at the first line; -1 means not found.
int LogCapture::indexOf(std::string_view text, int from) const {
    for (int i = std::max(0, from); i < static_cast<int>(lines_.size()); ++i)
        if (lines_[i].text == text) return i;
    return -1;
}

}  // namespace engine
