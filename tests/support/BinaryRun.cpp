/*
 * Runs a program as a child process and gathers how it ended, its peak memory and the lines it
 * printed. The child sends both output streams to a file in a temporary folder, then becomes the
 * program. The parent polls until the child ends or its time is up, and only then reads the file
 * and removes the folder.
 */
#include "support/BinaryRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace testing_support {

namespace {
// Lines longer than this are whole level texts in the log; a test never needs them.
constexpr std::size_t longestKeptLine = 4096;

std::string freshDirectory() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tilegarden-run-XXXXXX").string();
    char* made = ::mkdtemp(tmpl.data());
    return made ? std::string(made) : std::string();
}
}  // namespace

// Looks for a whole line, not a part of one. Lines over longestKeptLine were dropped when the
// output was read, so they are not found.
bool BinaryRun::printed(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

BinaryRun runGameBinary(const std::vector<std::string>& args, double secondsAllowed, long addressSpaceMegabytes) {
    return runBinary(TG_BINARY, args, secondsAllowed, addressSpaceMegabytes);
}

BinaryRun runBinary(const std::string& binary, const std::vector<std::string>& args, double secondsAllowed,
                    long addressSpaceMegabytes) {
    BinaryRun run;
    const std::string dir = freshDirectory();
    const std::string outputPath = dir + "/output.txt";
    std::vector<std::string> argv{binary};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // The pointers lead into the strings of argv, which must not grow after this or they would
    // dangle.
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        if (addressSpaceMegabytes > 0) {
            // Megabytes to bytes: 512 becomes 536870912. The limit is set after the fork, so it
            // binds the child and not the test.
            const rlim_t bytes = static_cast<rlim_t>(addressSpaceMegabytes) << 20;
            const rlimit limit{bytes, bytes};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        const int out = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        // A game under test looks for hosted games on the loopback network only.
        ::setenv("TILEGARDEN_DISCOVERY_ADDRESS", "127.255.255.255", 1);
        ::execv(cargv[0], cargv.data());
        ::_exit(127);
    }
    if (pid < 0) return run;

    int raw = 0;
    rusage usage{};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(secondsAllowed);
    for (;;) {
        // Returns 0 while the child runs. Asking before looking at the clock means a child that
        // has just ended is not called late.
        const pid_t done = ::wait4(pid, &raw, WNOHANG, &usage);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &raw, 0, &usage);
            // The wait above has reaped the killed child, so a run out of time normally reports
            // SIGKILL as its signal too.
            run.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // 127 can also mean that the program could not be started.
    if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) run.signal = WTERMSIG(raw);
    run.peakKilobytes = usage.ru_maxrss;

    std::ifstream in(outputPath);
    for (std::string line; std::getline(in, line);)
        if (line.size() <= longestKeptLine) run.lines.push_back(line);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return run;
}

}  // namespace testing_support
