// The debug log: plain info, warning and error lines to standard error, to a file if asked,
// and to any attached sinks (tests capture lines with LogCapture).
//
// The game logs whole level texts (megabytes for a big world). Such a line is passed as its
// words and the text behind them, and nothing is copied or built for it unless a destination
// takes it. On standard error a line longer than `consoleLimit` characters is cut, with a
// note of its full length; the file and the sinks get every line whole.
//
// Inside a frame (between beginFrame and endFrame, which the engine calls) lines for standard
// error and the file are gathered and written together when the frame ends: a whole-world
// fill logs two lines a cell, and one write a line made that frame last a tenth of a second
// on a terminal. Warnings and errors are written at once (with everything before them), and
// so is what is gathered when the program exits or crashes. On standard error a frame shows
// its first `consoleLinesPerFrame` lines and then one line that counts the rest; the file and
// the sinks get every line. Outside frames every line is written at once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view text) = 0;
};

class Log {
public:
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text) { write(level, text, {}); }
    // One line: `words` followed by `text`, as if they were one string.
    static void info(std::string_view words, std::string_view text) { write(LogLevel::Info, words, text); }
    static void write(LogLevel level, std::string_view words, std::string_view text);
    // A line whose text is made by `make` (returning something a string_view can look at)
    // only when some destination takes it.
    template <class Make>
    static void lazy(LogLevel level, Make&& make) {
        if (wants(level)) write(level, std::string_view(make()), {});
    }
    // Whether a line goes anywhere: standard error, a file, or a sink.
    static bool wants(LogLevel level);
    // Whether a line goes whole somewhere: a file or a sink (standard error shows it cut).
    static bool wantsWhole(LogLevel level);
    // A line of `words` and a text never held whole (a save that streams its level text into
    // the file): standard error shows it as consoleText would, from what `cut` gathered of
    // the text. Only standard error takes it: for when nothing wants the line whole.
    static void writeCut(LogLevel level, std::string_view words, const class LogCut& cut);

    // Characters of a line shown on standard error.
    static constexpr std::size_t consoleLimit = 300;
    // The line as standard error shows it (without the level's prefix): whole, or its first
    // `consoleLimit` characters and a note of how long it is. Characters are UTF-8 code
    // points; a cut never splits one.
    static std::string consoleText(std::string_view words, std::string_view text);

    // Lines a frame shows on standard error before the rest are only counted.
    static constexpr int consoleLinesPerFrame = 50;
    // The line standard error shows in place of `more` lines of a frame.
    static std::string moreLinesText(std::size_t more);

    // The engine's frame: lines are gathered from beginFrame and written by endFrame.
    static void beginFrame();
    static void endFrame();
    // Writes what is gathered now.
    static void flush();
    // Writes what is gathered with nothing but write(2): for a crash or signal handler. The
    // log's own handlers do it for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT, then let the
    // signal go on to whatever handled it before.
    static void flushFromSignal();

    static void addSink(LogSink* sink);
    static void removeSink(LogSink* sink);
    // Also append every line to this file (an empty path stops that); false, with the reason
    // in `why`, when it cannot be opened. A named pipe no one reads is refused rather than
    // waited on.
    static bool setFile(const std::string& path, std::string* why = nullptr);
    // Silences standard error (tests and benchmarks keep their output readable). What was
    // gathered for it is written first.
    static void setEchoToStderr(bool echo);
    // Warning and error lines on standard error start with "NAME: ", as a command-line
    // program's diagnostics do; empty (the default) leaves them bare.
    static void setProgramName(std::string name);
};

// Gathers, from a text handed over a piece at a time, what standard error shows of it: its
// first characters and how many characters it has in all.
class LogCut {
public:
    void take(std::string_view piece);
    // A piece known to be ASCII: its length is its characters, nothing to count.
    void takeAscii(std::string_view piece);
    std::string_view start() const { return start_; }
    std::size_t characters() const { return characters_; }

private:
    std::string start_;
    std::size_t characters_ = 0;
};

// Attaches itself for its lifetime and keeps every line written meanwhile.
class LogCapture : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    void write(LogLevel level, std::string_view text) override;

    const std::vector<LogLine>& lines() const { return lines_; }
    std::vector<std::string> texts() const;
    std::vector<std::string> texts(LogLevel level) const;
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    // Index of the first line equal to text at or after `from`, -1 if none.
    int indexOf(std::string_view text, int from = 0) const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
};

}  // namespace engine
