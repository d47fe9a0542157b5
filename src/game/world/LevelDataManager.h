// The storage of a single-player level scene. At scene start it reads the slot file of the
// scene's slot and fills the six tile layers (or lays the default background of a new level);
// on request it writes the live level back into the slot file and the level's name and
// description into the level-names cache the main menu reads.
//
// Nothing a player made is lost to a bad file: a slot text that breaks the level grammar is
// loaded as far as it goes, reported, and kept beside the slot file as
// "SaveFileSlot{n}_json.txt.bak" before any save can overwrite it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/tiles/CellCoord.h"
#include "game/world/Level.h"
#include "game/world/LevelLayers.h"
#include "game/world/TileAssets.h"

namespace engine {
class Body;
class Camera;
class SceneObject;
class TileLayer;
}  // namespace engine
namespace engine::ui {
class InputField;
}

namespace game {

class LevelDataManager : public engine::Component {
public:
    LevelDataManager();

    engine::TileLayer* _groundTilemap = nullptr;
    engine::TileLayer* _liquidTilemap = nullptr;
    engine::TileLayer* _waterfallTilemap = nullptr;
    engine::TileLayer* _cliffFaceTilemap = nullptr;
    engine::TileLayer* _cliffEdgeTilemap = nullptr;
    engine::TileLayer* _colliderTilemap = nullptr;
    std::int32_t saveFileSlotNumber = 0;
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
    // The tile references (Grass, LavaAniTile, GreyWallRuleTile, lavaPlaceholderTile,
    // turnipStage2...): every level scene uses the one shared set.
    const TileAssets* tiles = &tileAssets();
    std::vector<engine::CellCoord> fivePtBrushCoordinates;
    std::vector<engine::CellCoord> twentyPtBrushCoordinates;
    std::vector<engine::CellCoord> cornerPtsArray;

    static constexpr const char* backgroundPrefKey = "backgroundDefaultTile";

    void start() override;

    // Writes the slot file, then (only if that worked) this slot's cache entry.
    bool Save();
    // Lays the slot file's entries over the layers as they are.
    void Load();
    void InputFieldOnSelectOpen(engine::ui::InputField* inputFieldObject);
    void SpawnInMapCenter(engine::Body* player);

    bool SaveLvlInfo();
    bool SaveMainMenuCache();
    void LoadLvlInfo();
    void SetTiles(std::string_view str);
    static bool IsCoordinateWithinBounds(engine::CellCoord coordinate);
    void LoadDefaultTiles();
    engine::Routine SetGrassTilemap();

    std::string GetFilePath(std::string_view fileName) const;
    std::string ReadFromFile(std::string_view fileName);
    bool WriteToFile(std::string_view fileName, std::string_view tilemapStruct);
    std::vector<SavedTile> GetTilesFromMap(const engine::TileLayer& tilemap) const;

    LevelLayers layers() const;
    // The record a save writes, built from the live level.
    Level buildLevel() const;
    // The damaged slot text waiting to be kept as ".bak" (empty when there is none).
    bool hasPendingBackup() const { return !pendingBackup_.empty() || unreadSlotFile_; }

private:
    // Name, description, spawn and camera size of the live level, without its tiles.
    Level levelHead() const;
    bool keepDamagedOriginal();

    std::string pendingBackup_;
    bool lastReadFailed_ = false;  // the file is there but could not be read
    // The slot file could not be read at load: it is moved aside as ".bak", unread, before a
    // save may replace it.
    bool unreadSlotFile_ = false;
};

}  // namespace game
