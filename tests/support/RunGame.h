// Runs the real game binary with a command line and collects what it wrote and how it ended,
// for tests of the command line, the replays and the installed program.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

struct GameRun {
    int status = -1;  // the exit status, -1 when the program did not exit normally
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs a shell command; its standard output goes to `out`. The exit status, -1 when it did not
// exit normally.
inline int runShell(const std::string& cmd, std::string& out) {
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return -1;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    const int raw = ::pclose(p);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// `args` is appended to the program's path as shell words; `program` is the game binary by
// default and another one (an installed copy) when given.
inline GameRun runGame(const std::string& args, const std::string& program = TG_BINARY) {
    const std::string errFile =
        (std::filesystem::temp_directory_path() / ("tg-run-" + std::to_string(::getpid()) + ".err")).string();
    GameRun r;
    r.status = runShell("'" + program + "' " + args + " 2>'" + errFile + "'", r.out);
    std::ifstream in(errFile);
    std::ostringstream err;
    err << in.rdbuf();
    r.err = err.str();
    std::filesystem::remove(errFile);
    return r;
}

}  // namespace testing_support
