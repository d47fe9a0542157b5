// The level text reader into the real tile layers, then a save and a reload, as a level scene
// does with a slot file: whatever the file holds, reading it never crashes or overflows, no
// tile lies beyond the reach of the world, and what the save writes reads back to the same
// tiles with no fault, and saves again to the same text.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "FuzzCheck.h"
#include "engine/platform/Log.h"
#include "engine/text/Utf8.h"
#include "engine/tiles/CellLayer.h"
#include "game/menu/MainMenuSaveFileManager.h"
#include "game/world/Level.h"
#include "game/world/LevelLayers.h"
#include "game/world/LevelTextReader.h"

namespace {

struct Layers {
    std::array<engine::CellLayer, game::tileLayerCount> owned;
    game::LevelLayers ptrs() {
        game::LevelLayers l{};
        for (int i = 0; i < game::tileLayerCount; ++i) l[i] = &owned[i];
        return l;
    }
};

// What a level scene takes from the text besides the tiles.
struct Loader : game::TilePlacer {
    using TilePlacer::TilePlacer;
    std::string name, description;
    engine::Vec3 spawn{0, 0, -10};
    void onName(std::string_view n) override { name = n; }
    void onDescription(std::string_view d) override { description = d; }
    void onSpawn(engine::Vec3 p) override { spawn = p; }
};

std::string save(const Loader& loaded, const game::LevelLayers& layers) {
    game::Level head;
    head.levelName = loaded.name;
    head.levelDescription = loaded.description;
    head.spawnPlayerPos = loaded.spawn;
    head.spawnCamScale = 15;
    std::string text;
    game::appendLiveLevelText(head, layers, text);
    return text;
}

using Cells = std::vector<std::tuple<int, int, const engine::TileAsset*>>;
Cells cellsOf(const engine::CellLayer& layer) {
    Cells out;
    layer.forEachInOrder([&](engine::CellCoord c, const engine::TileAsset* t) { out.emplace_back(c.x, c.y, t); });
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Layers first;
    Loader loaded(first.ptrs());
    game::readLevelText(text, loaded);
    for (const engine::CellLayer& layer : first.owned)
        for (const auto& [x, y, tile] : cellsOf(layer)) FUZZ_CHECK(game::withinLevelReach(x, y));

    const std::string saved = save(loaded, first.ptrs());
    Layers second;
    Loader reloaded(second.ptrs());
    const game::LevelTextReport report = game::readLevelText(saved, reloaded);
    FUZZ_CHECK(!report.fault);
    FUZZ_CHECK(reloaded.skipped == 0);
    FUZZ_CHECK(reloaded.name == loaded.name);
    FUZZ_CHECK(reloaded.description == loaded.description);
    for (int i = 0; i < game::tileLayerCount; ++i) FUZZ_CHECK(cellsOf(first.owned[i]) == cellsOf(second.owned[i]));
    FUZZ_CHECK(save(reloaded, second.ptrs()) == saved);

    // The name as the level's text field takes it (invalid bytes dropped) and as the menu's
    // slot button shows it (30 units at most, then "...").
    const std::string kept = engine::dropInvalidUtf8(loaded.name);
    const std::optional<std::vector<char32_t>> chars = engine::decodeUtf8(kept);
    FUZZ_CHECK(chars.has_value());
    FUZZ_CHECK(engine::encodeUtf8(*chars) == kept);
    const std::string shown = game::MainMenuSaveFileManager::ShortenForDisplay(kept);
    FUZZ_CHECK(shown == kept || (shown.size() >= 3 && shown.compare(shown.size() - 3, 3, "...") == 0 &&
                                 kept.compare(0, shown.size() - 3, shown, 0, shown.size() - 3) == 0));
    FUZZ_CHECK(engine::isValidUtf8(shown));
    return 0;
}
