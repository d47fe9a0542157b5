#include "game/menu/SlotPicturesScript.h"

#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/PngFile.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/menu/MainMenuSaveFileManager.h"
#include "game/menu/SaveFileButton.h"
#include "game/menu/SlotPictureFile.h"
#include "game/world/LevelPicture.h"
#include "game/world/LevelTextReader.h"
#include "game/world/SlotFiles.h"
#include "game/world/WorldBounds.h"

namespace game {

namespace {

// Also serves as the validity test for kept pictures: after a change of worldSide or cellPixels,
// old files no longer match this size and are drawn anew.
constexpr int pictureSide = worldSide * SlotPicturesScript::cellPixels;
// Cells without a tile: dark, so the picture always shows the whole square of the world.
constexpr std::uint32_t emptyCell = engine::packRgba(38, 44, 38);

// Whether the kept picture was written after the slot file last changed. Equal times count as
// stale: on a coarse clock a save right after the picture would otherwise go unseen.
bool pictureIsNewer(const std::string& picture, const std::string& slotFile) {
    // The error-code overloads report a missing file without throwing. Both codes must be clear
    // before the times mean anything, so a missing picture counts as stale.
    std::error_code e1, e2;
    const auto pictureTime = std::filesystem::last_write_time(picture, e1);
    const auto slotTime = std::filesystem::last_write_time(slotFile, e2);
    return !e1 && !e2 && pictureTime > slotTime;
}

}  // namespace

// The first call adds the sprites for all slots, whichever slot it asks for, and the static array
// keeps their ids for later calls. A slot out of range gets noSprite.
engine::SpriteId slotPictureSprite(int slot) {
    static const std::array<engine::SpriteId, SlotPicturesScript::slotCount> sprites = [] {
        std::array<engine::SpriteId, SlotPicturesScript::slotCount> ids{};
        for (int i = 0; i < SlotPicturesScript::slotCount; ++i)
            ids[i] = engine::SpriteAtlas::shared().add(engine::Image(pictureSide, pictureSide),
                                                       "slotPicture" + std::to_string(i));
        return ids;
    }();
    return slot >= 0 && slot < SlotPicturesScript::slotCount ? sprites[slot] : engine::noSprite;
}

// Clearing the flags before showPictures() hides pictures left active in the scene until the
// routine has prepared them.
void SlotPicturesScript::start() {
    ready_.fill(false);
    showPictures();
    startRoutine(drawPictures());
}

void SlotPicturesScript::update() { showPictures(); }

bool SlotPicturesScript::showsPicture(int slot) const {
    if (!saveFileManagerScript || slot < 0 || slot >= slotCount) return false;
    const auto& buttons = saveFileManagerScript->saveFileButtonScriptArray;
    if (slot >= static_cast<int>(buttons.size()) || !buttons[slot] || !buttons[slot]->levelPicture) return false;
    return buttons[slot]->levelPicture->object().activeSelf();
}

void SlotPicturesScript::showPictures() {
    if (!saveFileManagerScript) return;
    const auto& buttons = saveFileManagerScript->saveFileButtonScriptArray;
    for (int i = 0; i < static_cast<int>(buttons.size()) && i < slotCount; ++i) {
        engine::ui::Image* picture = buttons[i] ? buttons[i]->levelPicture : nullptr;
        if (!picture) continue;
        const bool shown = ready_[i] && saveFileManagerScript->slotHoldsLevel(i);
        if (picture->object().activeSelf() != shown) picture->object().setActive(shown);
    }
    if (infoPicture) {
        const int chosen = saveFileManagerScript->focusedSlot();
        const bool shown = showsPicture(chosen);
        if (shown) infoPicture->sprite = slotPictureSprite(chosen);
        if (infoPicture->object().activeSelf() != shown) infoPicture->object().setActive(shown);
    }
}

engine::Routine SlotPicturesScript::drawPictures() {
    // The menu's first frame goes out before any picture is read or drawn.
    co_await engine::nextFrame();
    for (int slot = 0; slot < slotCount; ++slot) {
        // Empty slots are passed over without waiting a frame: with levels in slots 1 and 4 alone,
        // the two are prepared on consecutive frames.
        if (!saveFileManagerScript || !saveFileManagerScript->slotHoldsLevel(slot)) continue;
        ready_[slot] = preparePicture(slot);
        showPictures();
        co_await engine::nextFrame();
    }
}

void SlotPicturesScript::renewPicture(int slot) {
    if (slot < 0 || slot >= slotCount) return;
    ready_[slot] = saveFileManagerScript && saveFileManagerScript->slotHoldsLevel(slot) && preparePicture(slot);
    showPictures();
}

bool SlotPicturesScript::preparePicture(int slot) {
    const engine::Files& files = runtime().files;
    const std::string slotFile = files.path(slotFileName(slot));
    const std::string pictureFile = files.path(slotPictureFileName(slot));
    const engine::SpriteId sprite = slotPictureSprite(slot);
    const std::string fingerprint = slotFileFingerprint(slotFile);

    if (!fingerprint.empty() && pictureIsNewer(pictureFile, slotFile)) {
        KeptPictureRead kept = readSlotPicture(pictureFile, fingerprint, pictureSide);
        if (kept.kind == KeptPicture::usable) return engine::SpriteAtlas::shared().replace(sprite, *kept.image);
        // A picture the game would not have written is not decoded: it is drawn again, and
        // the new one replaces it, so it is met only once.
        if (kept.kind == KeptPicture::unusable)
            engine::Log::warning(slotPictureFileName(slot) + " is " + kept.why + "; it is not used and is drawn again");
    }

    // Marked with the bytes it is drawn from, whatever the file holds by now.
    const engine::ReadResult read = engine::Files::readBytes(slotFile, maxLevelFileBytes);
    const std::string_view text = engine::Files::withoutByteOrderMark(read.text);
    if (!read.ok || text.empty()) return false;
    const LevelPicture drawn = drawLevelText(text, cellPixels, emptyCell);
    if (drawn.image.width != pictureSide || drawn.image.height != pictureSide) return false;
    const std::optional<std::string> png = encodeSlotPicture(drawn.image, slotBytesFingerprint(read.text));
    const engine::WriteResult written =
        png ? engine::Files::writeWhole(pictureFile, *png) : engine::WriteResult{false, "cannot encode it"};
    if (!written)
        engine::Log::warning("the picture of slot " + std::to_string(slot) + " is not kept: " + written.error);
    return engine::SpriteAtlas::shared().replace(sprite, drawn.image);
}

}  // namespace game
