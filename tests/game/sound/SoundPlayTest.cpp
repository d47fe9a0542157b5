// A player's session heard through the sound log: taps, a walk from grass into water, a
// stroke of paint, the pause menu's sliders, the ambience by what is near, what quiets it,
// the window's focus and volumes stored out of range. The real single-player level runs
// headless on the virtual clock; its sound log is read line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/physics/Body.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/CellLayer.h"
#include "game/painting/painters/CreateTilesScript.h"
#include "game/play/terrain/FootstepSounds.h"
#include "game/play/terrain/Soundscape.h"
#include "game/sound/GameSound.h"
#include "game/world/TileAssets.h"
#include "game/world/TileType.h"
#include "support/TestHost.h"

namespace {

using testing_support::TestHost;
const game::TileAssets& assets() { return game::tileAssets(); }

// One record of the sound log, its fields in the order they stand on a line: the frame the sound
// was asked for, its name, and its volume from 0 to 1. Frames count like the engine's
// frameNumber(), so the two can be compared.
struct Line {
    int frame;
    std::string name;
    float volume;
};

// Each test plays on its own host and judges by the log, which only grows during a test. So a test
// notes how many lines there are, acts, and then looks at what came after that count.
class Heard : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    // The level of slot 0 with whatever preferences were stored before; the start panel lifts.
    void start() {
        // The log opens before the level loads, so the ambience that begins with the level is in
        // it; the water test relies on that. A failed assertion leaves start() only, with body and
        // cam still null.
        ASSERT_TRUE(host.rt().audio.setLogFile(logPath()));
        game::setUpGameSound(host.rt());
        // Slot n has its single-player level at 2n + 1 and its shared one at 2n + 2, so slot 0 is
        // level 1 here and level 2 in the shared-screen test below.
        host.load(1);
        host.wait(1.5);
        body = host.scene().find("Avatar")->getComponent<engine::Body>();
        cam = host.scene().find("MainCamera")->getComponent<engine::Camera>();
    }
    void TearDown() override { host.rt().audio.setLogFile(""); }

    // The process id in the name keeps test processes that run at the same time from writing into
    // one another's log.
    std::string logPath() const { return host.dataDir() + "/../sounds-" + std::to_string(::getpid()) + ".txt"; }
    // What the log holds (it is flushed as each frame ends).
    std::vector<Line> lines() {
        // Reads the whole log again on each call. Reading stops at the first line that does not
        // parse as number, word, number, so a sound name must not contain a space; a missing file
        // gives an empty list.
        std::vector<Line> out;
        std::ifstream in(logPath());
        Line l;
        while (in >> l.frame >> l.name >> l.volume) out.push_back(l);
        return out;
    }
    // Picks lines from the whole log whose name begins with `prefix`: "step-" takes every kind of
    // footstep, a full name takes that sound. Line order is kept, so back() is the latest.
    std::vector<Line> named(const std::string& prefix) {
        std::vector<Line> out;
        for (const Line& l : lines())
            if (l.name.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    // The first line of `name` (or starting so) at or after `from`; -1 when none.
    int firstAt(const std::vector<Line>& ls, const std::string& prefix, std::size_t from = 0) {
        // Callers chain searches by passing the last result + 1. A miss (-1) then becomes 0 and
        // the next search starts from the top, still in bounds, so the results must be asserted
        // one after another, as the door test does.
        for (std::size_t i = from; i < ls.size(); ++i)
            if (ls[i].name.rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    }

    engine::CellLayer& layer(const char* name) { return *host.scene().find(name)->getComponent<engine::CellLayer>(); }
    // Both corners are included: (4, -6) to (30, 6) is 27 x 13 = 351 cells. A null tile empties
    // them.
    void fill(const char* name, int x0, int y0, int x1, int y1, const engine::TileAsset* tile) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) layer(name).set({x, y, 0}, tile);
    }
    // Press and release fall in separate frames so that the game sees both. The cell is looked up
    // in MainCamera, the view of play; strokes in draw mode go through DrawCamera instead.
    void tapCell(int x, int y) {
        const engine::Vec2 p = host.cellToScreen("MainCamera", x, y);
        host.mouseDown(p);
        host.frame();
        host.mouseUp(p);
        host.frame();
    }
    // Presses on the avatar and holds the finger `by` world units away for `seconds`.
    void walk(engine::Vec2 by, double seconds) {
        // The start point is taken once, so the finger rests at a fixed place on the screen even
        // as the avatar moves. `by` is in world units and is turned into pixels by the camera's
        // scale.
        const engine::Vec2 start = host.worldToScreen("MainCamera", {body->position().x, body->position().y, 0});
        const float ppu = cam->pixelsPerUnit();
        host.mouseDown(start);
        host.frame();
        host.mouseMove({start.x + by.x * ppu, start.y + by.y * ppu});
        host.wait(seconds);
        host.mouseUp({start.x + by.x * ppu, start.y + by.y * ppu});
        host.frame();
    }
    // Needs draw mode on and x0 <= x1. The first cell gets the press and each later one a move,
    // one cell a frame; with x0 equal to x1 it is a single dab. The release repeats the last
    // pointer position, so lifting adds no movement.
    void strokeAcross(int y, int x0, int x1) {
        bool first = true;
        for (int x = x0; x <= x1; ++x) {
            const engine::Vec3 w{x + 0.5f, y + 0.5f, 0};
            const engine::Vec2 p = host.worldToScreen("DrawCamera", w);
            first ? host.mouseDown(p) : host.mouseMove(p);
            first = false;
            host.frame();
        }
        host.mouseUp(host.rt().input.pointerPosition());
        host.frame();
    }

    TestHost host;
    // Both pointers belong to the loaded scene. A test that loads another level has to look them
    // up again.
    engine::Body* body = nullptr;
    engine::Camera* cam = nullptr;
};

TEST_F(Heard, ADoorTapAWalkIntoWaterAndAStrokeSoundInTheOrderPlayed) {
    // A door two cells above the avatar; a pond from four cells to its right on.
    layer("collider").set({0, 2, 0}, &assets().rightHingeWoodenDoorClosedTile);
    // The ground goes where the water comes, as a painted water cell has no ground under it
    // either.
    fill("ground", 4, -6, 30, 6, nullptr);
    fill("liquid", 4, -6, 30, 6, &assets().WaterBase);
    tapCell(0, 2);
    // The pond lies only to the right, from x = 4, while the finger is held four units to the
    // left: the splash depends on the avatar walking away from the finger.
    walk({-4, 0}, 4);
    host.click("DrawModeToggle");
    host.click("PaletteSlot5");  // grey wall
    // Taken after the palette clicks, so only stamps of the stroke itself are counted below.
    const int strokeFrom = host.engine().frameNumber();
    strokeAcross(-3, -12, 8);  // twenty-one cells, one a frame

    const std::vector<Line> ls = lines();
    // Each search begins just past the previous find, so the indexes prove the order and not
    // merely that every sound occurred.
    const int door = firstAt(ls, "door-open");
    const int step = firstAt(ls, "step-grass", door + 1);
    const int splash = firstAt(ls, "splash", step + 1);
    const int paint = firstAt(ls, "paint-", splash + 1);
    ASSERT_GE(door, 0);
    ASSERT_GT(step, door);
    ASSERT_GT(splash, step);
    ASSERT_GT(paint, splash);
    EXPECT_GT(firstAt(ls, "wade", splash + 1), splash) << "wading follows the splash";
    EXPECT_EQ(ls[door].volume, 0.8f) << "at the default sound volume";

    // The stroke's stamps are heard at most every tenth of a second, not once a cell.
    std::vector<int> stamps;
    for (const Line& l : ls)
        if (l.frame >= strokeFrom && l.name.rfind("paint-", 0) == 0) stamps.push_back(l.frame);
    // With fewer than two stamps the spacing loop below would have nothing to compare and would
    // pass unnoticed.
    ASSERT_GE(stamps.size(), 2u);
    // Twenty-one cells at one a frame, with a stamp heard every sixth frame, give sounds at frames
    // 0, 6, 12 and 18 of the stroke: four, well under the limit. Six frames are a tenth of a
    // second at 60 frames a second.
    EXPECT_LT(stamps.size(), 6u);
    for (std::size_t i = 1; i < stamps.size(); ++i) EXPECT_GE(stamps[i] - stamps[i - 1], 6);
    for (const Line& l : ls) {
        if (l.frame >= strokeFrom && l.name.rfind("paint-", 0) == 0) {
            EXPECT_EQ(l.name, "paint-wall");
        }
    }
}

TEST_F(Heard, EachTapSoundsAsWhatItDid) {
    struct Case {
        const engine::TileAsset* tile;
        std::vector<std::string> taps;  // the sound of each tap in turn
    } cases[] = {
        {&assets().rightHingeWoodenDoorClosedTile, {"door-open", "door-close"}},
        {&assets().FireplaceNoFire, {"fire-light", "fire-burn-down", "fire-burn-down", "fire-burn-down", "fire-light"}},
        {&assets().crop(0, 3), {"crop-grow", "tap-nothing"}},  // turnip stage 3, then ripe
        {&assets().Table, {"tap-nothing"}},
        {nullptr, {}},  // an empty cell is a press to walk: silent
    };
    // The cases stand three cells apart, at x = -6, -3, 0, 3 and 6, so each tap meets only its own
    // tile.
    int x = -6;
    for (const Case& c : cases) {
        layer("collider").set({x, 3, 0}, c.tile);
        const std::size_t before = lines().size();
        // At least one tap even when no sound is expected; otherwise the empty cell would pass
        // without being touched.
        for (std::size_t k = 0; k < std::max<std::size_t>(c.taps.size(), 1); ++k) tapCell(x, 3);
        // Ambience, birds and footsteps come in their own time, so they are left out. The whole
        // list is then compared, which catches an extra sound as well as a missing or misplaced
        // one.
        std::vector<std::string> got;
        const std::vector<Line> ls = lines();
        for (std::size_t i = before; i < ls.size(); ++i)
            if (ls[i].name.rfind("ambience", 0) != 0 && ls[i].name.rfind("bird", 0) != 0 &&
                ls[i].name.rfind("step", 0) != 0)
                got.push_back(ls[i].name);
        EXPECT_EQ(got, c.taps) << "tile at x " << x;
        x += 3;
    }
}

// What a stamp leaves picks its sound; a stamp that leaves nothing (an eraser) rubs. A ripe
// crop held still for a second is harvested.
TEST_F(Heard, AStampSoundsAsWhatItLeftAndAHarvestAsAHarvest) {
    host.click("DrawModeToggle");
    // The group and tile are set on the painter directly instead of through the palette, so a null
    // tile can be tried in both groups.
    auto& painter = *host.scene().findComponent<game::CreateTilesScript>();
    struct Case {
        int group;
        const game::LevelTile* tile;
        const char* sound;
    } cases[] = {{game::backgroundGroup, &assets().Sand, "paint-ground"},
                 {game::backgroundGroup, &assets().WaterBase, "paint-water"},
                 {game::colliderGroup, &assets().GreyWallPlaceholderTile, "paint-wall"},
                 {game::colliderGroup, &assets().Table, "paint-thing"},
                 {game::colliderGroup, nullptr, "paint-erase"},
                 {game::backgroundGroup, nullptr, "paint-erase"}};
    int y = 4;  // above the palette
    for (const Case& c : cases) {
        painter.tilesLayer = c.group;
        painter.chosenTile = c.tile;
        const std::size_t before = named("paint-").size();
        strokeAcross(y, -2, -2);
        const std::vector<Line> stamps = named("paint-");
        // Exactly one more line: pressing and lifting on the same cell must not stamp twice.
        ASSERT_EQ(stamps.size(), before + 1) << c.sound;
        EXPECT_EQ(stamps.back().name, c.sound);
        // Longer than the tenth of a second kept between stamp sounds; without the wait the next
        // case's stamp could go unheard.
        host.wait(0.2);
        ++y;
    }
    // Leaves draw mode, since harvesting is done by holding the crop in play.
    host.click("DrawModeToggle");

    layer("collider").set({0, 2, 0}, &assets().crop(0, 4));  // a ripe turnip
    const engine::Vec2 p = host.cellToScreen("MainCamera", 0, 2);
    host.mouseDown(p);
    host.wait(1.2);
    host.mouseUp(p);
    host.frame();
    EXPECT_EQ(layer("collider").get({0, 2, 0}), &assets().crop(0, 5)) << "harvested: the product";
    EXPECT_EQ(named("harvest").size(), 1u);
}

// A builder's tool sounds as what it laid: a shape as a stamp of its tile, a cut as the
// eraser, a placed area as the fill; nothing it does is silent.
TEST_F(Heard, EachBuilderToolSoundsAsWhatItLaid) {
    host.click("DrawModeToggle");
    auto& painter = *host.scene().findComponent<game::CreateTilesScript>();
    // Only the press and release cells shape what is laid, so one move between them is enough.
    auto drag = [&](int x0, int y0, int x1, int y1) {
        host.mouseDown(host.cellToScreen("DrawCamera", x0, y0));
        host.frame();
        host.mouseMove(host.cellToScreen("DrawCamera", x1, y1));
        host.frame();
        host.mouseUp(host.cellToScreen("DrawCamera", x1, y1));
        host.frame();
    };
    struct Case {
        const char* tool;
        int group;
        const game::LevelTile* tile;
        const char* sound;
    } cases[] = {{"BrushSizeLine", game::backgroundGroup, &assets().Sand, "paint-ground"},
                 {"BrushSizeRect", game::colliderGroup, &assets().GreyWallPlaceholderTile, "paint-wall"},
                 {"BrushSizeRectFilled", game::backgroundGroup, &assets().WaterBase, "paint-water"},
                 {"BrushSizeRectFilled", game::colliderGroup, &assets().Table, "paint-thing"},
                 {"BrushSizeLine", game::colliderGroup, nullptr, "paint-erase"}};
    for (const Case& c : cases) {
        painter.tilesLayer = c.group;
        painter.chosenTile = c.tile;
        host.click(c.tool);
        const std::size_t before = named("paint-").size();
        drag(-3, 4, 2, 6);
        const std::vector<Line> laid = named("paint-");
        // One sound for the whole shape, however many cells it covers: the filled rectangle from
        // (-3, 4) to (2, 6) lays 6 x 3 = 18.
        ASSERT_EQ(laid.size(), before + 1) << c.tool << " " << c.sound;
        EXPECT_EQ(laid.back().name, c.sound) << c.tool;
    }

    host.click("SelectButton");
    drag(-3, 4, 2, 6);
    host.click("CutButton");
    EXPECT_EQ(named("paint-").back().name, "paint-erase") << "a cut";
    host.click("PasteButton");
    // Counted after the paste, so the one new line can only come from placing.
    const std::size_t before = named("paint-").size();
    host.click("PlaceButton");
    const std::vector<Line> placed = named("paint-");
    ASSERT_EQ(placed.size(), before + 1);
    EXPECT_EQ(placed.back().name, "paint-fill") << "a placed area";
}

TEST_F(Heard, FootstepsFollowTheGroundUnderTheAvatar) {
    struct Case {
        const game::LevelTile* ground;
        const char* step;
    } cases[] = {{&assets().Grass, "step-grass"},
                 {&assets().Sand, "step-sand"},
                 {&assets().DirtFloor, "step-dirt"},
                 {&assets().VerticalWoodFloor, "step-floor"},
                 {&assets().SlateFloor, "step-floor"}};
    for (const Case& c : cases) {
        // The mapping is checked by itself first, then through the log, so a failure shows whether
        // the table or the stepping is wrong.
        EXPECT_EQ(game::FootstepSounds::stepSoundOf(c.ground->Type), c.step);
        // 81 x 81 cells of one ground, wide enough that the avatar stays on it through all the
        // walks, which add up from case to case.
        fill("ground", -40, -40, 40, 40, c.ground);
        const std::size_t before = lines().size();
        walk({0, -3}, 1.5);
        const std::vector<Line> ls = lines();
        int steps = 0;
        for (std::size_t i = before; i < ls.size(); ++i)
            if (ls[i].name.rfind("step-", 0) == 0) {
                EXPECT_EQ(ls[i].name, c.step);
                ++steps;
            }
        // A brisk walk takes a few steps a second, not one a frame.
        EXPECT_GE(steps, 2) << c.step;
        EXPECT_LE(steps, 8) << c.step;
    }
    // Standing still is silent.
    const std::size_t before = named("step-").size();
    host.wait(2);
    EXPECT_EQ(named("step-").size(), before);
}

TEST_F(Heard, ASlopeSlidesAndAPausedGameTakesNoSteps) {
    fill("cliffFace", -4, 2, 4, 8, &assets().CliffFace);
    // Set down inside the cliff face, near its top, with no finger on the screen: the slide has to
    // come from the slope alone.
    body->object().setPosition({0.5f, 7, -10});
    host.wait(2);
    EXPECT_FALSE(named("slide").empty());

    host.click("PauseMenuToggle");
    const std::size_t before = lines().size();
    // A press held in the open, which in play could set the avatar walking.
    host.mouseDown({100, 100});
    host.wait(2);
    const std::vector<Line> ls = lines();
    for (std::size_t i = before; i < ls.size(); ++i)
        EXPECT_EQ(ls[i].name.rfind("step", 0), std::string::npos) << "no steps while paused";
}

TEST_F(Heard, TheSlidersSetTheVolumesHeardAndStoredWhenTheFingerLifts) {
    host.click("PauseMenuToggle");
    const auto r = host.screenRectOf("SoundVolumeSlider");
    ASSERT_TRUE(r);
    const float y = r->y + r->h / 2;
    // Pressed at 0.9 and dragged to 0.3, so the volume checked next has to come from the move and
    // not from the press.
    host.mouseDown({r->x + r->w * 0.9f, y});
    host.frame();
    host.mouseMove({r->x + r->w * 0.3f, y});
    host.frame(2);
    // Audio volumes run from 0 to 1 and stored ones are whole percents, so 0.3 is stored as 30.
    // The tolerance allows for one percent of pixel rounding.
    EXPECT_NEAR(host.rt().audio.effectsVolume(), 0.3f, 0.011f) << "heard while dragging";
    EXPECT_FALSE(host.rt().prefs.has(game::soundVolumeKey)) << "not stored before the finger lifts";
    host.mouseUp({r->x + r->w * 0.3f, y});
    host.frame();
    EXPECT_NEAR(host.rt().prefs.get(game::soundVolumeKey), 30, 1);

    // Dragged to the left end: every effect is logged at volume 0.
    const auto a = host.screenRectOf("AmbienceVolumeSlider");
    ASSERT_TRUE(a);
    host.mouseDown({r->x + r->w * 0.5f, y});
    host.frame();
    // Forty pixels past the slider's left end, where the value must stop at 0 and not turn
    // negative.
    host.mouseMove({r->x - 40, y});
    host.frame();
    host.mouseUp({r->x - 40, y});
    host.frame();
    host.mouseDown({a->x + a->w * 0.5f, a->y + a->h / 2});
    host.frame();
    host.mouseUp({a->x + a->w * 0.5f, a->y + a->h / 2});
    host.frame();
    EXPECT_EQ(host.rt().prefs.get(game::soundVolumeKey), 0);
    EXPECT_EQ(host.rt().prefs.get(game::ambienceVolumeKey), 50);
    host.click("ResumeButton");
    layer("collider").set({0, 2, 0}, &assets().rightHingeWoodenDoorClosedTile);
    tapCell(0, 2);
    const std::vector<Line> doors = named("door-open");
    // A sound at volume 0 is still logged, which is how silence can be told from a sound never
    // played.
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0].volume, 0.0f);
}

TEST_F(Heard, WaterNearTheCameraIsHeardAndThePauseMenuQuietsIt) {
    EXPECT_TRUE(named("ambience-water").empty()) << "a grass level has no water to hear";
    EXPECT_FALSE(named("ambience-grass").empty());
    fill("liquid", 3, -2, 6, 2, &assets().WaterBase);
    host.wait(0.5);
    const std::vector<Line> water = named("ambience-water");
    // One line after half a second: a bed is logged once, not on every frame it is heard.
    ASSERT_EQ(water.size(), 1u);
    EXPECT_GT(water[0].volume, 0.1f);

    host.click("PauseMenuToggle");
    EXPECT_FLOAT_EQ(host.rt().audio.ambienceQuieting(), game::Soundscape::pausedAmbience);
    host.click("ResumeButton");
    host.frame();
    EXPECT_FLOAT_EQ(host.rt().audio.ambienceQuieting(), 1);

    // What is heard falls with distance; far enough it is gone.
    game::Soundscape& s = *host.scene().findComponent<game::Soundscape>();
    // The pond covers x 3 to 7 in world units, so the three points lie 0.5, 6 and 23 units from
    // its edge.
    const float near = s.listen({2.5f, 0}).water, mid = s.listen({-3, 0}).water, far = s.listen({-20, 0}).water;
    EXPECT_GT(near, mid);
    EXPECT_GT(mid, 0);
    EXPECT_EQ(far, 0);
    fill("liquid", 40, 40, 42, 42, &assets().LavaAniTile);
    EXPECT_GT(s.listen({41, 39}).lava, 0.5f);
    EXPECT_EQ(s.listen({41, 39}).water, 0) << "lava is no water";
}

TEST_F(Heard, ASaveIsHeardThroughItsPanelAndQuietsTheEffectsBehindIt) {
    host.click("PauseMenuToggle");
    // Counted after the menu is open, so the press that opened it is not mistaken for the save
    // button's.
    const std::size_t presses = named("ui-press").size();
    host.click("SaveButton");
    EXPECT_FLOAT_EQ(host.rt().audio.effectsQuieting(), game::Soundscape::coveredEffects);
    const std::vector<Line> saved = named("save-done");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].volume, 0.8f) << "the notice is not quieted";
    EXPECT_EQ(named("ui-press").size(), presses) << "the save button sounds as the save";
    host.wait(2);
    EXPECT_FLOAT_EQ(host.rt().audio.effectsQuieting(), 1);
}

TEST_F(Heard, LosingTheWindowsFocusMutesAndRegainingItRestores) {
    host.push(engine::RawEvent(engine::RawEvent::Kind::FocusLost));
    host.frame();
    EXPECT_TRUE(host.rt().audio.focusMuted());
    host.push(engine::RawEvent(engine::RawEvent::Kind::FocusGained));
    host.frame();
    EXPECT_FALSE(host.rt().audio.focusMuted());
}

// Volumes stored out of range read as the defaults, with one warning each.
TEST(StoredVolumes, OutOfRangeReadsAsTheDefaultWithOneWarning) {
    // 0 and 100 are the ends of the range and are accepted; 250, 101 and -3 lie outside it and
    // give 0.8 for sound or 0.6 for ambience. Each volume is judged alone: in the last case
    // ambience keeps its 40.
    struct Case {
        int sound, ambience;
        float heardSound, heardAmbience;
        int warnings;
    } cases[] = {{250, -3, 0.8f, 0.6f, 2}, {0, 100, 0.0f, 1.0f, 0}, {101, 40, 0.8f, 0.4f, 1}};
    for (const Case& c : cases) {
        const std::string dir = testing_support::makeTempDir();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the host starts and reads it.
        std::ofstream(dir + "/preferences.json")
            << "{\"soundVolume\":" << c.sound << ",\"ambienceVolume\":" << c.ambience << "}";
        {
            testing_support::HostOptions o;
            o.dataDir = dir;
            TestHost host(o);
            EXPECT_FLOAT_EQ(host.rt().audio.effectsVolume(), c.heardSound) << c.sound;
            EXPECT_FLOAT_EQ(host.rt().audio.ambienceVolume(), c.heardAmbience) << c.ambience;
            int warnings = 0;
            // Both keys end in "Volume", so this one piece of text finds the warning for either.
            for (const std::string& t : host.log().texts(engine::LogLevel::Warning))
                warnings += t.find("Volume\" holds") != std::string::npos ? 1 : 0;
            EXPECT_EQ(warnings, c.warnings) << c.sound << " " << c.ambience;
        }
        // The host lives in the inner block and is gone before its directory is deleted.
        std::filesystem::remove_all(dir);
    }
}

}  // namespace

namespace {

// The gains a device is given for each bed, by id.
struct BedGains : engine::AudioDevice {
    // The map stays with the test, which can go on reading it after the device has been handed
    // over to the audio.
    std::map<int, std::pair<float, float>>* gains;
    explicit BedGains(std::map<int, std::pair<float, float>>* g) : gains(g) {}
    const char* kind() const override { return "bed gains"; }
    void load(int, engine::SoundSamples, bool) override {}
    void play(int, float, float) override {}
    // Keeps only the latest pair for each bed, so the test sees the gains in force at the end of
    // its wait.
    void setBed(int id, float l, float r) override { (*gains)[id] = {l, r}; }
    void setMuted(bool) override {}
};

// On the shared screen each player's camera is heard: in landscape player 1's on the left and
// player 2's on the right, upright in the middle.
TEST(SharedScreenAmbience, EachPlayersSurroundingsAreHeardOnTheirSideInLandscape) {
    struct Case {
        int width, height;
        bool split;
    } cases[] = {{960, 540, true}, {540, 960, false}};
    for (const Case& c : cases) {
        testing_support::HostOptions o;
        o.width = c.width;
        o.height = c.height;
        TestHost host(o);
        std::map<int, std::pair<float, float>> gains;
        host.rt().audio.setDevice(std::make_unique<BedGains>(&gains));
        // The water bed alone, and small: this test is about where it is heard.
        host.rt().audio.define({{"ambience-water", true, [] { return std::vector<float>(64, 0.1f); }}});
        host.rt().audio.makeNow();
        host.load(2);
        host.wait(1.5);
        // Player 2 walks far off; a pond lies beside player 1.
        host.scene().find("Avatar2")->setPosition({60, 0, -10});
        engine::CellLayer& liquid = *host.scene().find("liquid")->getComponent<engine::CellLayer>();
        for (int y = -2; y <= 2; ++y)
            for (int x = -4; x <= -2; ++x) liquid.set({x, y, 0}, &assets().WaterBase);
        host.wait(2);
        // The water bed is the only sound defined, so its id is 0.
        ASSERT_TRUE(gains.count(0)) << c.width << "x" << c.height;
        const auto [left, right] = gains[0];
        EXPECT_GT(left, 0.1f);
        if (c.split) {
            EXPECT_GT(left, 3 * right) << "player 1's pond on player 1's side";
        } else {
            EXPECT_FLOAT_EQ(left, right) << "upright, both are heard in the middle";
        }
    }
}

}  // namespace
