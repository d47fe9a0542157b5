// The level pictures on the slot buttons: drawn after the menu's first frame from the slot
// files, kept beside them as PNGs and reused while newer than the slot file, what a damaged
// file loads, nothing for empty slots.
#include <gtest/gtest.h>

#include <filesystem>

#include "MenuTestSupport.h"
#include "engine/render/PngChunks.h"
#include "engine/render/PngFile.h"
#include "engine/render/SpriteAtlas.h"
#include "game/menu/SlotPictureFile.h"
#include "game/menu/SlotPicturesScript.h"

using namespace menu_tests;
using game::SlotPicturesScript;
using testing_support::TestHost;

namespace {

// Grass in a world corner, water at the centre, a wall on grass, a cliff face over water.
constexpr const char* kGarden = "Garden|d|0Q0Q-10|15|11.-100.-100,11.5.5,13.0.0,13.10.10,15.10.10,0.5.5,";
// The second entry breaks the grammar: only the water before it loads.
constexpr const char* kDamaged = "Old|d|0Q0Q-10|15|13.1.1,11.x.2,13.3.3,";

struct Rgb {
    int r, g, b;
};

// The colour slot `slot`'s picture gives cell (x, y).
Rgb pictureAt(int slot, int x, int y) {
    const engine::Image& img = engine::SpriteAtlas::shared().image(game::slotPictureSprite(slot));
    const std::uint32_t p = img.at(x + 100, 100 - y);
    return {static_cast<int>(p & 255), static_cast<int>((p >> 8) & 255), static_cast<int>((p >> 16) & 255)};
}

struct SlotPictures : ::testing::Test {
    TestHost host;
    SlotPicturesScript* pictures() { return host.scene().findComponent<SlotPicturesScript>(); }
    void saveSlots() {
        host.writeFile("SaveFileSlot0_json.txt", kGarden);
        host.writeFile("SaveFileSlot2_json.txt", kDamaged);
        game::ScriptableLvlStringsCache cache;
        game::setLvlStringsCacheEntry(cache, 0, "Garden", "d", true);
        game::setLvlStringsCacheEntry(cache, 2, "Old", "d", true);
        host.writeFile("LvlNamesCache_json.txt", game::serializeLvlStringsCache(cache));
    }
    void openMenu() {
        host.load(0);
        host.frame();
    }
    std::filesystem::file_time_type mtime(const std::string& name) {
        return std::filesystem::last_write_time(host.path(name));
    }
};

TEST_F(SlotPictures, SavedSlotsGetPicturesAfterTheFirstFrameEmptyOnesNone) {
    saveSlots();
    openMenu();
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(pictures()->showsPicture(i)) << "slot " << i << " in the first frame";
    host.frame(8);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(pictures()->showsPicture(i), i == 0 || i == 2) << "slot " << i;
    EXPECT_TRUE(host.fileExists("SaveFileSlot0_picture.png"));
    EXPECT_TRUE(host.fileExists("SaveFileSlot2_picture.png"));
    EXPECT_FALSE(host.fileExists("SaveFileSlot1_picture.png"));

    const Rgb grass = pictureAt(0, -100, -100), water = pictureAt(0, 0, 0), wall = pictureAt(0, 5, 5),
              cliff = pictureAt(0, 10, 10), empty = pictureAt(0, 50, 50);
    EXPECT_GT(grass.g, grass.r + 20);
    EXPECT_GT(water.b, water.r + 40);
    // The topmost layer wins: the wall over grass, the cliff face over water.
    EXPECT_GT(std::abs(wall.g - grass.g) + std::abs(wall.r - grass.r), 40);
    EXPECT_GT(cliff.r, cliff.b);
    EXPECT_LT(empty.r + empty.g + empty.b, 150);
    // What the damaged file loads, and nothing after its fault.
    EXPECT_GT(pictureAt(2, 1, 1).b, pictureAt(2, 1, 1).r + 40);
    EXPECT_LT(pictureAt(2, 3, 3).b, 100);

    // The kept picture is the one shown.
    std::optional<engine::Image> kept = engine::readPng(host.path("SaveFileSlot0_picture.png"));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->pixels, engine::SpriteAtlas::shared().image(game::slotPictureSprite(0)).pixels);
}

TEST_F(SlotPictures, AKeptPictureIsUsedWhileNewerAndRedrawnOnceTheSlotChanges) {
    saveSlots();
    engine::Image red(201, 201, engine::packRgba(255, 0, 0));
    const std::string fingerprint = game::slotFileFingerprint(host.path("SaveFileSlot0_json.txt"));
    host.writeFile("SaveFileSlot0_picture.png", *game::encodeSlotPicture(red, fingerprint));
    std::filesystem::last_write_time(host.path("SaveFileSlot0_picture.png"),
                                     mtime("SaveFileSlot0_json.txt") + std::chrono::seconds(5));
    openMenu();
    host.frame(8);
    EXPECT_EQ(pictureAt(0, 0, 0).r, 255) << "the newer kept picture is shown as it is";

    // The level was saved after its picture: the menu draws it afresh and keeps the new one.
    std::filesystem::last_write_time(host.path("SaveFileSlot0_picture.png"),
                                     mtime("SaveFileSlot0_json.txt") - std::chrono::seconds(5));
    host.load(0);
    host.frame(8);
    EXPECT_GT(pictureAt(0, 0, 0).b, pictureAt(0, 0, 0).r + 40);
    EXPECT_GT(mtime("SaveFileSlot0_picture.png"), mtime("SaveFileSlot0_json.txt"));
}

// `png` with its header's size and pixel format changed (its checksum made right again), as a
// file made to poison the menu would be.
std::string withHeader(std::string png, std::uint32_t w, std::uint32_t h, int depth, int colour) {
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
    };
    put(16, w);
    put(20, h);
    png[24] = static_cast<char>(depth);
    png[25] = static_cast<char>(colour);
    put(29, engine::pngCrc(std::string_view(png).substr(12, 17)));
    return png;
}

TEST_F(SlotPictures, APictureNotMadeFromTheSlotsBytesOrNotAsTheGameMakesItIsDrawnAgain) {
    saveSlots();
    const engine::Image red(201, 201, engine::packRgba(255, 0, 0));
    const std::string fingerprint = game::slotFileFingerprint(host.path("SaveFileSlot0_json.txt"));
    const std::string sound = *game::encodeSlotPicture(red, fingerprint);
    const struct {
        const char* what;
        std::string bytes;
        bool warned;  // a picture the game would never write is reported
    } cases[] = {
        {"a bomb of 30000 x 30000 pixels", withHeader(sound, 30000, 30000, 8, 6), true},
        {"a 1-bit bomb", withHeader(sound, 30000, 30000, 1, 0), true},
        {"another pixel format", withHeader(sound, 201, 201, 16, 6), true},
        {"cut short", sound.substr(0, sound.size() / 2), true},
        {"no picture at all", "GIF89a", true},
        {"drawn from other bytes (a backup moved back)", *game::encodeSlotPicture(red, "12-00000000deadbeef"), false},
        {"unmarked", *engine::encodePng(red), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.writeFile("SaveFileSlot0_picture.png", c.bytes);
        std::filesystem::last_write_time(host.path("SaveFileSlot0_picture.png"),
                                         mtime("SaveFileSlot0_json.txt") + std::chrono::seconds(5));
        host.log().clear();
        openMenu();
        host.frame(8);
        EXPECT_TRUE(pictures()->showsPicture(0));
        EXPECT_GT(pictureAt(0, 0, 0).b, pictureAt(0, 0, 0).r + 40) << "the level's own water, drawn again";
        int warnings = 0;
        for (const std::string& w : host.log().texts(engine::LogLevel::Warning))
            warnings += w.starts_with("SaveFileSlot0_picture.png is ");
        EXPECT_EQ(warnings, c.warned ? 1 : 0);
        // The picture in its place now is the game's own, so the next visit uses it.
        std::string why;
        EXPECT_TRUE(game::decodeSlotPicture(host.readFile("SaveFileSlot0_picture.png"), fingerprint, 201, &why)) << why;
    }
}

TEST_F(SlotPictures, DeletingALevelHidesItsPicture) {
    saveSlots();
    openMenu();
    host.frame(8);
    host.click("OpenSaveFileListButton");
    host.click("SaveFileButton0");
    host.click("SaveFileListNextButton");
    host.click("OpenDeleteLvlPanelButton");
    host.click("DeleteLvl");
    EXPECT_FALSE(pictures()->showsPicture(0));
    EXPECT_TRUE(pictures()->showsPicture(2));
}

}  // namespace

namespace {

// The info panel shows the chosen slot's picture, large, above its name.
TEST_F(SlotPictures, TheInfoPanelShowsTheChosenSlotsPicture) {
    saveSlots();
    openMenu();
    host.click("OpenSaveFileListButton");
    host.click("SaveFileButton0");
    host.click("SaveFileListNextButton");
    ASSERT_TRUE(shown(host, "SaveFileInfoPanel"));
    host.frame(8);
    engine::SceneObject* picture = host.scene().find("lvlMoreInfoPicture");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->activeInHierarchy());
    EXPECT_EQ(picture->getComponent<engine::ui::Image>()->sprite, game::slotPictureSprite(0));
    host.click("SaveFileInfoBackButton");
    host.click("SaveFileButton2");
    host.click("SaveFileListNextButton");
    EXPECT_EQ(picture->getComponent<engine::ui::Image>()->sprite, game::slotPictureSprite(2));
    EXPECT_TRUE(picture->activeInHierarchy());
}

}  // namespace
