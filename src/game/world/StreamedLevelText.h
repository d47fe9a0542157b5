// The level text of a save as it is made: into the slot file, and what the console shows of
// it. The file takes it in pieces of a quarter of a megabyte: few enough calls into the
// system, and small enough to stay in the processor's cache between being made and being
// written.
#pragma once

#include <cstddef>
#include <string>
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
    // Hands the file what is still held back.
    void flush();

    // What standard error shows of the text.
    engine::LogCut cut;

private:
    static constexpr std::size_t pieceBytes = 256 * 1024;
    engine::SafeFileWriter& file_;
    const bool console_;
    bool headTaken_ = false;
    std::string pending_;
};

}  // namespace game
