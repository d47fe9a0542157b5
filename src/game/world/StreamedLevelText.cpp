#include "game/world/StreamedLevelText.h"

#include "engine/platform/SafeFileWriter.h"

namespace game {

StreamedLevelText::StreamedLevelText(engine::SafeFileWriter& file)
    : file_(file), console_(engine::Log::wants(engine::LogLevel::Info)) {
    pending_.reserve(pieceBytes);
}

void StreamedLevelText::take(std::string_view piece) {
    // The head comes first; the entries after it are plain ASCII, a character a byte.
    if (console_) {
        if (headTaken_)
            cut.takeAscii(piece);
        else
            cut.take(piece);
    }
    headTaken_ = true;
    if (pending_.size() + piece.size() > pieceBytes) flush();
    pending_.append(piece);
}

void StreamedLevelText::flush() {
    file_.write(pending_);
    pending_.clear();
}

}  // namespace game
