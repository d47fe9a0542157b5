// The kept picture of a slot's level, "SaveFileSlot{n}_picture.png": a PNG of the world drawn
// one pixel a cell, which carries in a text chunk ("TileGarden slot") the fingerprint of the
// slot file it was drawn from. It is used only while it was made from the slot file's present
// bytes, and only once its header shows the size and pixel format the menu draws: a picture
// claiming 30000 x 30000 pixels, or made from another level (a backup moved back over the slot
// file), is drawn again rather than decoded.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/SpriteAtlas.h"

namespace game {

inline constexpr const char* slotPictureKeyword = "TileGarden slot";

// The fingerprint of a slot file's bytes: its length and a 64-bit hash of them, read a piece at
// a time. Empty when the file cannot be read.
std::string slotFileFingerprint(const std::string& path);
// The same of bytes already read.
std::string slotBytesFingerprint(std::string_view bytes);

// The PNG bytes of a slot picture, marked with the fingerprint it was drawn from.
std::optional<std::string> encodeSlotPicture(const engine::Image& image, const std::string& fingerprint);
// The picture in `png` when it is a `side` x `side` 8-bit RGBA picture marked with
// `fingerprint`; nullopt with the reason otherwise. Nothing is decoded before the header and
// the mark are checked.
std::optional<engine::Image> decodeSlotPicture(std::string_view png, const std::string& fingerprint, int side,
                                               std::string* why = nullptr);

// What a kept picture is, for the menu.
enum class KeptPicture { usable, missing, ofAnotherLevel, unusable };
struct KeptPictureRead {
    KeptPicture kind = KeptPicture::missing;
    std::optional<engine::Image> image;
    std::string why;  // for an unusable one
};
KeptPictureRead readSlotPicture(const std::string& path, const std::string& fingerprint, int side);

}  // namespace game
