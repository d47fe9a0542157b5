// The reader of the menu's kept slot pictures: whatever bytes lie in
// "SaveFileSlot{n}_picture.png", reading them never crashes, never takes more memory than a
// picture of the menu's own size, and a picture it accepts is exactly that size and carries
// the mark of the level it was drawn from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/platform/Log.h"
#include "engine/render/PngChunks.h"
#include "engine/render/PngFile.h"
#include "game/menu/SlotPictureFile.h"

namespace {
// The mark of the seeds: corpus/slot_picture/game_made.png is the picture the game itself kept
// for a level of 56 bytes; the others are it with its header's size or format changed, or cut.
constexpr const char* kMark = "56-30348028f1c16a8b";
constexpr int kSide = 201;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view png(reinterpret_cast<const char*>(data), size);
    const std::optional<engine::Image> image = game::decodeSlotPicture(png, kMark, kSide);
    if (image) {
        FUZZ_CHECK(image->width == kSide && image->height == kSide);
        FUZZ_CHECK(image->pixels.size() == static_cast<std::size_t>(kSide) * kSide);
        FUZZ_CHECK(engine::pngText(png, game::slotPictureKeyword) == std::string(kMark));
        const std::optional<engine::PngHeader> h = engine::readPngHeader(png);
        FUZZ_CHECK(h && h->bitDepth == 8 && h->colourType == 6 && h->interlace == 0);
    }
    // The engine's check alone, for any size a header may claim.
    if (const std::optional<engine::PngHeader> h = engine::readPngHeader(png);
        h && h->width <= 512 && h->height <= 512) {
        const std::optional<engine::Image> any =
            engine::decodePngOfSize(png, static_cast<int>(h->width), static_cast<int>(h->height));
        if (any) FUZZ_CHECK(any->width == static_cast<int>(h->width) && any->height == static_cast<int>(h->height));
    }
    return 0;
}
