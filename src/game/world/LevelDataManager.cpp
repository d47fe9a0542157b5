#include "game/world/LevelDataManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/physics/Body.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/TileLayer.h"
#include "engine/ui/InputField.h"
#include "game/world/LvlStringsCacheRebuild.h"
#include "game/world/ScriptableLvlStringsCache.h"

namespace game {

using engine::CellCoord;
using engine::Log;

namespace {

constexpr int worldMin = -100;
constexpr int worldMax = 100;

// The playable square, where the default backgrounds lie.
engine::CellRect worldRect() { return {{worldMin, worldMin, 0}, {worldMax, worldMax, 0}}; }

// Whole rows y0..y1 of the world.
engine::CellRect rows(int y0, int y1) { return {{worldMin, y0, 0}, {worldMax, y1, 0}}; }

// The part of `r` inside the world (a patch near the edge is clipped).
engine::CellRect withinWorld(engine::CellRect r) {
    r.min.x = std::max(r.min.x, worldMin), r.min.y = std::max(r.min.y, worldMin);
    r.max.x = std::min(r.max.x, worldMax), r.max.y = std::min(r.max.y, worldMax);
    return r;
}

std::string slotFileName(int slot) { return "SaveFileSlot" + std::to_string(slot) + "_json.txt"; }

// The level grammar has no escaping, so a "|" typed into a name would split the saved line.
std::string withoutBars(std::string text) {
    std::erase(text, '|');
    return text;
}

std::string textOf(const engine::ui::InputField* field) { return field ? field->text() : std::string(); }

void setTextOf(engine::ui::InputField* field, std::string_view text) {
    if (field) field->setText(text);
}

}  // namespace

LevelDataManager::LevelDataManager()
    : saveFileSlot(slotFileName(_saveSlotIndex)),
      lvlNamesCacheFileName(ScriptableLvlStringsCache::fileName),
      fivePtBrushCoordinates{{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}},
      twentyPtBrushCoordinates{{0, 0, 0},   {1, 0, 0},   {0, 1, 0},  {-1, 0, 0}, {0, -1, 0}, {1, 1, 0},
                               {-1, 1, 0},  {-1, -1, 0}, {1, -1, 0}, {2, -1, 0}, {2, 0, 0},  {2, 1, 0},
                               {1, 2, 0},   {0, 2, 0},   {-1, 2, 0}, {-2, 1, 0}, {-2, 0, 0}, {-2, -1, 0},
                               {-1, -2, 0}, {0, -2, 0},  {1, -2, 0}, {1, -1, 0}},
      cornerPtsArray{{-5, -5, 0}, {-5, -4, 0}, {-5, -3, 0}, {-4, -5, 0}, {-3, -5, 0}, {4, 4, 0},  {4, 3, 0},
                     {4, 2, 0},   {3, 4, 0},   {2, 4, 0},   {-5, 4, 0},  {-4, 4, 0},  {-5, 3, 0}, {-3, 4, 0},
                     {-5, 2, 0},  {4, -5, 0},  {3, -5, 0},  {4, -4, 0},  {2, -5, 0},  {4, -3, 0}} {}

void LevelDataManager::start() {
    _saveSlotIndex = saveFileSlotNumber;
    saveFileSlot = slotFileName(saveFileSlotNumber);
    LoadLvlInfo();
}

LevelLayers LevelDataManager::layers() const {
    return {_groundTilemap, _liquidTilemap, _waterfallTilemap, _cliffFaceTilemap, _cliffEdgeTilemap, _colliderTilemap};
}

bool LevelDataManager::Save() { return SaveLvlInfo() && SaveMainMenuCache(); }

void LevelDataManager::Load() { LoadLvlInfo(); }

void LevelDataManager::InputFieldOnSelectOpen(engine::ui::InputField* inputFieldObject) {
    engine::KeyboardRequest request;
    request.text = textOf(inputFieldObject);
    runtime().keyboard.open(std::move(request));
}

void LevelDataManager::SpawnInMapCenter(engine::Body* player) {
    if (player) player->object().setPosition({0, 0, -10});
}

Level LevelDataManager::levelHead() const {
    Level level;
    level.levelName = withoutBars(textOf(lvlNameInputField));
    level.levelDescription = withoutBars(textOf(lvlDescriptionInputField));
    level.spawnCamScale = panZoomCamera ? panZoomCamera->orthographicSize : 0;
    if (playerRigidBody) level.spawnPlayerPos = playerRigidBody->object().position();
    return level;
}

Level LevelDataManager::buildLevel() const {
    Level level = levelHead();
    collectLayers(level, layers(), *tiles);
    return level;
}

bool LevelDataManager::SaveLvlInfo() {
    std::string text;
    appendLiveLevelText(levelHead(), layers(), text, *tiles);
    // The log takes the text as it is: a full world's text is not copied into a line.
    Log::info("SaveLvlInfo(): lvlStructString:", text);
    if (!keepDamagedOriginal()) {
        Log::error("SaveLvlInfo(): " + saveFileSlot + " was not saved: its damaged original could not be kept as " +
                   saveFileSlot + ".bak");
        return false;
    }
    return WriteToFile(saveFileSlot, text);
}

bool LevelDataManager::SaveMainMenuCache() {
    ScriptableLvlStringsCache cache;
    const std::string text = ReadFromFile(lvlNamesCacheFileName);
    const bool readable = !lastReadFailed_;
    if (text.empty() && readable) Log::info("No lvl save for level names cache yet!");
    if (text.empty() || !readLvlStringsCache(cache, text, lvlNamesCacheFileName)) {
        // The other slots' levels must not vanish from the menu with the cache: their own
        // files say what the cache held.
        std::vector<int> held;
        cache = rebuildLvlStringsCache(slotFilesOf(runtime().files), cache, &held);
        std::erase(held, saveFileSlotNumber);
        if (!text.empty() || !readable || !held.empty())
            Log::warning(lvlStringsCacheRebuiltMessage(!readable      ? "cannot be read"
                                                       : text.empty() ? "is missing"
                                                                      : "is damaged",
                                                       held));
    }
    setLvlStringsCacheEntry(cache, saveFileSlotNumber, withoutBars(textOf(lvlNameInputField)),
                            withoutBars(textOf(lvlDescriptionInputField)), true);
    if (!WriteToFile(lvlNamesCacheFileName, serializeLvlStringsCache(cache))) return false;
    Log::info("saving level name and description to main menu level info cache, file name: " + lvlNamesCacheFileName);
    return true;
}

namespace {

// Applies a slot text to the scene as the reader hands it over.
class SceneLoader : public TilePlacer {
public:
    explicit SceneLoader(LevelDataManager& manager) : TilePlacer(manager.layers(), *manager.tiles), manager_(manager) {}
    void onName(std::string_view name) override { setTextOf(manager_.lvlNameInputField, name); }
    void onDescription(std::string_view d) override { setTextOf(manager_.lvlDescriptionInputField, d); }
    void onSpawn(engine::Vec3 p) override {
        if (manager_.playerIcon) manager_.playerIcon->setPosition(p);
    }
    void onNoEntries() override {
        Log::info("lvlComponents[4] is empty, dont load anything");
        noEntries = true;
    }
    void onEntriesStart() override { Log::info("lvlComponents[4] is not empty, load whatever is there"); }
    bool noEntries = false;

private:
    LevelDataManager& manager_;
};

}  // namespace

void LevelDataManager::LoadLvlInfo() {
    const std::string text = ReadFromFile(saveFileSlot);
    Log::info("default mode, save file slot name: " + saveFileSlot);
    Log::info("default scene LoadLvlInfo(), fileString is:", text);
    if (lastReadFailed_) {
        // Whatever the file holds may be a level; laying a new one over it would lose it.
        Log::warning(saveFileSlot + " could not be read; the level is not loaded and the file is kept as " +
                     saveFileSlot + ".bak");
        unreadSlotFile_ = true;
        keepDamagedOriginal();
        return;
    }
    if (text.empty()) {
        // No level yet (the scene was opened without the menu creating one, or the slot was
        // emptied): start a new level rather than a blank, unsaved world.
        Log::info("no level in " + saveFileSlot + " yet, starting a new level");
        setTextOf(lvlNameInputField, "");
        setTextOf(lvlDescriptionInputField, "");
        LoadDefaultTiles();
        return;
    }
    SceneLoader loader(*this);
    const LevelTextReport report = readLevelText(text, loader);
    if (report.fault) {
        Log::warning(saveFileSlot + " does not follow the level format: " + report.fault->what + "; loaded " +
                     std::to_string(report.entries) + " entries, the original is kept as " + saveFileSlot + ".bak");
        pendingBackup_ = text;
        keepDamagedOriginal();
    }
    if (loader.noEntries) LoadDefaultTiles();
}

void LevelDataManager::SetTiles(std::string_view str) {
    TilePlacer placer(layers(), *tiles);
    LevelTextReport report;
    readLevelEntries(str, placer, report);
    if (report.fault) Log::warning(saveFileSlot + ": " + report.fault->what);
}

bool LevelDataManager::keepDamagedOriginal() {
    if (unreadSlotFile_) {
        std::error_code ec;
        const std::string bak = GetFilePath(saveFileSlot + ".bak");
        std::filesystem::remove_all(bak, ec);
        std::filesystem::rename(GetFilePath(saveFileSlot), bak, ec);
        if (ec) {
            Log::error("Write to file(): cannot move " + GetFilePath(saveFileSlot) + " to " + bak + ": " +
                       ec.message());
            return false;
        }
        unreadSlotFile_ = false;
    }
    if (pendingBackup_.empty()) return true;
    if (!WriteToFile(saveFileSlot + ".bak", pendingBackup_)) return false;
    pendingBackup_.clear();
    return true;
}

bool LevelDataManager::IsCoordinateWithinBounds(CellCoord c) {
    return c.x >= worldMin && c.x <= worldMax && c.y >= worldMin && c.y <= worldMax;
}

void LevelDataManager::LoadDefaultTiles() {
    const engine::CellRect world = worldRect();
    engine::Prefs& prefs = runtime().prefs;
    if (!prefs.has(backgroundPrefKey)) prefs.set(backgroundPrefKey, 0);
    switch (prefs.get(backgroundPrefKey)) {
        case 0:
            Log::info("set grass tiles tilemap");
            startRoutine(SetGrassTilemap());
            break;
        case 1:
            Log::info("set lava tiles");
            if (_liquidTilemap) _liquidTilemap->fill(world, &tiles->LavaAniTile);
            break;
        case 2:
            Log::info("set cliffs tiles");
            // A cliff face over rows -97..100, a grass strip on -98, flowered grass under the
            // lower edge on -99 and cliff face again on the bottom row.
            if (_cliffFaceTilemap) _cliffFaceTilemap->fill(rows(worldMin + 3, worldMax), &tiles->CliffFace);
            if (_groundTilemap) _groundTilemap->fill(rows(worldMin + 2, worldMin + 2), &tiles->Grass);
            if (_groundTilemap) _groundTilemap->fill(rows(worldMin + 1, worldMin + 1), &tiles->GrassFlowery);
            if (_cliffEdgeTilemap) _cliffEdgeTilemap->fill(rows(worldMin + 1, worldMin + 1), &tiles->CliffLowerEdge);
            if (_cliffFaceTilemap) _cliffFaceTilemap->fill(rows(worldMin, worldMin), &tiles->CliffFace);
            break;
        case 3:
            Log::info("set water tiles");
            if (_liquidTilemap) _liquidTilemap->fill(world, &tiles->WaterBase);
            break;
        default:
            break;  // an unknown choice lays nothing; the next load tries again
    }
    SaveLvlInfo();
}

engine::Routine LevelDataManager::SetGrassTilemap() {
    constexpr double stepWait = 0.1;
    constexpr int centreMin = -99, centreMax = 98;
    engine::TileLayer* ground = _groundTilemap;
    if (!ground) co_return;
    auto drawCentres = [this](int count) {
        std::vector<CellCoord> centres(static_cast<std::size_t>(count));
        for (CellCoord& c : centres) {
            c.x = runtime().random.range(centreMin, centreMax);
            c.y = runtime().random.range(centreMin, centreMax);
        }
        return centres;
    };
    auto stamp = [&](const std::vector<CellCoord>& centres, const std::vector<CellCoord>& offsets,
                     const LevelTile& tile) {
        for (CellCoord centre : centres)
            for (CellCoord offset : offsets) {
                const CellCoord cell = centre + offset;
                if (IsCoordinateWithinBounds(cell)) ground->set(cell, &tile);
            }
    };

    ground->fill(worldRect(), &tiles->Grass);
    co_await engine::waitRealtime(stepWait);

    stamp(drawCentres(100), fivePtBrushCoordinates, tiles->GrassSparseTufts);
    co_await engine::waitRealtime(stepWait);

    stamp(drawCentres(99), twentyPtBrushCoordinates, tiles->GrassSparseTufts);
    co_await engine::waitRealtime(stepWait);

    // Flower patches: 10 x 10 squares whose corners go back to plain grass.
    for (CellCoord centre : drawCentres(50)) {
        ground->fill(withinWorld({centre + CellCoord{-5, -5, 0}, centre + CellCoord{4, 4, 0}}), &tiles->GrassFlowery);
        for (CellCoord offset : cornerPtsArray) {
            const CellCoord cell = centre + offset;
            if (IsCoordinateWithinBounds(cell)) ground->set(cell, &tiles->Grass);
        }
    }
}

std::string LevelDataManager::GetFilePath(std::string_view fileName) const { return runtime().files.path(fileName); }

std::string LevelDataManager::ReadFromFile(std::string_view fileName) {
    const std::string path = GetFilePath(fileName);
    std::error_code ec;
    engine::ReadResult read;
    if (std::filesystem::is_directory(path, ec)) {
        read.ok = false;
        read.error = "a directory, not a file";
    } else {
        read = engine::Files::readWhole(path);
    }
    lastReadFailed_ = !read.missing && !read.ok;
    if (read.missing) {
        Log::warning("Read from file(): File not found");
        return {};
    }
    if (!read.ok) {
        Log::error("Read from file(): " + path + ": " + read.error);
        return {};
    }
    return std::move(read.text);
}

bool LevelDataManager::WriteToFile(std::string_view fileName, std::string_view tilemapStruct) {
    const engine::WriteResult result = engine::Files::writeWhole(GetFilePath(fileName), tilemapStruct);
    if (!result) Log::error("Write to file(): " + result.error);
    return result.ok;
}

std::vector<SavedTile> LevelDataManager::GetTilesFromMap(const engine::TileLayer& tilemap) const {
    return getTilesFromMap(tilemap, *tiles);
}

}  // namespace game
