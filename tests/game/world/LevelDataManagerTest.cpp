// The level data manager in the real single-player level scenes: loading a slot file, saving
// it and the level-names cache, the default backgrounds, and keeping damaged files safe.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/physics/Body.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tiles/CellLayer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/world/LevelDataManager.h"
#include "support/TestHost.h"

using engine::CellCoord;
using engine::LogLevel;
using game::LevelDataManager;
using testing_support::TestHost;

namespace {

const std::string workedExample =
    "My farm|Two walls and a fire|2.5Q-1Q-10|12|10.0.-1,11.-1.0,11.0.0,74.2.1,120.4.5,0.5.5,";
// A cache with no slot listed: three parallel lists of seven, indexed by slot number.
const std::string freshCache =
    R"({"saveFileLvlNames":["","","","","","",""],"saveFileLvlDescriptions":["","","","","","",""],)"
    R"("saveFileExistenceCheck":[false,false,false,false,false,false,false]})";

// Level scenes have the odd build indices: slot 0 is scene 1, slot 3 is scene 7, slot 6 is scene
// 13. Index 0 is the main menu.
int sceneOfSlot(int slot) { return 2 * slot + 1; }

// Shared set-up for the tests below. data belongs to the scene opened last, so it is looked up
// again on each open(); references from layer() must likewise not be kept across an open().
struct LevelScene : ::testing::Test {
    TestHost host;
    LevelDataManager* data = nullptr;

    // Opens the slot's scene and runs its first frame, in which the level loads.
    void open(int slot) {
        host.load(sceneOfSlot(slot));
        data = host.scene().findComponent<LevelDataManager>();
        // The ASSERT macros need a function that returns void, so open() hands the manager over
        // through data instead of returning it.
        ASSERT_NE(data, nullptr);
        // Fields, layers and log hold nothing of the level until this frame has run.
        host.frame();
    }
    // Returns a reference, so ASSERT cannot be used; EXPECT names the missing layer before it is
    // dereferenced.
    engine::CellLayer& layer(const char* name) {
        engine::SceneObject* o = host.scene().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->getComponent<engine::CellLayer>();
    }
    // The tile at a cell in plane z = 0, or null where the cell is empty. Tiles are compared by
    // address with the shared set from tiles().
    const engine::TileAsset* at(const char* layerName, int x, int y) { return layer(layerName).get({x, y, 0}); }
    const game::TileAssets& tiles() { return game::tileAssets(); }
    // Every cell of a layer in save order.
    std::vector<const engine::TileAsset*> cells(const char* layerName) {
        std::vector<const engine::TileAsset*> out;
        layer(layerName).forEachInOrder([&](CellCoord, const engine::TileAsset* t) { out.push_back(t); });
        return out;
    }
};

TEST_F(LevelScene, Slot3LoadsAndSavesItsOwnFiles) {
    host.writeFile("SaveFileSlot3_json.txt", workedExample);
    open(3);
    // This index is static and outlives a scene; opening the scene sets it to that scene's slot.
    EXPECT_EQ(LevelDataManager::_saveSlotIndex, 3);
    EXPECT_EQ(data->saveFileSlot, "SaveFileSlot3_json.txt");
    EXPECT_EQ(data->lvlNameInputField->text(), "My farm");
    EXPECT_EQ(data->lvlDescriptionInputField->text(), "Two walls and a fire");
    EXPECT_EQ(host.scene().find("Avatar")->position(), (engine::Vec3{2.5f, -1, -10}));
    // An entry names no layer, its code decides: 10 goes to ground as Sand, 74 to liquid, 120 and
    // 0 to collider. Code 0 is a real tile, not an empty cell.
    EXPECT_EQ(at("ground", 0, -1), &tiles().Sand);
    EXPECT_EQ(at("liquid", 2, 1), &tiles().LavaAniTile);
    EXPECT_EQ(at("collider", 4, 5), &tiles().FireplaceFullAniTile);
    EXPECT_EQ(at("collider", 5, 5), &tiles().GreyWallRuleTile);
    // The file's fourth piece says 12, yet the camera stays at 15: a load does not apply the
    // stored size.
    EXPECT_EQ(data->panZoomCamera->orthographicSize, 15) << "the camera keeps the scene's size";

    const std::vector<std::string> expectedLog = {"default mode, save file slot name: SaveFileSlot3_json.txt",
                                                  "default scene LoadLvlInfo(), fileString is:" + workedExample,
                                                  "lvlComponents[4] is not empty, load whatever is there"};
    // Each search starts at the line where the last text was found, so the messages must come in
    // this order and not just be present.
    for (std::size_t i = 0, from = 0; i < expectedLog.size(); ++i) {
        const int found = host.log().indexOf(expectedLog[i], static_cast<int>(from));
        ASSERT_GE(found, 0) << expectedLog[i];
        from = static_cast<std::size_t>(found);
    }

    // A save writes the camera's current size as the fourth piece. Without this line the file
    // would come back with 15 instead of 12 and differ from workedExample.
    data->panZoomCamera->orthographicSize = 12;
    host.log().clear();
    ASSERT_TRUE(data->Save());
    EXPECT_EQ(host.readFile("SaveFileSlot3_json.txt"), workedExample);
    // With no cache and no other slot files on disk, the save builds a whole cache in which slot 3
    // alone is filled.
    EXPECT_EQ(host.readFile("LvlNamesCache_json.txt"),
              R"({"saveFileLvlNames":["","","","My farm","","",""],)"
              R"("saveFileLvlDescriptions":["","","","Two walls and a fire","","",""],)"
              R"("saveFileExistenceCheck":[false,false,false,true,false,false,false]})");
    const int noCache = host.log().indexOf("No lvl save for level names cache yet!");
    const int saved = host.log().indexOf(
        "saving level name and description to main menu level info cache, file name: LvlNamesCache_json.txt");
    EXPECT_GE(noCache, 0);
    // The missing cache has to be noticed before the new one is written.
    EXPECT_GT(saved, noCache);
    EXPECT_GE(host.log().indexOf("SaveLvlInfo(): lvlStructString:" + workedExample), 0);
}

TEST_F(LevelScene, EverySlotHasItsOwnScene) {
    for (int slot = 0; slot < 7; ++slot) {
        SCOPED_TRACE(slot);
        // The slot number is also the x of the single tile: slot 4 holds "Level 4" and "11.4.0,".
        // A scene that read another slot's file would show both a wrong name and a tile in the
        // wrong cell.
        host.writeFile("SaveFileSlot" + std::to_string(slot) + "_json.txt",
                       "Level " + std::to_string(slot) + "|d|0Q0Q-10|15|11." + std::to_string(slot) + ".0,");
        open(slot);
        EXPECT_EQ(data->saveFileSlotNumber, slot);
        EXPECT_EQ(LevelDataManager::_saveSlotIndex, slot);
        EXPECT_EQ(data->lvlNameInputField->text(), "Level " + std::to_string(slot));
        EXPECT_EQ(at("ground", slot, 0), &tiles().Grass);
        // One tile in total shows that nothing was carried over from the scene opened before.
        EXPECT_EQ(layer("ground").tileCount(), 1);
    }
}

TEST_F(LevelScene, ConstructionDefaultsAndBounds) {
    host.writeFile("SaveFileSlot0_json.txt", "a|b|0Q0Q-10|15|11.0.0,");
    open(0);
    // The constructor takes its file name from the static index, so setting 5 here gives slot 5's
    // file although slot 0's scene is open.
    LevelDataManager::_saveSlotIndex = 5;
    LevelDataManager fresh;
    EXPECT_EQ(fresh.saveFileSlot, "SaveFileSlot5_json.txt");
    EXPECT_EQ(fresh.lvlNamesCacheFileName, "LvlNamesCache_json.txt");
    ASSERT_EQ(fresh.fivePtBrushCoordinates.size(), 5u);
    // The list has 22 entries, and (1, -1) stands in it twice, at 8 and at 21, so it covers at
    // most 21 different cells.
    ASSERT_EQ(fresh.twentyPtBrushCoordinates.size(), 22u);
    ASSERT_EQ(fresh.cornerPtsArray.size(), 20u);
    EXPECT_EQ(fresh.twentyPtBrushCoordinates[8], (CellCoord{1, -1, 0}));
    EXPECT_EQ(fresh.twentyPtBrushCoordinates[21], (CellCoord{1, -1, 0}));
    EXPECT_EQ(fresh.cornerPtsArray[19], (CellCoord{4, -3, 0}));

    // The limits are inclusive, -100 to 100 in both x and y, which gives 201 cells a side. The
    // first pair has z = 5 and still counts as inside.
    const std::pair<CellCoord, bool> bounds[] = {{{100, -100, 5}, true}, {{-100, 100, 0}, true}, {{101, 0, 0}, false},
                                                 {{0, -101, 0}, false},  {{-101, 0, 0}, false},  {{0, 101, 0}, false}};
    for (auto [c, inside] : bounds)
        EXPECT_EQ(LevelDataManager::IsCoordinateWithinBounds(c), inside) << c.x << "," << c.y;
}

TEST_F(LevelScene, SpawnInMapCenterAndKeyboard) {
    host.writeFile("SaveFileSlot0_json.txt", "a|b|7Q8Q-3|15|11.0.0,");
    open(0);
    engine::SceneObject* avatar = host.scene().find("Avatar");
    EXPECT_EQ(avatar->position(), (engine::Vec3{7, 8, -3}));
    // Puts the avatar at x and y 0 and also resets z to -10, whatever depth the level's spawn gave
    // it (-3 here).
    data->SpawnInMapCenter(avatar->getComponent<engine::Body>());
    EXPECT_EQ(avatar->position(), (engine::Vec3{0, 0, -10}));

    // The keyboard must open with the field's present text, or the player would start from a blank
    // name.
    data->InputFieldOnSelectOpen(data->lvlNameInputField);
    const engine::Keyboard& keyboard = host.rt().keyboard;
    EXPECT_TRUE(keyboard.isOpen());
    EXPECT_EQ(keyboard.request().text, "a");
    EXPECT_FALSE(keyboard.request().multiline);
    EXPECT_FALSE(keyboard.request().autocorrection);
    EXPECT_FALSE(keyboard.request().secure);
    EXPECT_EQ(keyboard.request().placeholder, "");
}

TEST_F(LevelScene, NameFieldsRefuseTheSeparator) {
    host.writeFile("SaveFileSlot0_json.txt", "a|b|0Q0Q-10|15|11.0.0,");
    open(0);
    data->lvlNameInputField->setText("");
    // A "|" in a name would shift the pieces after it: "Rock|y farm|x|..." would load with "y
    // farm" as the description and "x" as the spawn. The field drops the character on input, so
    // the saved file keeps its five pieces.
    data->lvlNameInputField->insert("Rock|y farm");
    data->lvlDescriptionInputField->setText("x");
    EXPECT_EQ(data->lvlNameInputField->text(), "Rocky farm");
    ASSERT_TRUE(data->Save());
    EXPECT_EQ(host.readFile("SaveFileSlot0_json.txt"), "Rocky farm|x|0Q0Q-10|15|11.0.0,");
}

TEST_F(LevelScene, PlayerRenamesTheLevelInThePauseMenu) {
    host.writeFile("SaveFileSlot0_json.txt", "Farm|d|0Q0Q-10|15|11.0.0,");
    open(0);
    host.wait(1.1);  // the black start cover takes every touch until it goes
    // The name field is reached through the pause menu, so the toggle is clicked before the field.
    host.click("PauseMenuToggle");
    host.click("lvlNameInputField");
    const engine::Keyboard& keyboard = host.rt().keyboard;
    EXPECT_TRUE(keyboard.isOpen());
    EXPECT_EQ(keyboard.request().text, "Farm");
    // Typing continues after the existing "Farm", and the "|" is dropped here just as with
    // insert().
    host.type(" by|the sea");
    host.frame();
    EXPECT_EQ(data->lvlNameInputField->text(), "Farm bythe sea");
    ASSERT_TRUE(data->Save());
    EXPECT_EQ(host.readFile("SaveFileSlot0_json.txt"), "Farm bythe sea|d|0Q0Q-10|15|11.0.0,");
}

TEST_F(LevelScene, LaterEntryForTheSameCellWins) {
    host.writeFile("SaveFileSlot0_json.txt", "a|b|0Q0Q-10|15|11.3.3,30.3.3,10.3.3,38.3.3,");
    open(0);
    // Order counts within a layer, and layers do not displace each other: cell (3, 3) ends with
    // Sand (10, listed after 11) in ground and RoundTree (38, the last entry) in collider.
    EXPECT_EQ(at("ground", 3, 3), &tiles().Sand);
    EXPECT_EQ(at("collider", 3, 3), &tiles().RoundTree);

    // Reloading lays the file over the layers as they are: painted cells elsewhere stay.
    layer("ground").set({3, 3, 0}, &tiles().DirtFloor);
    layer("ground").set({9, 9, 0}, &tiles().SlateFloor);
    // Cell (3, 3) is in the file and goes back to Sand; (9, 9) is not, and Load() clears no layer
    // first, so the painted tile survives.
    data->Load();
    EXPECT_EQ(at("ground", 3, 3), &tiles().Sand);
    EXPECT_EQ(at("ground", 9, 9), &tiles().SlateFloor);
}

struct BackgroundCase {
    int pref;  // -1: no preference stored
    const char* log;
};

// An empty fifth piece marks a new level, and the stored preference then picks its background: 3
// water, 1 lava, 2 cliffs. Grass, choice 0, has its own test below.
TEST_F(LevelScene, BackgroundsOfANewLevel) {
    host.writeFile("SaveFileSlot0_json.txt", "n|d|0Q0Q-10|15|");

    // Must be set before open(), since the load reads it.
    host.rt().prefs.set("backgroundDefaultTile", 3);
    open(0);
    EXPECT_TRUE(host.log().contains("lvlComponents[4] is empty, dont load anything"));
    EXPECT_TRUE(host.log().contains("set water tiles"));
    // From -100 to 100 inclusive is 201 cells a side, 40401 in all.
    EXPECT_EQ(layer("liquid").tileCount(), 201 * 201);
    EXPECT_EQ(at("liquid", -100, -100), &tiles().WaterBase);
    EXPECT_EQ(at("liquid", 100, 100), &tiles().WaterBase);
    // The upper bound is the last filled cell itself, not one past it.
    EXPECT_EQ(layer("liquid").cellBounds().max, (CellCoord{100, 100, 0}));
    EXPECT_EQ(layer("ground").tileCount(), 0);
    // Saved at once; the cache is left alone.
    const std::string water = host.readFile("SaveFileSlot0_json.txt");
    // rfind with position 0 tests for a prefix. The first two entries show that x runs fastest:
    // -100, then -99, both in row y = -100.
    EXPECT_EQ(water.rfind("n|d|0Q0Q-10|15|13.-100.-100,13.-99.-100,", 0), 0u);
    // Laying a background writes just the slot file; the names cache waits for a call of Save().
    EXPECT_FALSE(host.fileExists("LvlNamesCache_json.txt"));

    // The file is put back to an empty fifth piece before each further choice: the open above
    // saved its tiles into it, and a level with tiles gets no background.
    host.writeFile("SaveFileSlot0_json.txt", "n|d|0Q0Q-10|15|");
    host.rt().prefs.set("backgroundDefaultTile", 1);
    open(0);
    EXPECT_TRUE(host.log().contains("set lava tiles"));
    EXPECT_EQ(layer("liquid").tileCount(), 201 * 201);
    EXPECT_EQ(at("liquid", 17, -40), &tiles().LavaAniTile);
    EXPECT_NE(host.readFile("SaveFileSlot0_json.txt").find("74.100.100,"), std::string::npos);

    host.writeFile("SaveFileSlot0_json.txt", "n|d|0Q0Q-10|15|");
    host.rt().prefs.set("backgroundDefaultTile", 2);
    open(0);
    EXPECT_TRUE(host.log().contains("set cliffs tiles"));
    // The cliffs go by rows: y = -98 is grass, y = -99 is flowery grass under a lower edge, and
    // the rest is cliff face.
    EXPECT_EQ(at("ground", 0, -98), &tiles().Grass);
    EXPECT_EQ(at("cliffFace", 0, -98), nullptr);
    EXPECT_EQ(at("ground", 0, -99), &tiles().GrassFlowery);
    EXPECT_EQ(at("cliffEdge", 0, -99), &tiles().CliffLowerEdge);
    EXPECT_EQ(at("cliffFace", 0, -99), nullptr);
    EXPECT_EQ(at("cliffFace", 0, -100), &tiles().CliffFace);
    EXPECT_EQ(at("cliffFace", 0, -97), &tiles().CliffFace);
    EXPECT_EQ(at("cliffFace", -100, 100), &tiles().CliffFace);
    // Of the 201 rows, -98 and -99 have no face, which leaves 199; those two rows are the ground's
    // 201 * 2 tiles, and the edge fills one row.
    EXPECT_EQ(layer("cliffFace").tileCount(), 201 * 199);
    EXPECT_EQ(layer("ground").tileCount(), 201 * 2);
    EXPECT_EQ(layer("cliffEdge").tileCount(), 201);

    // A choice no dropdown offers (a preferences file edited by hand) lays nothing, with a
    // warning; the empty level is saved, the choice kept, and the next load tries again.
    host.writeFile("SaveFileSlot0_json.txt", "n|d|0Q0Q-10|15|");
    host.rt().prefs.set("backgroundDefaultTile", 7);
    host.log().clear();
    open(0);
    EXPECT_TRUE(host.log().contains(
        "preferences: \"backgroundDefaultTile\" holds 7, outside 0 to 3; a new level gets no background"));
    // Checks all six layers, so a stray tile in any of them shows.
    for (const char* name : {"ground", "liquid", "waterfall", "cliffFace", "cliffEdge", "collider"})
        EXPECT_EQ(layer(name).tileCount(), 0) << name;
    EXPECT_EQ(host.readFile("SaveFileSlot0_json.txt"), "n|d|0Q0Q-10|15|");
    // The bad value is reported but not corrected in the preferences.
    EXPECT_EQ(host.rt().prefs.get("backgroundDefaultTile"), 7);
    // Cleared so that the message below can come only from the second load, which finds the fifth
    // piece still empty and treats the level as new again.
    host.log().clear();
    open(0);
    EXPECT_TRUE(host.log().contains("lvlComponents[4] is empty, dont load anything"));
}

TEST_F(LevelScene, GrassBackgroundSavesPlainGrassThenScattersInRealTime) {
    host.writeFile("SaveFileSlot2_json.txt", "n|d|0Q0Q-10|15|");
    // With nothing stored, the load itself has to choose 0 and write it back, which the next
    // checks confirm.
    ASSERT_FALSE(host.rt().prefs.has("backgroundDefaultTile"));
    open(2);
    EXPECT_TRUE(host.rt().prefs.has("backgroundDefaultTile"));
    EXPECT_EQ(host.rt().prefs.get("backgroundDefaultTile"), 0);
    EXPECT_TRUE(host.log().contains("set grass tiles tilemap"));

    // The file holds the plain grass of the first step only.
    const std::string saved = host.readFile("SaveFileSlot2_json.txt");
    std::string expected = "n|d|0Q0Q-10|15|";
    // Rebuilds the save order by hand, y outside and x inside, so the text starts
    // "11.-100.-100,11.-99.-100,".
    for (int y = -100; y <= 100; ++y)
        for (int x = -100; x <= 100; ++x) expected += "11." + std::to_string(x) + "." + std::to_string(y) + ",";
    EXPECT_EQ(saved, expected);

    // Counts ground cells holding exactly this tile asset; the comparison adds 1 for a match and 0
    // otherwise.
    auto count = [&](const engine::TileAsset* t) {
        int n = 0;
        for (const engine::TileAsset* c : cells("ground")) n += c == t;
        return n;
    };
    // After the first frame the ground is still plain: the scatter comes later, in steps.
    EXPECT_EQ(count(&tiles().Grass), 201 * 201);
    // The scatter runs on real time, so a paused game does not hold it back.
    host.rt().time.setTimeScale(0);
    host.wait(0.05);
    // The steps are timed from the load: no tufts after 0.05 s, some by 0.15 s but no flowers yet,
    // and by 0.4 s more tufts and the first flowers.
    EXPECT_EQ(count(&tiles().GrassSparseTufts), 0);
    host.wait(0.1);
    const int tufts = count(&tiles().GrassSparseTufts);
    EXPECT_GT(tufts, 0);
    EXPECT_LE(tufts, 100 * 5);
    EXPECT_EQ(count(&tiles().GrassFlowery), 0);
    host.wait(0.25);
    EXPECT_GT(count(&tiles().GrassSparseTufts), tufts);
    EXPECT_GT(count(&tiles().GrassFlowery), 0);
    // Patches near the edge are clipped to the world.
    EXPECT_EQ(layer("ground").tileCount(), 201 * 201);
    const engine::CellBounds b = layer("ground").cellBounds();
    EXPECT_EQ(b.min, (CellCoord{-100, -100, 0}));
    EXPECT_EQ(b.max, (CellCoord{100, 100, 0}));
    EXPECT_EQ(host.readFile("SaveFileSlot2_json.txt"), saved) << "the scatter reaches the file only with a save";

    // Reloaded before any other save: plain grass, and no new scatter.
    host.log().clear();
    // The fifth piece now holds the saved grass, so the level is no longer new. The 0.5 s wait is
    // longer than the 0.4 s in which tufts and flowers appeared above.
    open(2);
    host.wait(0.5);
    EXPECT_FALSE(host.log().contains("set grass tiles tilemap"));
    EXPECT_EQ(count(&tiles().Grass), 201 * 201);
}

TEST_F(LevelScene, MissingSlotFileStartsANewSavedLevel) {
    host.rt().prefs.set("backgroundDefaultTile", 3);
    open(4);
    const int notFound = host.log().indexOf("Read from file(): File not found");
    // indexOf gives -1 when nothing matches, so this must stop the test before the value is used
    // as an index into lines().
    ASSERT_GE(notFound, 0);
    EXPECT_EQ(host.log().lines()[notFound].level, LogLevel::Warning);
    EXPECT_GT(host.log().indexOf("default mode, save file slot name: SaveFileSlot4_json.txt"), notFound);
    EXPECT_EQ(layer("liquid").tileCount(), 201 * 201);
    // A missing file counts as a new level with empty name and description, spawn 0, 0, -10 and
    // size 15; the water entries (code 13) follow at once.
    EXPECT_EQ(host.readFile("SaveFileSlot4_json.txt").rfind("||0Q0Q-10|15|13.-100.-100,", 0), 0u);
    EXPECT_FALSE(host.fileExists("SaveFileSlot4_json.txt.bak")) << "nothing to keep";
}

TEST_F(LevelScene, DamagedSlotFileIsKeptBeforeASaveOverwritesIt) {
    // Entry 2 is broken. Entry 3, "12.0.2", is well formed but stands after the fault, so it is
    // not loaded and cell (0, 2) stays empty.
    const std::string damaged = "Old farm|desc|1Q2Q-10|15|11.0.0,11.x.1,12.0.2,";
    host.writeFile("SaveFileSlot1_json.txt", damaged);
    open(1);
    // Loaded up to the fault, with a warning that names the file and the fault.
    EXPECT_EQ(data->lvlNameInputField->text(), "Old farm");
    EXPECT_EQ(at("ground", 0, 0), &tiles().Grass);
    EXPECT_EQ(at("ground", 0, 2), nullptr);
    const auto warnings = host.log().texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
              "SaveFileSlot1_json.txt does not follow the level format: piece 4 entry 2: \"11.x.1\" is not an entry "
              "code.x.y of three whole numbers; loaded 1 entries, the original is kept as SaveFileSlot1_json.txt.bak");
    // The copy exists right after the load, before any save could replace the damaged text.
    EXPECT_EQ(host.readFile("SaveFileSlot1_json.txt.bak"), damaged);

    ASSERT_TRUE(data->Save());
    // The save writes what was loaded, so entries 2 and 3 are gone from the slot file and survive
    // only in the copy.
    EXPECT_EQ(host.readFile("SaveFileSlot1_json.txt"), "Old farm|desc|1Q2Q-10|15|11.0.0,");
    EXPECT_EQ(host.readFile("SaveFileSlot1_json.txt.bak"), damaged);

    // A sound file loads without a warning and leaves the kept original alone.
    host.log().clear();
    open(1);
    EXPECT_TRUE(host.log().texts(LogLevel::Warning).empty());
    ASSERT_TRUE(data->Save());
    EXPECT_EQ(host.readFile("SaveFileSlot1_json.txt.bak"), damaged);
}

TEST_F(LevelScene, NoSaveOverwritesADamagedFileThatCouldNotBeKept) {
    // The spawn "1Q2" lacks its third number, which makes the file count as damaged.
    const std::string damaged = "Old farm|desc|1Q2|15|11.0.0,";
    host.writeFile("SaveFileSlot1_json.txt", damaged);
    // A hook returns true to let a file operation go on and false to make it fail. This one fails
    // whatever touches a path containing ".bak" and leaves other files alone.
    auto failBackups = [](std::string_view, const std::string& path) { return path.find(".bak") == std::string::npos; };
    // The hook is set on Files itself, not on the host, so it stays in force until it is set back
    // to nullptr.
    engine::Files::setFaultHook(failBackups);
    open(1);
    EXPECT_TRUE(data->hasPendingBackup());
    // While the copy is pending a save refuses to write anything, neither the slot file nor the
    // cache, because the slot file is the sole place that holds the original.
    EXPECT_FALSE(data->Save());
    EXPECT_EQ(host.readFile("SaveFileSlot1_json.txt"), damaged);
    EXPECT_FALSE(host.fileExists("LvlNamesCache_json.txt"));
    // Once the copy can be made, saving goes on as usual.
    engine::Files::setFaultHook(nullptr);
    // This save first makes the copy that was owed and then writes the slot; the other way round
    // the copy would hold the new text.
    EXPECT_TRUE(data->Save());
    EXPECT_EQ(host.readFile("SaveFileSlot1_json.txt.bak"), damaged);
    EXPECT_FALSE(data->hasPendingBackup());
}

TEST_F(LevelScene, AnUnreadableSlotIsNotOpenedAsAnEmptyLevelNorWrittenOver) {
    // A pipe nobody writes to would block a plain open for ever: the alarm ends a hung test.
    ::alarm(20);
    // Slots 3 and 4 are listed although their files cannot be read, so a cache rebuilt or updated
    // by mistake would lose "Kept" or "Kept too".
    const std::string cache = R"({"saveFileLvlNames":["","","","Kept","Kept too","",""],)"
                              R"("saveFileLvlDescriptions":["","","","d","d","",""],)"
                              R"("saveFileExistenceCheck":[false,false,false,true,true,false,false]})";
    host.writeFile("LvlNamesCache_json.txt", cache);
    // A directory, a named pipe, and a file the player may not read (refused by the test seam:
    // the tests run as a user who may read everything).
    std::filesystem::create_directory(host.path("SaveFileSlot3_json.txt"));
    // A file inside the directory shows later that nothing was removed or replaced.
    host.writeFile("SaveFileSlot3_json.txt/inside.txt", "kept");
    ASSERT_EQ(::mkfifo(host.path("SaveFileSlot4_json.txt").c_str(), 0644), 0);
    host.writeFile("SaveFileSlot5_json.txt", "Locked|d|0Q0Q-10|15|11.0.0,");
    const std::string locked = host.path("SaveFileSlot5_json.txt");
    // Refuses just the read stage of slot 5's file. Slots 3 and 4 need no hook, since a directory
    // and a pipe are turned down for what they are.
    engine::Files::setFaultHook(
        [locked](std::string_view stage, const std::string& path) { return !(stage == "read" && path == locked); });
    const std::pair<int, std::string> cases[] = {
        {3, "a directory, not a file"}, {4, "a named pipe, not a file"}, {5, "Permission denied"}};
    for (const auto& [slot, reason] : cases) {
        SCOPED_TRACE(slot);
        const std::string slotFile = "SaveFileSlot" + std::to_string(slot) + "_json.txt";
        host.log().clear();
        open(slot);
        EXPECT_TRUE(host.log().contains(slotFile + " cannot be read (" + reason +
                                        "); the level is not opened and nothing is saved over the file until it "
                                        "can be read"));
        EXPECT_EQ(data->unreadableReason(), reason);
        // An unreadable slot must not be taken for a missing one: a missing file gets a background
        // that is saved at once, which would write over the player's level.
        EXPECT_EQ(layer("ground").tileCount(), 0) << "no background laid";
        // The player sees why, over the whole level.
        engine::SceneObject* notice = host.scene().find("UnreadableSlotPanel");
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->activeInHierarchy());
        EXPECT_EQ(data->unreadableSlotLabel->text, "This level cannot be opened: " + slotFile + " cannot be read (" +
                                                       reason +
                                                       ").\nNothing is saved over it. Once the file can be read, "
                                                       "open the level again.");
        // The refusal holds for a direct save as well as for the autosave waited for below.
        EXPECT_FALSE(data->Save());
        // At one second a frame, 510 seconds take about 510 frames instead of 30600 at 60 a
        // second. The usual frame time is restored afterwards for the next slot.
        host.backend().setFrameTime(1);
        host.wait(510);  // past an autosave
        host.backend().setFrameTime(1.0 / 60);
        EXPECT_FALSE(host.fileExists(slotFile + ".bak"));
        EXPECT_EQ(host.readFile("LvlNamesCache_json.txt"), cache) << "the cache keeps the name";
    }
    engine::Files::setFaultHook(nullptr);
    EXPECT_EQ(host.readFile("SaveFileSlot3_json.txt/inside.txt"), "kept");
    EXPECT_TRUE(std::filesystem::is_fifo(host.path("SaveFileSlot4_json.txt")));
    EXPECT_EQ(host.readFile("SaveFileSlot5_json.txt"), "Locked|d|0Q0Q-10|15|11.0.0,");

    // The notice's button leads back to the menu, and quitting there saves nothing over it.
    open(3);
    host.click("UnreadableSlotMainMenuButton");
    host.frame();
    // Build index 0 is the main menu; leaving the level for it must not save either.
    EXPECT_EQ(host.scene().buildIndex(), 0);
    EXPECT_EQ(host.readFile("SaveFileSlot3_json.txt/inside.txt"), "kept");
    ::alarm(0);
}

TEST_F(LevelScene, EveryDistinctOriginalIsKeptAndNoneIsOverwritten) {
    // Each differs from the others and breaks the format; the first carries a second
    // byte-order mark after the first, both kept in the copy.
    const std::string originals[] = {"\xEF\xBB\xBF\xEF\xBB\xBFOne|d|0Q0Q-10|15|11.0.0,12.1.0",
                                     "Two|d|0Q0Q-10|15|11.0.0,12.1.0", "Three|d|0Q0Q-10|15|11.0.0,12.1.0",
                                     "Four|d|0Q0Q-10|15|11.0.0,12.1.0"};
    // The three names a slot can use for kept originals, in order of age: ".bak" is the oldest and
    // ".bak.2" the newest.
    const std::vector<std::string> names = {"SaveFileSlot2_json.txt.bak", "SaveFileSlot2_json.txt.bak.1",
                                            "SaveFileSlot2_json.txt.bak.2"};
    // Returns the kept copies in that order, leaving out names with no file. readBytes is used
    // because the comparison needs the byte-order marks too.
    auto kept = [&] {
        std::vector<std::string> out;
        for (const std::string& n : names)
            if (host.fileExists(n)) out.push_back(engine::Files::readBytes(host.path(n)).text);
        return out;
    };
    host.writeFile("SaveFileSlot2_json.txt", originals[0]);
    open(2);
    EXPECT_EQ(data->backupNames(), names);
    EXPECT_EQ(kept(), (std::vector<std::string>{originals[0]}));
    // A copy is made only for text not already kept; otherwise reopening one damaged file would
    // push older originals out.
    open(2);  // the same damaged file again: nothing new to keep
    EXPECT_EQ(kept(), (std::vector<std::string>{originals[0]}));
    // A level file never starts with a byte-order mark: the second one was no part of the name.
    EXPECT_EQ(data->lvlNameInputField->text(), "One");
    ASSERT_TRUE(data->Save());
    // The saved file has neither mark nor the unfinished "12.1.0", so from here on the first
    // original exists only as a copy.
    EXPECT_EQ(engine::Files::readBytes(host.path("SaveFileSlot2_json.txt")).text, "One|d|0Q0Q-10|15|11.0.0,");

    host.writeFile("SaveFileSlot2_json.txt", originals[1]);
    open(2);
    // Replaced without a save in between: the load alone is enough to keep the second original.
    host.writeFile("SaveFileSlot2_json.txt", originals[2]);
    open(2);
    EXPECT_EQ(kept(), (std::vector<std::string>{originals[0], originals[1], originals[2]}));
    // Past three, the oldest goes and the names stay oldest first.
    host.writeFile("SaveFileSlot2_json.txt", originals[3]);
    // With the names full, "One" is dropped, "Two" moves to .bak, "Three" to .bak.1, and "Four"
    // becomes .bak.2, the name the warning gives.
    open(2);
    EXPECT_EQ(kept(), (std::vector<std::string>{originals[1], originals[2], originals[3]}));
    EXPECT_TRUE(
        host.log().contains("SaveFileSlot2_json.txt does not follow the level format: piece 4 entry 2: "
                            "\"12.1.0\" after the last \",\" is not a finished entry; loaded 1 entries, the "
                            "original is kept as SaveFileSlot2_json.txt.bak.2"));
}

TEST_F(LevelScene, WhateverALoadDropsOrMendsKeepsTheOriginalFirst) {
    struct Case {
        // A std::string and not a char pointer, because one case holds a NUL byte: its length of
        // 26 is given outright, as a plain literal would end after "Fa".
        std::string text;
        std::string warning;  // after "SaveFileSlot{n}_json.txt "
    };
    // The cases go from codes that are no tile, through text that is not clean UTF-8, to a cell
    // and a spawn outside -512 to 512. That reach is wider than the -100 to 100 of
    // IsCoordinateWithinBounds.
    const Case cases[] = {
        {"Farm|d|0Q0Q-10|15|11.0.0,999.1.0,29.2.0,", "holds 2 entries whose codes are no tile of this game; skipped"},
        {"F\xFF"
         "arm|d\xC3|0Q0Q-10|15|11.0.0,",
         "holds a name or description that is not UTF-8 text or holds a NUL byte; mended"},
        // A NUL loads and saves like any broken text: mended, so the level can be shared.
        {std::string("Fa\0rm|d|0Q0Q-10|15|11.0.0,", 26),
         "holds a name or description that is not UTF-8 text or holds a NUL byte; mended"},
        {"Farm|d|0Q0Q-10|15|11.0.0,11.100000.0,",
         "does not follow the level format: piece 4 entry 2: cell (100000, 0) lies beyond the reach of the world (-512 "
         "to 512); left out; loaded 1 entries"},
        {"Farm|d|3e9Q0Q-10|15|11.0.0,",
         "does not follow the level format: piece 2: \"3e9Q0Q-10\" is not a position in the world (-512 to 512); "
         "loaded 1 entries"},
    };
    // Each case gets its own slot, 0 to 4, so a copy kept for one cannot be mistaken for
    // another's.
    int slot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string slotFile = "SaveFileSlot" + std::to_string(slot) + "_json.txt";
        host.writeFile(slotFile, c.text);
        host.log().clear();
        open(slot);
        EXPECT_EQ(at("ground", 0, 0), &tiles().Grass) << "the rest loads";
        // The whole list is compared, so a load gives exactly one warning, and that warning names
        // the copy.
        EXPECT_EQ(
            host.log().texts(LogLevel::Warning),
            (std::vector<std::string>{slotFile + " " + c.warning + ", the original is kept as " + slotFile + ".bak"}));
        ASSERT_TRUE(data->Save());
        // Read as raw bytes, because the copy must still hold the broken bytes that the saved file
        // no longer has.
        EXPECT_EQ(engine::Files::readBytes(host.path(slotFile + ".bak")).text, c.text);
        EXPECT_EQ(host.readFile(slotFile).find('\0'), std::string::npos);
        ++slot;
    }
    // A sound level with the same tiles keeps nothing.
    host.writeFile("SaveFileSlot6_json.txt", "Farm|d|0Q0Q-10|15|11.0.0,");
    // Slot 6 was not used by the cases above, so a .bak file could come only from this load.
    open(6);
    EXPECT_FALSE(host.fileExists("SaveFileSlot6_json.txt.bak"));
}

TEST_F(LevelScene, AFailedSaveAtQuitIsAFaultOfTheRun) {
    host.writeFile("SaveFileSlot0_json.txt", workedExample);
    open(0);
    // Quitting saves the level; when that works, the run records no fault.
    host.quit();
    EXPECT_TRUE(host.rt().runFaults().empty());

    TestHost second;
    second.writeFile("SaveFileSlot1_json.txt", workedExample);
    // Loaded by hand, since open() works on the fixture's own host.
    second.load(sceneOfSlot(1));
    second.frame();
    // Fails the write stage of any file. Quitting hands no result back to a caller, so the failure
    // has to show up in runFaults().
    engine::Files::setFaultHook([](std::string_view stage, const std::string&) { return stage != "write"; });
    second.quit();
    engine::Files::setFaultHook(nullptr);
    EXPECT_EQ(second.rt().runFaults(),
              (std::vector<std::string>{
                  "the level was not saved when the game quit; SaveFileSlot1_json.txt keeps what it held before"}));
    EXPECT_EQ(second.readFile("SaveFileSlot1_json.txt"), workedExample);
}

TEST_F(LevelScene, ALostFinalCommaIsKeptToo) {
    // An entry counts only once its comma is there: a file cut off inside "12.1.15," could
    // otherwise pass off "12.1.1" as a whole entry and put a tile in the wrong cell.
    const std::string damaged = "n|d|0Q0Q-10|15|11.0.0,12.1.0";
    host.writeFile("SaveFileSlot0_json.txt", damaged);
    open(0);
    EXPECT_EQ(at("ground", 1, 0), nullptr);
    ASSERT_TRUE(data->Save());
    EXPECT_EQ(host.readFile("SaveFileSlot0_json.txt.bak"), damaged);
}

TEST_F(LevelScene, FailedWriteEndsTheSaveAndLeavesTheOldFileWhole) {
    host.writeFile("SaveFileSlot0_json.txt", workedExample);
    host.writeFile("LvlNamesCache_json.txt", freshCache);
    open(0);
    // Makes the level differ from the file, so a write that got through would be seen.
    data->lvlNameInputField->setText("Changed");
    const std::string slotPath = host.path("SaveFileSlot0_json.txt");
    engine::Files::setFaultHook([](std::string_view stage, const std::string&) { return stage != "write"; });
    const bool ok = data->Save();
    // Removed before the checks, so that the file access they need is not affected.
    engine::Files::setFaultHook(nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(host.readFile("SaveFileSlot0_json.txt"), workedExample);
    // The slot file is written first and the cache after it. Stopping at the failure keeps the
    // cache from listing a name that the slot file does not hold.
    EXPECT_EQ(host.readFile("LvlNamesCache_json.txt"), freshCache) << "the cache is not written after a failed slot";
    EXPECT_FALSE(host.log().texts(LogLevel::Error).empty());
    EXPECT_FALSE(host.log().contains(
        "saving level name and description to main menu level info cache, file name: LvlNamesCache_json.txt"));
}

TEST_F(LevelScene, SaveLeavesOtherSlotsOfTheCacheByteIdentical) {
    // In this raw string the escapes are literal characters of the file. Quotes, a backslash and a
    // line break must come through reading and rewriting with the same escapes.
    const std::string cache = R"({"saveFileLvlNames":["Zero","One \"quoted\"","","","","Five\\back","Six\nlines"],)"
                              R"("saveFileLvlDescriptions":["z","o","","","","f","s"],)"
                              R"("saveFileExistenceCheck":[true,true,false,false,false,true,true]})";
    host.writeFile("LvlNamesCache_json.txt", cache);
    host.writeFile("SaveFileSlot2_json.txt", "Two|second|0Q0Q-10|15|11.0.0,");
    open(2);
    ASSERT_TRUE(data->Save());
    const std::string after = host.readFile("LvlNamesCache_json.txt");
    // Only slot 2's name, description and flag differ from the cache written above.
    EXPECT_EQ(after, R"({"saveFileLvlNames":["Zero","One \"quoted\"","Two","","","Five\\back","Six\nlines"],)"
                     R"("saveFileLvlDescriptions":["z","o","second","","","f","s"],)"
                     R"("saveFileExistenceCheck":[true,true,true,false,false,true,true]})");
    EXPECT_FALSE(host.log().contains("No lvl save for level names cache yet!"));
    ASSERT_TRUE(data->Save());
    EXPECT_EQ(host.readFile("LvlNamesCache_json.txt"), after) << "saving twice gives the same file";
}

TEST_F(LevelScene, AMissingOrDamagedCacheIsRebuiltFromTheSlotFilesOnSave) {
    // Slot 1 comes from its file on disk and slot 6 from the level being saved; slots without a
    // file stay empty and false.
    const std::string rebuilt =
        R"({"saveFileLvlNames":["","Orchard","","","","","Six"],"saveFileLvlDescriptions":["","apples","","","","","d"],)"
        R"("saveFileExistenceCheck":[false,true,false,false,false,false,true]})";
    struct Case {
        const char* what;
        const char* cache;  // null: no cache file
        const char* why;
    };
    const Case cases[] = {
        {"damaged", R"({"saveFileLvlNames":["kept"],"saveFileExist)", "is damaged"},
        {"missing", nullptr, "is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first round leaves a rebuilt cache behind, which the "missing" round must not find.
        // Removing a file that is not there is no error.
        std::filesystem::remove(host.path("LvlNamesCache_json.txt"));
        if (c.cache) host.writeFile("LvlNamesCache_json.txt", c.cache);
        host.writeFile("SaveFileSlot1_json.txt", "Orchard|apples|0Q0Q-10|15|11.0.0,");
        host.writeFile("SaveFileSlot6_json.txt", "Six|d|0Q0Q-10|15|11.0.0,");
        open(6);
        // Drops what the load logged, so the messages checked below come from the save.
        host.log().clear();
        ASSERT_TRUE(data->Save());
        EXPECT_EQ(host.readFile("LvlNamesCache_json.txt"), rebuilt) << "slot 1's level stays listed";
        // The message names slot 1 alone: slot 6 is the one being saved and is filled in by the
        // save itself.
        EXPECT_TRUE(host.log().contains(std::string("LvlNamesCache_json.txt ") + c.why +
                                        "; rebuilt from the slot files: slot 1 holds a level"));
        // A damaged cache also gets the reason it could not be read, which a missing one has not.
        if (c.cache) {
            EXPECT_TRUE(host.log().contains("LvlNamesCache_json.txt: not valid JSON"));
        }
    }
}

}  // namespace
