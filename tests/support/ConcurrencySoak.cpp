#include "support/ConcurrencySoak.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

namespace testing_support {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Every level of the soak ends with this entry: a grey wall in the world's last cell, the last
// cell of the last layer a save writes. A file cut short anywhere lacks it.
constexpr std::string_view lastEntry = ",0.100.100,";
constexpr int levelFiles = 4;
constexpr int slots = 7;
// Games play these slots, imports go into these: they meet on some and pass on others.
constexpr int gameSlots = 3;
constexpr int importSlots = 5;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A level of the soak: grass over the world, a pond that tells the levels apart, the wall.
std::string soakLevel(int k) {
    std::string text = "Pool " + std::to_string(k) + "|level " + std::to_string(k) + " of the soak|0Q0Q-10|15|";
    for (int y = -100; y <= 100; ++y)
        for (int x = -100; x <= 100; ++x) text += "11." + std::to_string(x) + "." + std::to_string(y) + ",";
    for (int y = 10 * k; y < 10 * k + 3; ++y)
        for (int x = -20; x < -17; ++x) text += "13." + std::to_string(x) + "." + std::to_string(y) + ",";
    text.pop_back();  // the wall's entry brings its own ","
    return text + std::string(lastEntry);
}

// Painting near the avatar (nowhere near the world's last cell), autosaves every 50 frames at
// ten seconds a frame, sometimes a save from the pause menu, then the quit and its save.
std::string levelReplay(std::mt19937_64& random, bool shared, int frames) {
    const std::string p = shared ? "P1" : "";
    const int cx = 270, cy = shared ? 240 : 480, spread = shared ? 60 : 100;
    std::uniform_int_distribution<int> offset(-spread, spread), slot(1, 7), gap(4, 20);
    // The pause menu's save, when there is one, clear of the autosaves' covering panel and after
    // the last stroke. An autosave comes after every 50 frames of play, and its panel holds the
    // game still for two frames more: it covers frames 52k - 3 and 52k - 2, and a click there is
    // lost. The two clicks (pause, pause + 1 and pause + 3, pause + 4) keep a frame clear of it.
    auto nearAutosave = [](int f) { return f % 52 >= 48; };
    auto clear = [&](int from) {
        for (int f = from; f <= from + 4; ++f)
            if (nearAutosave(f)) return false;
        return true;
    };
    int pause = frames - 8;
    while (pause > 30 && !clear(pause)) --pause;
    const bool pauseSave = pause > 30 && random() % 2 == 0;
    const int strokesEnd = pauseSave ? pause - 4 : frames - 4;
    std::ostringstream r;
    r << "5 click " << p << "DrawModeToggle\n8 click " << p << "PaletteSlot" << slot(random) << "\n";
    for (int f = 12; f + 4 < strokesEnd; f += gap(random)) {
        const int x = cx + offset(random), y = cy + offset(random);
        r << f << " mouse down " << x << " " << y << "\n"
          << f + 1 << " mouse move " << x + offset(random) / 4 << " " << y + offset(random) / 4 << "\n"
          << f + 2 << " mouse up " << x << " " << y << "\n";
        if (random() % 9 == 0) r << f + 3 << " click " << p << "PaletteSlot" << slot(random) << "\n";
    }
    if (pauseSave) r << pause << " click PauseMenuToggle\n" << pause + 3 << " click SaveButton\n";
    r << frames << " quit\n";
    return r.str();
}

// Browsing the list: choosing slots and looking at them, which lists them from their files
// and mends the cache.
std::string menuReplay(std::mt19937_64& random) {
    std::uniform_int_distribution<int> slot(0, slots - 1);
    std::ostringstream r;
    r << "2 click OpenSaveFileListButton\n";
    int f = 6;
    for (int i = 0; i < 4; ++i, f += 12)
        r << f << " click SaveFileButton" << slot(random) << "\n"
          << f + 3 << " click SaveFileListNextButton\n"
          << f + 7 << " click SaveFileInfoBackButton\n";
    r << f + 2 << " quit\n";
    return r.str();
}

enum class Role { level, menu, import };

struct Child {
    pid_t pid = -1;
    Role role = Role::level;
    int slot = -1;       // the slot a level or an import writes
    std::string what;    // for a fault line: the command's gist
    std::string output;  // where its output goes
    Clock::time_point started;
    bool killed = false;
};

pid_t spawn(const std::vector<std::string>& argv, const std::string& output) {
    std::vector<char*> cargv;
    for (const std::string& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
    cargv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        ::execv(cargv[0], cargv.data());
        ::_exit(127);
    }
    return pid;
}

// The name and description of a level text, its first two fields.
std::pair<std::string, std::string> headOf(const std::string& text) {
    const std::size_t a = text.find('|');
    if (a == std::string::npos) return {text, ""};
    const std::size_t b = text.find('|', a + 1);
    return {text.substr(0, a), text.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1)};
}

std::string tail(const std::string& path) {
    std::string text = readAll(path);
    if (text.size() > 600) text = "..." + text.substr(text.size() - 600);
    std::replace(text.begin(), text.end(), '\n', '|');
    return text;
}

// For each slot, whether the cache names what its file holds; nullopt (a fault noted) when the
// cache is no cache of the game's form.
std::optional<std::array<bool, slots>> cacheAgreement(const std::string& data, std::vector<std::string>& faults,
                                                      const char* when) {
    const nlohmann::json cache = nlohmann::json::parse(readAll(data + "/LvlNamesCache_json.txt"), nullptr, false);
    const char* keys[] = {"saveFileLvlNames", "saveFileLvlDescriptions", "saveFileExistenceCheck"};
    for (const char* key : keys)
        if (!cache.is_object() || !cache.contains(key) || !cache[key].is_array() || cache[key].size() != slots) {
            faults.push_back(std::string("the names cache ") + when +
                             " is not whole: " + readAll(data + "/LvlNamesCache_json.txt").substr(0, 300));
            return std::nullopt;
        }
    std::array<bool, slots> agrees{};
    for (int s = 0; s < slots; ++s) {
        const auto [name, description] = headOf(readAll(data + "/SaveFileSlot" + std::to_string(s) + "_json.txt"));
        agrees[s] = cache["saveFileExistenceCheck"][s] == true && cache["saveFileLvlNames"][s] == name &&
                    cache["saveFileLvlDescriptions"][s] == description;
    }
    return agrees;
}

}  // namespace

ConcurrencySoakReport runConcurrencySoak(const ConcurrencySoakOptions& o, std::ostream& out) {
    ConcurrencySoakReport report;
    std::mt19937_64 random(o.seed);
    out << "concurrency soak: seed " << o.seed << ", " << o.seconds << " s, " << o.binary << std::endl;

    std::string work = o.dataDir;
    if (work.empty()) {
        std::string tmpl = (fs::temp_directory_path() / "tilegarden-concurrency-XXXXXX").string();
        work = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    const std::string data = work + "/data";
    fs::create_directories(data);
    fs::create_directories(work + "/replays");
    std::vector<std::string> levels;
    for (int k = 0; k < levelFiles; ++k) {
        levels.push_back(work + "/level" + std::to_string(k) + ".txt");
        writeAll(levels.back(), soakLevel(k));
    }
    for (int s = 0; s < slots; ++s)
        writeAll(data + "/SaveFileSlot" + std::to_string(s) + "_json.txt", soakLevel(s % levelFiles));
    // The preferences a game that has shown its menu leaves. Only the menu writes them, and a
    // short soak may kill every menu before it does: the file is there from the start, so it
    // gone or cut at the end is a fault whatever ran.
    writeAll(data + "/preferences.json", R"({"1v2PlayerMode":1,"watchAdOrNot":1})");

    std::array<std::optional<Child>, 3> running;  // two games and an import
    auto start = [&](int place) {
        Child c;
        c.started = Clock::now();
        c.output = work + "/output" + std::to_string(place) + ".txt";
        std::vector<std::string> argv{o.binary, "--data-dir", data};
        const std::string replay = work + "/replays/run" + std::to_string(report.runs) + ".txt";
        if (place == 2) {
            c.role = Role::import;
            const int k = static_cast<int>(random() % levelFiles), s = static_cast<int>(random() % importSlots);
            argv.insert(argv.end(), {"--import-level", levels[k], std::to_string(s)});
            c.slot = s;
            c.what = "import of level " + std::to_string(k) + " into slot " + std::to_string(s);
        } else if (random() % 4 == 0) {
            c.role = Role::menu;
            writeAll(replay, menuReplay(random));
            argv.insert(argv.end(), {"--headless", "--replay", replay});
            c.what = "menu, replay " + replay;
        } else {
            c.role = Role::level;
            const int s = static_cast<int>(random() % gameSlots);
            c.slot = s;
            const bool shared = random() % 3 == 0;
            const int frames = 60 + static_cast<int>(random() % 340);
            writeAll(replay, levelReplay(random, shared, frames));
            argv.insert(argv.end(), {"--headless", "--scene", std::to_string(2 * s + 1 + shared), "--frame-time", "10",
                                     "--replay", replay});
            c.what = std::string(shared ? "shared-screen level" : "level") + " of slot " + std::to_string(s) +
                     ", replay " + replay;
        }
        c.pid = spawn(argv, c.output);
        ++report.runs;
        running[place] = std::move(c);
    };
    // Per slot, how its last writer ended: a writer holds the slot's lock, so the writers of one
    // slot follow one another, and the last to end is the last to write. One that ended by
    // itself left the cache naming its level; one killed may have left the cache behind.
    enum class LastWriter { none, whole, killed };
    std::array<LastWriter, slots> lastWriter{};
    // Whether a run that ended by itself ended as the game promises.
    auto judge = [&](const Child& c, int raw) {
        const bool writer = c.slot >= 0;
        if (writer && WIFSIGNALED(raw)) lastWriter[c.slot] = LastWriter::killed;
        if (writer && WIFEXITED(raw) && WEXITSTATUS(raw) == 0) lastWriter[c.slot] = LastWriter::whole;
        const std::string said = readAll(c.output);
        const bool heldElsewhere = said.find("is open in another running game") != std::string::npos ||
                                   said.find("is open in a running game") != std::string::npos;
        if (WIFSIGNALED(raw)) {
            if (c.killed && WTERMSIG(raw) == SIGKILL) {
                ++report.kills;
                return;
            }
            report.faults.push_back(c.what + ": ended by signal " + std::to_string(WTERMSIG(raw)) + ": " +
                                    tail(c.output));
            return;
        }
        const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        if (status == 0) return;
        if ((status == 2 || (status == 1 && c.role == Role::level)) && heldElsewhere) {
            ++report.refusedHeld;
            return;
        }
        report.faults.push_back(c.what + ": exit status " + std::to_string(status) + ": " + tail(c.output));
    };

    std::exponential_distribution<double> nextKill(1.0 / o.meanSecondsBetweenKills);
    const auto until = Clock::now() + std::chrono::duration<double>(o.seconds);
    auto killAt = Clock::now() + std::chrono::duration<double>(nextKill(random));
    bool stopping = false;
    for (;;) {
        const auto now = Clock::now();
        stopping |= now >= until;
        bool any = false;
        for (int place = 0; place < 3; ++place) {
            if (!running[place]) {
                if (!stopping) start(place);
                continue;
            }
            Child& c = *running[place];
            int raw = 0;
            if (::waitpid(c.pid, &raw, WNOHANG) == c.pid) {
                judge(c, raw);
                running[place].reset();
                if (!stopping) start(place);
                continue;
            }
            any = true;
            if (now - c.started > std::chrono::seconds(120)) {
                report.faults.push_back(c.what + ": still running after 120 s: " + tail(c.output));
                ::kill(c.pid, SIGKILL);
                ::waitpid(c.pid, &raw, 0);
                running[place].reset();
            }
        }
        if (stopping && !any) break;
        if (!stopping && now >= killAt) {
            std::vector<int> live;
            for (int place = 0; place < 3; ++place)
                if (running[place] && !running[place]->killed) live.push_back(place);
            if (!live.empty()) {
                Child& victim = *running[live[random() % live.size()]];
                victim.killed = ::kill(victim.pid, SIGKILL) == 0;
            }
            killAt = now + std::chrono::duration<double>(nextKill(random));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    out << "  " << report.runs << " runs, " << report.kills << " killed with kill -9, " << report.refusedHeld
        << " refused a slot another game held" << std::endl;

    // Every level and every backup is one whole save.
    auto checkWhole = [&](const std::string& path) {
        const std::string text = readAll(path);
        ++report.filesChecked;
        if (text.size() < lastEntry.size() ||
            text.compare(text.size() - lastEntry.size(), lastEntry.size(), lastEntry) != 0)
            report.faults.push_back(path + " is not whole: it does not end with the level's last entry (" +
                                    std::to_string(text.size()) + " bytes)");
        const pid_t pid = spawn({o.binary, "--check-level", path}, work + "/check.txt");
        int raw = 0;
        ::waitpid(pid, &raw, 0);
        if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0)
            report.faults.push_back(path + " is not sound: " + tail(work + "/check.txt"));
    };
    for (int s = 0; s < slots; ++s) {
        const std::string slot = data + "/SaveFileSlot" + std::to_string(s) + "_json.txt";
        checkWhole(slot);
        for (const char* bak : {".bak", ".bak.1", ".bak.2"})
            if (fs::exists(slot + bak)) checkWhole(slot + bak);
    }
    const std::string prefsText = readAll(data + "/preferences.json");
    const nlohmann::json prefs = nlohmann::json::parse(prefsText, nullptr, false);
    bool prefsWhole = prefs.is_object();
    if (prefsWhole)
        for (const auto& [key, value] : prefs.items()) prefsWhole &= value.is_number_integer();
    if (!fs::exists(data + "/preferences.json"))
        report.faults.push_back("preferences.json is gone");
    else if (!prefsWhole)
        report.faults.push_back("preferences.json is not whole (" + std::to_string(prefsText.size()) +
                                " bytes): " + prefsText.substr(0, 300));

    // The cache may lag a slot whose last writer a kill caught between its two files (the
    // menu's start mends that); behind a writer that ended by itself it must not: that would
    // be an update another game's write lost.
    if (const auto agrees = cacheAgreement(data, report.faults, "left by the soak"))
        for (int s = 0; s < slots; ++s) {
            report.cacheMended += !(*agrees)[s];
            if (!(*agrees)[s] && lastWriter[s] == LastWriter::whole)
                report.faults.push_back("the names cache lost slot " + std::to_string(s) +
                                        "'s update: its last writer ended well, the cache names another level");
        }
    const pid_t menu = spawn({o.binary, "--headless", "--data-dir", data, "--frames", "2"}, work + "/menu.txt");
    int raw = 0;
    ::waitpid(menu, &raw, 0);
    if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0)
        report.faults.push_back("the menu after the soak failed: " + tail(work + "/menu.txt"));
    if (const auto agrees = cacheAgreement(data, report.faults, "after the menu"))
        for (int s = 0; s < slots; ++s)
            if (!(*agrees)[s])
                report.faults.push_back("after the menu the names cache still disagrees with slot " +
                                        std::to_string(s) + "'s file");
    for (const auto& e : fs::directory_iterator(data))
        if (e.path().extension() == ".tmp")
            report.faults.push_back("a temporary is left after the menu's start: " + e.path().string());

    out << "  " << report.filesChecked << " slot files and backups checked whole and sound; the cache lagged "
        << report.cacheMended << " slot(s) and the menu mended it" << std::endl;
    for (const std::string& f : report.faults) out << "  FAULT: " << f << std::endl;
    out << (report.ok() ? "concurrency soak: every file whole and in agreement" : "concurrency soak: FAULTS")
        << std::endl;
    if (report.ok() && o.dataDir.empty()) fs::remove_all(work);
    if (!report.ok()) out << "  the files are kept in " << work << std::endl;
    return report;
}

}  // namespace testing_support
