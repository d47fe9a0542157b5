// Where the game looks for its fonts: its own install prefix first, then the desktop's data
// folders, never the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/FontFiles.h"
#include "support/TestHost.h"

namespace {

using Dirs = std::vector<std::string>;

TEST(FontFiles, TheInstallPrefixComesFirstThenTheXdgFolders) {
    struct Case {
        const char *exe, *dataHome, *dataDirs, *home;
        Dirs dirs;
    };
    const Case cases[] = {
        {"/opt/tg/bin/",
         nullptr,
         nullptr,
         "/home/p",
         {"/opt/tg/share", "/home/p/.local/share", "/usr/local/share", "/usr/share"}},
        {"/usr/bin", "/x/data", "/a:/b::", nullptr, {"/usr/share", "/x/data", "/a", "/b"}},
        // A build folder is no prefix: nothing is read from beside it.
        {"/work/tg/build/", "", "", "", {"/usr/local/share", "/usr/share"}},
        {"", nullptr, nullptr, nullptr, {"/usr/local/share", "/usr/share"}},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::fontDataDirs(c.exe, c.dataHome, c.dataDirs, c.home), c.dirs) << c.exe;
}

TEST(FontFiles, TheFirstFolderHoldingAFaceWinsAndAMissingFaceKeepsASystemPath) {
    const std::string root = testing_support::makeTempDir();
    const std::string rel = "fonts/truetype/dejavu/DejaVuSans.ttf";
    for (const char* dir : {"/second/", "/third/"}) {
        std::filesystem::create_directories(root + dir + "fonts/truetype/dejavu");
        std::ofstream(root + dir + rel) << "a face";
    }
    const Dirs dirs{root + "/first", root + "/second", root + "/third"};
    EXPECT_EQ(engine::findInDataDirs(dirs, rel), root + "/second/" + rel);
    EXPECT_EQ(engine::findInDataDirs(dirs, "fonts/none.ttf"), root + "/third/fonts/none.ttf");
    std::filesystem::remove_all(root);
}

}  // namespace
