// The debug log: plain info, warning and error lines to standard error, to a file if asked,
// and to any attached sinks (tests capture lines with LogCapture).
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
    static void write(LogLevel level, std::string_view text);

    static void addSink(LogSink* sink);
    static void removeSink(LogSink* sink);
    // Also append every line to this file; false when it cannot be opened.
    static bool setFile(const std::string& path);
    // Silences standard error (tests and benchmarks keep their output readable).
    static void setEchoToStderr(bool echo);
    // Warning and error lines on standard error start with "NAME: ", as a command-line
    // program's diagnostics do; empty (the default) leaves them bare.
    static void setProgramName(std::string name);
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
