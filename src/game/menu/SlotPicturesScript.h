// The small pictures of the levels on the slot buttons of the menu. They never hold up the
// menu: the first frame shows without them, then one slot a frame gets its picture, from the
// picture kept beside its slot file ("SaveFileSlot{n}_picture.png") while that is newer than
// the slot file, otherwise drawn from the slot file, which also renews the kept picture. A
// damaged slot file shows what of it loads; an empty slot shows no picture.
#pragma once

#include <array>
#include <string>

#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"
#include "game/world/SlotFiles.h"

namespace game {

class MainMenuSaveFileManager;

class SlotPicturesScript : public engine::Component {
public:
    static constexpr int slotCount = saveSlotCount;
    static constexpr int cellPixels = 1;

    MainMenuSaveFileManager* saveFileManagerScript = nullptr;
    // The large picture of the info panel: the chosen slot's picture, shown while its button
    // shows it.
    engine::ui::Image* infoPicture = nullptr;

    void start() override;
    // Keeps each picture shown exactly while its slot holds a level (a deletion hides it).
    void update() override;

    // Whether slot `slot` has its picture on its button.
    bool showsPicture(int slot) const;
    // Draws slot `slot`'s picture again now, from what its file holds (after the menu itself
    // put a level there, as Keep a copy does).
    void renewPicture(int slot);

private:
    engine::Routine drawPictures();
    // Reads or draws the picture of one slot and puts it on the slot's sprite.
    bool preparePicture(int slot);
    void showPictures();

    std::array<bool, slotCount> ready_{};
};

// The sprite each slot's picture is drawn into: seven for the whole process, each replaced
// in place when its slot's picture changes, so visits to the menu take no new atlas room.
engine::SpriteId slotPictureSprite(int slot);

}  // namespace game
