// The game installed as a desktop program: `cmake --install` into a staged prefix puts the
// binary, the launcher entry, the icons and the metainfo where desktops look for them, the
// desktop's own validators find nothing wrong, and the installed binary runs on its own,
// headless and in a window that carries the launcher's name and icon.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/render/PngFile.h"
#include "support/RunGame.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runGame;

// Names the launcher entry, the metainfo and the icons, and is also expected as the window's
// class, so these checks all hang on one value.
const std::string appId = TG_APP_ID;

// A file that cannot be opened reads as an empty string, so the content checks that follow fail
// instead of the read.
std::string readText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A shell command's exit status and everything it printed.
struct Shell {
    // Stays at -1 until a command has been run.
    int status = -1;
    std::string output;
};
// Error output is merged into the normal output. The redirection is appended to the text, so it
// applies to the last command if several are chained.
Shell shell(const std::string& cmd) {
    Shell r;
    r.status = testing_support::runShell(cmd + " 2>&1", r.output);
    return r;
}

bool haveTool(const std::string& tool) { return shell("command -v " + tool).status == 0; }

// Runs one real install into a temporary folder and lets its tests inspect the result. The tree is
// shared, so a test that changes something under the prefix has to undo it; other output goes
// beside the prefix, under root.
class StagedInstall : public ::testing::Test {
protected:
    // One install for the suite: every test reads the same tree.
    static void SetUpTestSuite() {
        // root has to be set first, because prefix() on the next statement dereferences it.
        root = new std::string(testing_support::makeTempDir());
        install = new Shell(shell("'" + std::string(TG_CMAKE) + "' --install '" + TG_BUILD_DIR + "' --prefix '" +
                                  prefix().string() + "'"));
    }
    static void TearDownTestSuite() {
        fs::remove_all(*root);
        delete root;
        delete install;
    }
    // The install's result is checked here and not where it runs, so a failed install fails each
    // test with its output and the test body is skipped.
    void SetUp() override { ASSERT_EQ(install->status, 0) << install->output; }

    static fs::path prefix() { return fs::path(*root) / "prefix"; }
    static fs::path share() { return prefix() / "share"; }
    static fs::path binary() { return prefix() / "bin" / "tilegarden"; }

    static std::string* root;
    static Shell* install;
};
std::string* StagedInstall::root = nullptr;
Shell* StagedInstall::install = nullptr;

TEST_F(StagedInstall, PutsEveryFileWhereTheDesktopLooks) {
    EXPECT_TRUE(fs::is_regular_file(binary()));
    // The file must also have kept its owner's execute bit, or a launcher could not start it.
    EXPECT_NE(fs::status(binary()).permissions() & fs::perms::owner_exec, fs::perms::none);
    const fs::path desktop = share() / "applications" / (appId + ".desktop");
    const fs::path metainfo = share() / "metainfo" / (appId + ".metainfo.xml");
    ASSERT_TRUE(fs::is_regular_file(desktop));
    ASSERT_TRUE(fs::is_regular_file(metainfo));
    // Each icon is decoded, not just looked up, so a picture of the wrong size in a folder such as
    // 48x48 is caught.
    for (int size : {48, 64, 128, 256, 512}) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        const fs::path png = share() / "icons" / "hicolor" / dim / "apps" / (appId + ".png");
        std::string error;
        const auto image = engine::readPng(png.string(), &error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, size);
        EXPECT_EQ(image->height, size);
    }
    EXPECT_TRUE(fs::is_regular_file(share() / "icons" / "hicolor" / "scalable" / "apps" / (appId + ".svg")));

    // The entry starts the installed program and shows the installed icon.
    const std::string entry = readText(desktop);
    // The newlines on both sides pin a whole line: "TryExec=tilegarden" or an Exec with extra
    // arguments would not match.
    EXPECT_NE(entry.find("\nExec=tilegarden\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=" + appId + "\n"), std::string::npos) << entry;
    // Desktops use this key to tie an open window to its launcher entry; the window test below
    // checks the other half, WM_CLASS.
    EXPECT_NE(entry.find("\nStartupWMClass=" + appId + "\n"), std::string::npos) << entry;
    // The metainfo names the entry and the release the binary says it is.
    const std::string meta = readText(metainfo);
    EXPECT_NE(meta.find("<launchable type=\"desktop-id\">" + appId + ".desktop</launchable>"), std::string::npos);
    const auto version = runGame("--version", binary().string());
    std::smatch m;
    // Takes the first release that has a version and a date. With version="1.2.3" the binary has
    // to print "tilegarden 1.2.3". The match refers into meta, so that string must outlive m.
    ASSERT_TRUE(std::regex_search(meta, m, std::regex("<release version=\"([^\"]+)\" date=\"\\d{4}-\\d\\d-\\d\\d\"")));
    EXPECT_EQ(version.out, "tilegarden " + m[1].str() + "\n");
}

TEST_F(StagedInstall, TheDesktopsValidatorsFindNothingWrong) {
    // A missing tool fails the test with a hint and does not skip it.
    ASSERT_TRUE(haveTool("desktop-file-validate") && haveTool("appstreamcli"))
        << "desktop-file-utils and appstream are missing: scripts/install-deps.sh installs them";
    const Shell desktop =
        shell("desktop-file-validate '" + (share() / "applications" / (appId + ".desktop")).string() + "'");
    EXPECT_EQ(desktop.status, 0) << desktop.output;
    // A remark can be printed while the status stays 0, so the output has to be empty too.
    EXPECT_EQ(desktop.output, "");
    const Shell meta =
        shell("appstreamcli validate --no-net '" + (share() / "metainfo" / (appId + ".metainfo.xml")).string() + "'");
    EXPECT_EQ(meta.status, 0) << meta.output;
    // Looks for lines that begin with "E: " or "W: "; other lines of the report are accepted.
    EXPECT_EQ(std::regex_search(meta.output, std::regex("(^|\\n)[EW]: ")), false) << meta.output;
}

TEST_F(StagedInstall, TheInstalledBinaryPlaysWithoutTheBuildFolder) {
    // Run from elsewhere, with the build folder out of reach by name.
    const std::string data = *root + "/data", shot = *root + "/level.png";
    const auto run = runGame("--headless --scene 1 --frames 100 --data-dir '" + data + "' --screenshot '" + shot + "'",
                             binary().string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("font not found"), std::string::npos) << run.err;
    // The data folder is new to this run, so the file's presence shows that the installed binary
    // itself saved the level.
    EXPECT_TRUE(fs::exists(data + "/SaveFileSlot0_json.txt"));
    std::string error;
    const auto picture = engine::readPng(shot, &error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, 540);
}

// Starts the game twice, before and after fonts are copied into the prefix, and compares the fonts
// line of its log.
TEST_F(StagedInstall, FontsInItsOwnPrefixComeBeforeTheSystems) {
    const fs::path system = "/usr/share/fonts/truetype/dejavu";
    ASSERT_TRUE(fs::exists(system / "DejaVuSans.ttf")) << "fonts-dejavu-core is missing: scripts/install-deps.sh";
    // Fixes both XDG variables so that the user's own settings cannot change the search, and
    // deletes the old log so that a line from the previous run is not read again. Returns the
    // fonts line without its newline, or the whole log if there is none, which then shows up in
    // the failure message.
    auto fontsUsed = [&] {
        const std::string log = *root + "/fonts-log.txt";
        fs::remove(log);
        const Shell r = shell("XDG_DATA_HOME=/nonexistent XDG_DATA_DIRS=/usr/share '" + binary().string() +
                              "' --headless --frames 2 --data-dir '" + *root + "/fdata' --log '" + log +
                              "' --screenshot '" + *root + "/fonts.png'");
        EXPECT_EQ(r.status, 0) << r.output;
        const std::string text = readText(log);
        const auto at = text.find("info: fonts: ");
        return at == std::string::npos ? text : text.substr(at, text.find('\n', at) - at);
    };
    EXPECT_EQ(fontsUsed().rfind("info: fonts: " + (system / "DejaVuSans.ttf").string() + ", ", 0), 0u) << fontsUsed();

    const fs::path own = share() / "fonts" / "truetype" / "dejavu";
    fs::create_directories(own);
    for (const char* face : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) fs::copy_file(system / face, own / face);
    const std::string used = fontsUsed();
    // The copies go before the result is checked, so the shared tree is back to its installed
    // state for the other tests.
    fs::remove_all(share() / "fonts");
    // The regular and bold faces must come from the prefix in that order, with the next font still
    // taken from the system.
    EXPECT_EQ(used.rfind("info: fonts: " + (own / "DejaVuSans.ttf").string() + ", " +
                             (own / "DejaVuSans-Bold.ttf").string() + ", /usr/share/",
                         0),
              0u)
        << used;
}

TEST_F(StagedInstall, ItsWindowCarriesTheLaunchersNameAndIcon) {
    ASSERT_TRUE(haveTool("xvfb-run") && haveTool("xprop") && haveTool("xwininfo"))
        << "xvfb and x11-utils are missing: scripts/install-deps.sh installs them";
    // The game runs until it is killed. Its window is looked for once the game says its
    // renderer is made: SDL makes the window anew for an OpenGL renderer, so a window seen
    // before that may be gone when it is asked about. Both waits last as long as the game runs
    // (a loaded machine may take many seconds); the ten minutes only bound a game that hangs.
    const std::string script = *root + "/window.sh", log = *root + "/window.log";
    std::ofstream(script) << "'" << binary().string() << "' --data-dir '" << *root << "/wdata' --log '" << log
                          << "' --frames 100000000 >/dev/null 2>&1 &\ngame=$!\nid=\n"
                          << "for i in $(seq 6000); do\n"
                          << "  grep -q 'window: video driver' '" << log << "' 2>/dev/null &&\n"
                          << "    id=$(xwininfo -root -tree | grep '\"Tile Garden\"' | awk '{print $1}' | head -1)\n"
                          << "  [ -n \"$id\" ] && break\n"
                          << "  kill -0 $game 2>/dev/null || { echo 'the game ended without a window'; break; }\n"
                          << "  sleep 0.1\n"
                          << "done\n"
                          << "[ -n \"$id\" ] && xprop -id \"$id\" WM_CLASS _NET_WM_ICON | head -2\n"
                          << "kill $game; wait\n";
    // The X and GL libraries keep some memory to the end of the process (see WindowRunTest).
    const Shell r = shell(
        "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 SDL_VIDEODRIVER=x11 "
        "xvfb-run -a -s '-screen 0 1024x1024x24' sh '" +
        script + "'");
    EXPECT_NE(r.output.find("WM_CLASS(STRING) = \"" + appId + "\", \"" + appId + "\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Icon (64 x 64)"), std::string::npos) << r.output;
}

TEST(Install, IntoAPrefixThatCannotBeWrittenFailsWithCMakesMessage) {
    const std::string dir = testing_support::makeTempDir();
    // A plain file stands where the prefix needs a folder. That stops the install even for root,
    // whom permission bits would not hold back.
    std::ofstream(dir + "/file") << "not a folder";
    const Shell r =
        shell("'" + std::string(TG_CMAKE) + "' --install '" + TG_BUILD_DIR + "' --prefix '" + dir + "/file/prefix'");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("CMake Error"), std::string::npos) << r.output;
    fs::remove_all(dir);
}

}  // namespace
