/*
 * Runs level text through the game's reader with a sink that has no tilemaps, then prints what the
 * sink gathered. The file check sorts out missing, unreadable and empty files first and passes
 * only non-empty text on to the text check. Each text check builds its own sink, so nothing
 * carries over between calls.
 */
#include "game/world/LevelCheck.h"

#include <array>
#include <optional>

#include "engine/platform/Files.h"
#include "game/world/LevelLayers.h"
#include "game/world/NumberForms.h"

namespace game {

namespace {

class CheckSink : public TilePlacer {
public:
    // No layers: the placer counts what it would place.
    CheckSink() : TilePlacer(LevelLayers{}) {}
    void onName(std::string_view n) override { name = n; }
    void onDescription(std::string_view d) override { description = d; }
    void onSpawn(engine::Vec3 p) override { spawn = p; }
    std::string name, description;
    // Stays empty until the reader hands over a spawn, so a level without one is told apart from a
    // spawn at 0 0 0.
    std::optional<engine::Vec3> spawn;
};

}  // namespace

LevelCheckStatus checkLevelText(std::string_view text, std::ostream& out) {
    CheckSink sink;
    const LevelTextReport report = readLevelText(text, sink);
    out << "name: " << sink.name << '\n';
    out << "description: " << sink.description << '\n';
    if (sink.spawn)
        out << "spawn: " << formatFloat32(sink.spawn->x) << ' ' << formatFloat32(sink.spawn->y) << ' '
            << formatFloat32(sink.spawn->z) << '\n';
    else
        out << "spawn: none\n";
    // The index serves both as the layer and as the place in the counts, so the two must keep the
    // same order.
    for (int i = 0; i < tileLayerCount; ++i)
        out << tileLayerName(static_cast<TileLayer>(i)) << ": " << sink.placed[i] << '\n';
    out << "skipped: " << sink.skipped << '\n';
    out << "fault: " << (report.fault ? report.fault->what : std::string("none")) << '\n';
    // Skipped entries alone do not change the status: 3 skipped and no fault still gives 0.
    return report.fault ? levelBreaksGrammar : levelFollowsGrammar;
}

LevelCheckStatus checkLevelFile(const std::string& path, std::ostream& out, std::ostream& err) {
    const engine::ReadResult read = engine::Files::readWhole(path, maxLevelFileBytes);
    if (read.missing) {
        err << "tilegarden: --check-level " << path << ": no such file\n";
        return levelUnreadable;
    }
    // A file past maxLevelFileBytes also ends here, with status 2.
    if (!read.ok) {
        err << "tilegarden: --check-level " << path << ": " << read.reason << '\n';
        return levelUnreadable;
    }
    // The menu deletes a level by emptying its slot file: a deleted slot, not a damaged level.
    if (read.text.empty()) {
        out << path << ": holds no level (empty file)\n";
        return levelFollowsGrammar;
    }
    return checkLevelText(read.text, out);
}

}  // namespace game
