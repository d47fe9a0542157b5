#include "game/world/LevelDataManager.h"

#include <algorithm>
#include <new>

#include "engine/physics/Body.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/SafeFileWriter.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/CellLayer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/world/LvlStringsCacheLock.h"
#include "game/world/LvlStringsCacheRebuild.h"
#include "game/world/ScriptableLvlStringsCache.h"
#include "game/world/SlotBackups.h"
#include "game/world/SlotFiles.h"
#include "game/world/StreamedLevelText.h"
#include "game/world/WorldBounds.h"

namespace game {

using engine::CellCoord;
using engine::Log;

namespace {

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

// The level grammar has no escaping, so a "|" typed into a name would split the saved line.
std::string withoutBars(std::string text) {
    std::erase(text, '|');
    return text;
}

// A level file starts with its name and is read with a leading byte-order mark skipped, so a
// name cannot start with one (U+FEFF, which shows nothing): it would be lost on the next load.
std::string_view withoutLeadingMarks(std::string_view name) {
    while (name.starts_with(engine::Files::byteOrderMark)) name.remove_prefix(engine::Files::byteOrderMark.size());
    return name;
}

std::string textOf(const engine::ui::InputField* field) { return field ? field->text() : std::string(); }

void setTextOf(engine::ui::InputField* field, std::string_view text) {
    if (field) field->setText(text);
}

}  // namespace

LevelDataManager::LevelDataManager()
    : saveFileSlot(SlotFileName(_saveSlotIndex)),
      lvlNamesCacheFileName(ScriptableLvlStringsCache::fileName),
      fivePtBrushCoordinates{{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}},
      twentyPtBrushCoordinates{{0, 0, 0},   {1, 0, 0},   {0, 1, 0},  {-1, 0, 0}, {0, -1, 0}, {1, 1, 0},
                               {-1, 1, 0},  {-1, -1, 0}, {1, -1, 0}, {2, -1, 0}, {2, 0, 0},  {2, 1, 0},
                               {1, 2, 0},   {0, 2, 0},   {-1, 2, 0}, {-2, 1, 0}, {-2, 0, 0}, {-2, -1, 0},
                               {-1, -2, 0}, {0, -2, 0},  {1, -2, 0}, {1, -1, 0}},
      cornerPtsArray{{-5, -5, 0}, {-5, -4, 0}, {-5, -3, 0}, {-4, -5, 0}, {-3, -5, 0}, {4, 4, 0},  {4, 3, 0},
                     {4, 2, 0},   {3, 4, 0},   {2, 4, 0},   {-5, 4, 0},  {-4, 4, 0},  {-5, 3, 0}, {-3, 4, 0},
                     {-5, 2, 0},  {4, -5, 0},  {3, -5, 0},  {4, -4, 0},  {2, -5, 0},  {4, -3, 0}} {}

std::string LevelDataManager::SlotFileName(int slot) { return slotFileName(slot); }

void LevelDataManager::start() {
    _saveSlotIndex = saveFileSlotNumber;
    openSlot();
}

void LevelDataManager::openSlot() {
    saveFileSlot = SlotFileName(saveFileSlotNumber);
    if (!markSlotOpen()) return;
    LoadLvlInfo();
}

void LevelDataManager::onDestroy() { slotLock_.release(); }

bool LevelDataManager::markSlotOpen() {
    std::string error;
    switch (slotLock_.tryLock(GetFilePath(slotLockFileName(saveFileSlotNumber)), &error)) {
        case engine::FileLock::Result::taken:
            return true;
        case engine::FileLock::Result::heldElsewhere:
            // Two games on one slot would each save over the other's level.
            heldElsewhere_ = true;
            Log::warning("slot " + std::to_string(saveFileSlotNumber) +
                         " is open in another running game; the level is not opened here and nothing is saved "
                         "over it");
            showNotice(heldSlotTitle, heldSlotText(saveFileSlotNumber));
            return false;
        case engine::FileLock::Result::failed:
            // A folder where no lock can be made still keeps the level; only the mark is missing.
            Log::warning("slot " + std::to_string(saveFileSlotNumber) + " cannot be marked as open: " + error);
            return true;
    }
    return true;
}

LevelLayers LevelDataManager::layers() const {
    return {_groundTilemap, _liquidTilemap, _waterfallTilemap, _cliffFaceTilemap, _cliffEdgeTilemap, _colliderTilemap};
}

bool LevelDataManager::Save() {
    bool saved = false;
    lastSaveWroteLevel_ = false;
    try {
        lastSaveWroteLevel_ = SaveLvlInfo();
        saved = lastSaveWroteLevel_ && SaveMainMenuCache();
    } catch (const std::bad_alloc&) {
        Log::error("Save(): not enough memory to update the level-names cache " + lvlNamesCacheFileName);
    }
    failedSaves_ += !saved;
    return saved;
}

void LevelDataManager::Load() { LoadLvlInfo(); }

void LevelDataManager::InputFieldOnSelectOpen(engine::ui::InputField* inputFieldObject) {
    engine::KeyboardRequest request;
    request.text = textOf(inputFieldObject);
    runtime().keyboard.open(std::move(request));
}

void LevelDataManager::UnreadableSlotMainMenuButton() { runtime().scenes.load(0); }

void LevelDataManager::SpawnInMapCenter(engine::Body* player) {
    if (player) player->object().setPosition({0, 0, -10});
}

Level LevelDataManager::levelHead() const {
    Level level;
    level.levelName = withoutBars(std::string(withoutLeadingMarks(textOf(lvlNameInputField))));
    level.levelDescription = withoutBars(textOf(lvlDescriptionInputField));
    level.spawnCamScale = panZoomCamera ? panZoomCamera->orthographicSize : 0;
    if (playerRigidBody) level.spawnPlayerPos = playerRigidBody->object().position();
    return level;
}

LevelDataManager::SaveMark LevelDataManager::saveMark() const {
    SaveMark mark;
    appendLevelHead(levelHead(), mark.head);
    const LevelLayers live = layers();
    for (std::size_t i = 0; i < live.size(); ++i) mark.layerVersions[i] = live[i] ? live[i]->version() : 0;
    return mark;
}

Level LevelDataManager::buildLevel() const {
    Level level = levelHead();
    collectLayers(level, layers(), *tiles);
    return level;
}

bool LevelDataManager::SaveLvlInfo() {
    if (!savesToSlot) {
        Log::info("SaveLvlInfo(): this level belongs to no slot here; nothing is saved");
        return false;
    }
    if (heldElsewhere_) {
        Log::error("SaveLvlInfo(): " + saveFileSlot +
                   " was not saved: the slot is open in another running game, whose level a save would replace");
        return false;
    }
    if (!unreadableReason_.empty()) {
        Log::error("SaveLvlInfo(): " + saveFileSlot + " was not saved: it could not be read when the level opened (" +
                   unreadableReason_ + "), and a save would replace whatever it holds");
        return false;
    }
    try {
        // With no log file or sink to take the text whole, it is never held: it goes to the
        // file a buffer at a time, and the console gets its first characters.
        if (!backupPending_ && !Log::wantsWhole(engine::LogLevel::Info)) return streamLevelText();
        std::string text;
        appendLiveLevelText(levelHead(), layers(), text, *tiles);
        // The log takes the text as it is: a full world's text is not copied into a line.
        Log::info("SaveLvlInfo(): lvlStructString:", text);
        if (backupPending_ && !keepPendingOriginal()) {
            Log::error("SaveLvlInfo(): " + saveFileSlot + " was not saved: its damaged original could not be kept as " +
                       saveFileSlot + ".bak");
            return false;
        }
        return WriteToFile(saveFileSlot, text);
    } catch (const std::bad_alloc&) {
        Log::error("SaveLvlInfo(): " + saveFileSlot + " was not saved: not enough memory to write the level");
        return false;
    }
}

bool LevelDataManager::SaveMainMenuCache() {
    if (!savesToSlot) return false;
    // Read, changed and written as one step: another game saving its own slot meanwhile would
    // otherwise write back the cache it read before this entry was in, or this one before its.
    const LvlStringsCacheLock lock(runtime().files);
    if (!lock.taken()) {
        Log::error("SaveMainMenuCache(): " + lvlNamesCacheFileName + " was not updated: " + lock.error());
        return false;
    }
    const std::string text = ReadFromFile(lvlNamesCacheFileName, maxLvlStringsCacheBytes);
    const bool readable = !lastReadFailed_;
    if (text.empty() && readable) Log::info("No lvl save for level names cache yet!");
    // The other slots' levels must not vanish from the menu with the cache: their own files
    // say what the cache held.
    ScriptableLvlStringsCache cache =
        readOrRebuildLvlStringsCache(runtime().files, lvlNamesCacheFileName, text, readable, saveFileSlotNumber);
    const Level head = levelHead();
    setLvlStringsCacheEntry(cache, saveFileSlotNumber, head.levelName, head.levelDescription, true);
    if (!WriteToFile(lvlNamesCacheFileName, serializeLvlStringsCache(cache))) return false;
    Log::info("saving level name and description to main menu level info cache, file name: " + lvlNamesCacheFileName);
    return true;
}

namespace {

// Applies a slot text to the scene as the reader hands it over.
class SceneLoader : public TilePlacer {
public:
    explicit SceneLoader(LevelDataManager& manager) : TilePlacer(manager.layers(), *manager.tiles), manager_(manager) {}
    void onName(std::string_view name) override {
        const std::string_view kept = withoutLeadingMarks(name);
        const bool taken = putText(manager_.lvlNameInputField, cut(kept));
        mended |= !taken || kept.size() != name.size();
    }
    void onDescription(std::string_view d) override { mended |= !putText(manager_.lvlDescriptionInputField, cut(d)); }
    void onSpawn(engine::Vec3 p) override {
        if (manager_.playerIcon) manager_.playerIcon->setPosition(p);
    }
    void onNoEntries() override {
        Log::info("lvlComponents[4] is empty, dont load anything");
        noEntries = true;
    }
    void onEntriesStart() override { Log::info("lvlComponents[4] is not empty, load whatever is there"); }
    int handedOver() const {
        int n = skipped;
        for (int p : placed) n += p;
        return n;
    }
    bool noEntries = false;
    // The name or description was not UTF-8 text (or held a NUL) and the field took a mended copy.
    bool mended = false;
    // The name or description was longer than a level's may be, and was cut.
    bool tooLong = false;

private:
    std::string_view cut(std::string_view text) {
        const std::string_view kept = cutToLevelTextLength(text);
        tooLong |= kept.size() != text.size();
        return kept;
    }
    // False when the field holds something other than the text.
    static bool putText(engine::ui::InputField* field, std::string_view text) {
        if (!field) return true;
        field->setText(text);
        return field->text() == text;
    }
    LevelDataManager& manager_;
};

}  // namespace

void LevelDataManager::LoadLvlInfo() {
    if (heldElsewhere_) return;
    unreadableReason_.clear();
    // The bytes as they are on disk, for a copy of them if this load cannot take them whole.
    const engine::ReadResult read = engine::Files::readBytes(GetFilePath(saveFileSlot), maxLevelFileBytes);
    if (read.missing) Log::warning("Read from file(): File not found");
    if (!read.ok) Log::error("Read from file(): " + read.error);
    const std::string_view bytes = read.text;
    const std::string_view text = engine::Files::withoutByteOrderMark(bytes);
    Log::info("default mode, save file slot name: " + saveFileSlot);
    Log::info("default scene LoadLvlInfo(), fileString is:", text);
    if (!read.ok) {
        // Whatever the file holds may be a level; opening an empty one in its place, which the
        // next save would write over it, could lose it.
        Log::warning(saveFileSlot + " cannot be read (" + read.reason +
                     "); the level is not opened and nothing is saved over the file until it can be read");
        showUnreadable(read.reason);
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
    LevelTextReport report;
    bool outOfMemory = false;
    try {
        report = readLevelText(text, loader);
    } catch (const std::bad_alloc&) {
        // The level is placed as far as memory went; the file itself is kept whole.
        outOfMemory = true;
    }

    // What this load could not carry over from the file: each is reported, and the file's
    // bytes are kept before a save replaces them.
    std::vector<std::string> losses;
    if (outOfMemory)
        losses.push_back("holds more than memory can take: loaded " + std::to_string(loader.handedOver()) +
                         " entries, the rest is not placed");
    if (report.fault)
        losses.push_back("does not follow the level format: " + report.fault->what + "; loaded " +
                         std::to_string(report.entries) + " entries");
    if (loader.skipped > 0)
        losses.push_back("holds " + std::to_string(loader.skipped) +
                         (loader.skipped == 1 ? " entry whose code is" : " entries whose codes are") +
                         " no tile of this game; skipped");
    if (loader.mended)
        losses.push_back("holds a name or description that is not UTF-8 text or holds a NUL byte; mended");
    if (loader.tooLong)
        losses.push_back("holds a name or description longer than " + std::to_string(maxLevelTextCharacters) +
                         " characters; cut to that length");
    if (!losses.empty()) {
        const std::string kept = keepOriginal(bytes);
        backupPending_ = kept.empty();
        for (const std::string& loss : losses)
            Log::warning(saveFileSlot + " " + loss +
                         (kept.empty() ? "; the original could not be kept, so no save replaces it until it is"
                                       : ", the original is kept as " + kept));
    }
    if (loader.noEntries && !outOfMemory) LoadDefaultTiles();
}

void LevelDataManager::SetTiles(std::string_view str) {
    TilePlacer placer(layers(), *tiles);
    LevelTextReport report;
    readLevelEntries(str, placer, report);
    if (report.fault) Log::warning(saveFileSlot + ": " + report.fault->what);
}

std::string LevelDataManager::unreadableSlotText(const std::string& slotFile, const std::string& reason) {
    return "This level cannot be opened: " + slotFile + " cannot be read (" + reason +
           ").\nNothing is saved over it. Once the file can be read, open the level again.";
}

std::string LevelDataManager::heldSlotText(int slot) {
    return "Save File " + std::to_string(slot + 1) +
           " is open in another running game.\nNothing is saved here, so that game's level stays as it is. Close "
           "the level there, then open it again.";
}

void LevelDataManager::showUnreadable(const std::string& reason) {
    unreadableReason_ = reason;
    showNotice(unreadableSlotTitleText, unreadableSlotText(saveFileSlot, reason));
}

void LevelDataManager::showNotice(const char* title, const std::string& text) {
    if (unreadableSlotTitle) unreadableSlotTitle->text = title;
    if (unreadableSlotLabel) unreadableSlotLabel->text = text;
    if (unreadableSlotPanel) unreadableSlotPanel->setActive(true);
}

std::vector<std::string> LevelDataManager::backupNames() const { return slotBackupNames(saveFileSlot); }

std::string LevelDataManager::keepOriginal(std::string_view bytes) {
    return keepSlotOriginal(runtime().files, saveFileSlot, bytes);
}

bool LevelDataManager::keepPendingOriginal() {
    // The slot file has not been written since the load, so it still holds the original.
    const engine::ReadResult read = engine::Files::readBytes(GetFilePath(saveFileSlot), maxLevelFileBytes);
    if (read.missing) {
        backupPending_ = false;
        return true;
    }
    if (!read.ok) {
        Log::error("Read from file(): " + read.error);
        return false;
    }
    backupPending_ = keepOriginal(read.text).empty();
    return !backupPending_;
}

bool LevelDataManager::IsCoordinateWithinBounds(CellCoord c) { return insideWorld(c); }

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

namespace {

// The grass routine's brush centres, drawn at random inside the world.
std::vector<CellCoord> randomCentres(engine::Random& random, int count) {
    constexpr int centreMin = -99, centreMax = 98;
    std::vector<CellCoord> centres(static_cast<std::size_t>(count));
    for (CellCoord& c : centres) {
        c.x = random.range(centreMin, centreMax);
        c.y = random.range(centreMin, centreMax);
    }
    return centres;
}

// One brush of offsets laid around every centre, the cells past the world left alone.
void stampAround(engine::CellLayer& ground, const std::vector<CellCoord>& centres,
                 const std::vector<CellCoord>& offsets, const LevelTile& tile) {
    for (CellCoord centre : centres)
        for (CellCoord offset : offsets) {
            const CellCoord cell = centre + offset;
            if (LevelDataManager::IsCoordinateWithinBounds(cell)) ground.set(cell, &tile);
        }
}

}  // namespace

engine::Routine LevelDataManager::SetGrassTilemap() {
    constexpr double stepWait = 0.1;
    engine::CellLayer* ground = _groundTilemap;
    if (!ground) co_return;
    ground->fill(worldRect(), &tiles->Grass);
    co_await engine::waitRealtime(stepWait);

    stampAround(*ground, randomCentres(runtime().random, 100), fivePtBrushCoordinates, tiles->GrassSparseTufts);
    co_await engine::waitRealtime(stepWait);

    stampAround(*ground, randomCentres(runtime().random, 99), twentyPtBrushCoordinates, tiles->GrassSparseTufts);
    co_await engine::waitRealtime(stepWait);

    // Flower patches: 10 x 10 squares whose corners go back to plain grass.
    for (CellCoord centre : randomCentres(runtime().random, 50)) {
        ground->fill(withinWorld({centre + CellCoord{-5, -5, 0}, centre + CellCoord{4, 4, 0}}), &tiles->GrassFlowery);
        for (CellCoord offset : cornerPtsArray) {
            const CellCoord cell = centre + offset;
            if (IsCoordinateWithinBounds(cell)) ground->set(cell, &tiles->Grass);
        }
    }
}

std::string LevelDataManager::GetFilePath(std::string_view fileName) const { return runtime().files.path(fileName); }

std::string LevelDataManager::ReadFromFile(std::string_view fileName, std::size_t maxBytes) {
    const std::string path = GetFilePath(fileName);
    engine::ReadResult read = engine::Files::readWhole(path, maxBytes);
    lastReadFailed_ = !read.missing && !read.ok;
    if (read.missing) {
        Log::warning("Read from file(): File not found");
        return {};
    }
    if (!read.ok) {
        Log::error("Read from file(): " + read.error);
        return {};
    }
    return std::move(read.text);
}

bool LevelDataManager::streamLevelText() {
    engine::SafeFileWriter file(GetFilePath(saveFileSlot));
    StreamedLevelText out(file);
    writeLiveLevelText(levelHead(), layers(), out, *tiles);
    out.flush();
    Log::writeCut(engine::LogLevel::Info, "SaveLvlInfo(): lvlStructString:", out.cut);
    const engine::WriteResult result = file.finish();
    if (!result) Log::error("Write to file(): " + result.error);
    return result.ok;
}

bool LevelDataManager::WriteToFile(std::string_view fileName, std::string_view tilemapStruct) {
    const engine::WriteResult result = engine::Files::writeWhole(GetFilePath(fileName), tilemapStruct);
    if (!result) Log::error("Write to file(): " + result.error);
    return result.ok;
}

std::vector<SavedTile> LevelDataManager::GetTilesFromMap(const engine::CellLayer& tilemap) const {
    return getTilesFromMap(tilemap, *tiles);
}

}  // namespace game
