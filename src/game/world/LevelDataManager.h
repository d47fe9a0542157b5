// The storage of a single-player level scene. At scene start it reads the slot file of the
// scene's slot and fills the six tile layers (or lays the default background of a new level);
// on request it writes the live level back into the slot file and the level's name and
// description into the level-names cache the main menu reads.
//
// Nothing a player made is lost to a bad file. A slot text that breaks the level grammar, holds
// codes no tile has, text that is not UTF-8, cells beyond the reach of the world, or more than
// memory holds, is loaded as far as it goes, reported, and its bytes are kept beside the slot
// file before any save can overwrite it: "SaveFileSlot{n}_json.txt.bak", then ".bak.1" and
// ".bak.2" for later, different originals (past those the oldest goes). A slot file that
// cannot be read at all (no permission, a directory, a pipe) is not opened as an empty level:
// the level says so, and nothing is saved over the file.
//
// One game at a time has a slot open: the manager holds the slot's lock file
// ("SaveFileSlot{n}_json.txt.lock") from the scene's start to its end, and the system lets go
// of it when the game ends, also by a crash. A slot another running game holds is not opened:
// the level shows a notice saying so, and nothing is saved over that game's level.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/FileLock.h"
#include "engine/platform/Files.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/tiles/CellCoord.h"
#include "game/world/Level.h"
#include "game/world/LevelLayers.h"
#include "game/world/SlotBackups.h"
#include "game/world/TileAssets.h"

namespace engine {
class Body;
class Camera;
class SceneObject;
class CellLayer;
}  // namespace engine
namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui

namespace game {

class LevelDataManager : public engine::Component {
public:
    LevelDataManager();

    engine::CellLayer* _groundTilemap = nullptr;
    engine::CellLayer* _liquidTilemap = nullptr;
    engine::CellLayer* _waterfallTilemap = nullptr;
    engine::CellLayer* _cliffFaceTilemap = nullptr;
    engine::CellLayer* _cliffEdgeTilemap = nullptr;
    engine::CellLayer* _colliderTilemap = nullptr;
    std::int32_t saveFileSlotNumber = 0;
    // Off for a level that belongs to no slot of this device (a guest's view of a host's
    // level): every save is refused, so nothing is ever written for it.
    bool savesToSlot = true;
    // The slot of the most recently started single-player level scene, shared by every
    // manager of the process.
    static inline std::int32_t _saveSlotIndex = 0;
    std::string saveFileSlot;
    std::string lvlNamesCacheFileName;
    engine::Body* playerRigidBody = nullptr;
    engine::SceneObject* playerIcon = nullptr;
    engine::Camera* panZoomCamera = nullptr;
    engine::ui::InputField* lvlNameInputField = nullptr;
    engine::ui::InputField* lvlDescriptionInputField = nullptr;
    // Shown over the level when its slot file cannot be read, or another game has the slot
    // open; the title and the label say which, and why.
    engine::SceneObject* unreadableSlotPanel = nullptr;
    engine::ui::Text* unreadableSlotTitle = nullptr;
    engine::ui::Text* unreadableSlotLabel = nullptr;
    // The tile references (Grass, LavaAniTile, GreyWallRuleTile, lavaPlaceholderTile,
    // turnipStage2...): every level scene uses the one shared set.
    const TileAssets* tiles = &tileAssets();
    std::vector<engine::CellCoord> fivePtBrushCoordinates;
    std::vector<engine::CellCoord> twentyPtBrushCoordinates;
    std::vector<engine::CellCoord> cornerPtsArray;

    static constexpr const char* backgroundPrefKey = "backgroundDefaultTile";
    // Kept originals of a slot: ".bak", ".bak.1", ".bak.2".
    static constexpr int backupCount = slotBackupCount;

    void start() override;
    void onDestroy() override;

    // "SaveFileSlot{slot}_json.txt".
    static std::string SlotFileName(int slot);
    // The notice over a level whose slot file cannot be read.
    static std::string unreadableSlotText(const std::string& slotFile, const std::string& reason);
    // The notice over a level another running game has open.
    static constexpr const char* heldSlotTitle = "Level open in another game";
    static constexpr const char* unreadableSlotTitleText = "Level cannot be read";
    static std::string heldSlotText(int slot);

    // Writes the slot file, then (only if that worked) this slot's cache entry.
    bool Save();
    // Saves that did not reach the disk so far.
    int failedSaves() const { return failedSaves_; }
    // Whether the last save wrote the slot file, even if the cache entry after it failed.
    bool lastSaveWroteLevel() const { return lastSaveWroteLevel_; }
    // Lays the slot file's entries over the layers as they are.
    void Load();
    void InputFieldOnSelectOpen(engine::ui::InputField* inputFieldObject);
    // Back to the main menu from the notice of a slot that cannot be read; nothing is saved.
    void UnreadableSlotMainMenuButton();
    void SpawnInMapCenter(engine::Body* player);

    bool SaveLvlInfo();
    bool SaveMainMenuCache();
    void LoadLvlInfo();
    void SetTiles(std::string_view str);
    static bool IsCoordinateWithinBounds(engine::CellCoord coordinate);
    void LoadDefaultTiles();
    engine::Routine SetGrassTilemap();

    std::string GetFilePath(std::string_view fileName) const;
    // A file past `maxBytes` is one that cannot be read.
    std::string ReadFromFile(std::string_view fileName, std::size_t maxBytes = engine::Files::noLimit);
    bool WriteToFile(std::string_view fileName, std::string_view tilemapStruct);
    std::vector<SavedTile> GetTilesFromMap(const engine::CellLayer& tilemap) const;

    LevelLayers layers() const;
    // What a save would write, told apart without walking a tile: the level's head (name,
    // description, spawn, camera size) and the stamp of every layer. Two marks are equal while
    // nothing a save writes has changed between them.
    struct SaveMark {
        std::string head;
        std::array<std::uint64_t, tileLayerCount> layerVersions{};
        friend bool operator==(const SaveMark&, const SaveMark&) = default;
    };
    SaveMark saveMark() const;
    // The record a save writes, built from the live level.
    Level buildLevel() const;
    // Name, description, spawn and camera size of the live level, without its tiles.
    Level levelHead() const;
    // A damaged original that could not be kept yet: no save replaces the slot file until it is.
    bool hasPendingBackup() const { return backupPending_; }
    // Why the slot file could not be read when the level opened (empty when it could).
    const std::string& unreadableReason() const { return unreadableReason_; }
    // Whether another running game had the slot open when this level started.
    bool slotHeldElsewhere() const { return heldElsewhere_; }
    // The file names of the slot's kept originals, oldest first.
    std::vector<std::string> backupNames() const;

protected:
    // Fixes the slot file from saveFileSlotNumber and loads it: the start of a level scene,
    // once its manager has noted its slot.
    void openSlot();

private:
    // The save of the level text when no log takes it whole: written as it is made.
    bool streamLevelText();
    // Keeps `bytes` (the slot file as it is on disk) as the slot's newest original, unless a
    // kept one holds the same bytes; the name it is kept under, or empty when it could not be.
    std::string keepOriginal(std::string_view bytes);
    // Keeps the original that could not be kept at load, reading it from the slot file again.
    bool keepPendingOriginal();
    void showUnreadable(const std::string& reason);

    // Takes the slot's lock; false (the notice shown) when another game holds it.
    bool markSlotOpen();
    void showNotice(const char* title, const std::string& text);

    engine::FileLock slotLock_;
    bool heldElsewhere_ = false;
    bool lastReadFailed_ = false;  // the file ReadFromFile was asked for is there but unreadable
    bool backupPending_ = false;
    std::string unreadableReason_;
    int failedSaves_ = 0;
    bool lastSaveWroteLevel_ = false;
};

}  // namespace game
