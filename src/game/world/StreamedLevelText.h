// The level text of a save as it is made: into the slot file, and what the console shows of
// it. The file takes it in pieces of a quarter of a megabyte: few enough calls into the
// system, and small enough to stay in the processor's cache between being made and being
// written. The entries are made straight into the piece (space, filled), so each byte is
// copied once on its way to the file, by the system.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "engine/platform/Log.h"
#include "game/world/Level.h"

namespace engine {
class SafeFileWriter;
}

namespace game {

class StreamedLevelText final : public LevelEntryWriter::Target {
public:
    explicit StreamedLevelText(engine::SafeFileWriter& file);
    void take(std::string_view piece) override;
    std::span<char> space() override;
    void filled(std::size_t bytes) override;
    // Hands the file what is still held back.
    void flush();

    // What standard error shows of the text.
    engine::LogCut cut;

private:
    static constexpr std::size_t pieceBytes = 256 * 1024;
    // With less room than this left, the piece goes to the file before more is made.
    static constexpr std::size_t leastSpace = 16 * 1024;
    void show(std::string_view text);
    engine::SafeFileWriter& file_;
    const bool console_;
    bool headTaken_ = false;
    std::unique_ptr<char[]> piece_;
    std::size_t used_ = 0;
};

}  // namespace game
