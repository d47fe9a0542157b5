/*
 * Gathers level text in one buffer and hands it to the file in the order it came, showing each
 * part to the console cut first if that is wanted. Text arrives ready-made through take, or is
 * made in place by space and then filled. The last part reaches the file only with a final flush.
 */
#include "game/world/StreamedLevelText.h"

#include <cstring>

#include "engine/platform/SafeFileWriter.h"

namespace game {

StreamedLevelText::StreamedLevelText(engine::SafeFileWriter& file)
    : file_(file),
      console_(engine::Log::wants(engine::LogLevel::Info)),
      piece_(std::make_unique_for_overwrite<char[]>(pieceBytes)) {}

void StreamedLevelText::show(std::string_view text) {
    // The head comes first; the entries after it are plain ASCII, a character a byte.
    if (console_) {
        if (headTaken_)
            cut.takeAscii(text);
        else
            cut.take(text);
    }
    headTaken_ = true;
}

void StreamedLevelText::take(std::string_view piece) {
    show(piece);
    // Held text must go first: a piece larger than the buffer is written directly, behind it.
    if (used_ + piece.size() > pieceBytes) flush();
    if (piece.size() > pieceBytes) {
        file_.write(piece);
        return;
    }
    std::memcpy(piece_.get() + used_, piece.data(), piece.size());
    used_ += piece.size();
}

std::span<char> StreamedLevelText::space() {
    if (pieceBytes - used_ < leastSpace) flush();
    return {piece_.get() + used_, pieceBytes - used_};
}

void StreamedLevelText::filled(std::size_t bytes) {
    show({piece_.get() + used_, bytes});
    used_ += bytes;
}

void StreamedLevelText::flush() {
    file_.write({piece_.get(), used_});
    used_ = 0;
}

}  // namespace game
