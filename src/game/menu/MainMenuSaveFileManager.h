// The save-slot menu of scene 0: lists the seven slots from the level-names cache, shows a
// chosen level's name and description, opens it, creates a new level in an empty slot and
// deletes a level. What the level scene needs to know travels by which scene is loaded (slot
// s is scene 2s + 1, or 2s + 2 for two players) and by three stored preferences.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/platform/FileLock.h"
#include "engine/platform/Files.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Button;
class Dropdown;
class InputField;
class Text;
}  // namespace engine::ui

namespace game {

class SaveFileButton;
struct ScriptableLvlStringsCache;

class MainMenuSaveFileManager : public engine::Component {
public:
    static constexpr int slotCount = 7;
    // Slot buttons show this many UTF-16 units of a name or description, then "...".
    static constexpr int displayLength = 30;
    // What a slot whose file cannot be read shows on its button, on the info panel and in the
    // pop-up that refuses to write over it.
    static constexpr const char* unreadableName = "Slot cannot be read";
    static constexpr const char* unreadableDescription = "Its file cannot be read";
    static std::string unreadableInfoText(const std::string& reason);
    static std::string unreadablePopUpText(const std::string& reason);
    // What a slot another running game has open shows on its button, on the info panel, and
    // in the pop-up that refuses to open, create over or delete it.
    static constexpr const char* heldDescription = "Open in another game";
    static constexpr const char* heldInfoText =
        "This slot is open in another running game. It cannot be opened, created over or deleted here until that "
        "game closes its level.";
    static constexpr const char* heldPopUpText =
        "This slot is open in another running game. Close its level there, then try again.";
    // The pop-up when a level found in the slot could not be kept before a new one replaced it.
    static constexpr const char* unkeptPopUpText =
        "This slot holds a level that could not be kept as a backup, so no new level is written over it.";
    // A level saved without a name is listed by the name field's placeholder, dimmer than a
    // name (the file keeps the empty name).
    static constexpr const char* namePlaceholder = "My garden";
    engine::Color nameColor{0.12f, 0.13f, 0.15f, 1};
    engine::Color placeholderNameColor{0.45f, 0.47f, 0.5f, 1};

    engine::SceneObject* mainMenuPanel = nullptr;
    engine::SceneObject* saveFileListPanel = nullptr;
    engine::SceneObject* saveFileInfoPanel = nullptr;
    engine::SceneObject* saveFileNewPanel = nullptr;
    engine::SceneObject* deleteLvlPanel = nullptr;
    // Its message label is the first child of its second child.
    engine::SceneObject* popUpMessagePanel = nullptr;
    engine::ui::Text* lvlMoreInfoNameTextDisplay = nullptr;
    engine::ui::Text* lvlMoreInfoDescTextDisplay = nullptr;
    engine::ui::InputField* newLvlInfoNameInputField = nullptr;
    engine::ui::InputField* newLvlInfoDescInputField = nullptr;
    // Options in the order grass, lava, cliffs, water.
    engine::ui::Dropdown* backgroundDropdown = nullptr;
    // Options in the order one player, two players.
    engine::ui::Dropdown* oneVsTwoPlayerDropdown = nullptr;
    engine::ui::Dropdown* newSavePanelOneVsTwoPlayerDropdown = nullptr;
    engine::ui::Button* selectButton = nullptr;
    // Entry i is slot i.
    std::vector<SaveFileButton*> saveFileButtonScriptArray;
    SaveFileButton* focus = nullptr;

    MainMenuSaveFileManager();

    void start() override;
    // Keeps the slot buttons' "Open in another game" true while the menu is shown: another game
    // may open or close a slot at any time.
    void update() override;

    void SetSaveFileFocus(SaveFileButton* newFocus);
    void Defocus();
    void InputFieldOnSelectOpen(engine::ui::InputField* inputFieldObject);
    void SaveFileListBackButton();
    void SaveFileListNextButton();
    void SaveFileInfoBackButton();
    void SaveFileInfoStartButton();
    void SaveFileNewStartButton();
    void SaveFileNewBackButton();
    // Asks "Delete this level?", unless another running game has the slot open: then it is
    // refused at once, as Start is, rather than after the player confirmed.
    void OpenDeleteLvlPanel();
    void DeleteLvl();
    // Lists slot p afresh from its file, mending the cache if it was wrong (also after
    // something else on the menu put a level there, as Keep a copy does).
    void refreshSlot(int p);
    // The dropdown handlers run on every option the player picks, also the one already shown.
    void OnDefaultBackgroundValueChanged();
    void OnDefault1Versus2PlayerValueChanged();
    void NewSaveOnDefault1Versus2PlayerValueChanged();

    // At most `displayLength` UTF-16 units of `text`, then "..." when it was longer. A
    // character outside the basic plane is never cut in half.
    static std::string ShortenForDisplay(std::string_view text);
    // The level's file name for slot i: "SaveFileSlot{i}_json.txt".
    static std::string SlotFileName(int slot);

    bool slotHoldsLevel(int slot) const { return slot >= 0 && slot < slotCount && doesSaveFileExist[slot]; }
    // Why the slot's file cannot be read (empty when it can, or when there is none): such a
    // slot is shown as unreadable, and the menu writes nothing over its file.
    const std::string& slotUnreadableReason(int slot) const;
    // Whether another running game had the slot open when the menu last looked.
    bool slotHeldElsewhere(int slot) const { return slot >= 0 && slot < slotCount && slotHeld_[slot]; }

    // The slot of the chosen button, or -1.
    int focusedSlot() const;

private:
    // The chosen slot's button shows as chosen (Control::setChosen), wherever the selection is.
    static void showChosen(SaveFileButton* slot, bool chosen);
    void FillOutSaveFileInfoPanels();
    // A name label: the name, or the placeholder in its dimmer colour for an empty one.
    void showName(engine::ui::Text* label, const std::string& name) const;
    void ShowSpecialInfoPanel(int messageNum);
    void showPopUpText(const std::string& text);
    std::string GetLvlString(const std::string& saveFileName);
    // The file's whole text ("" when there is none); false, with the reason in the error log,
    // when it exists but cannot be read.
    // A file past `maxBytes` is one that cannot be read.
    bool ReadFromFile(const std::string& fileName, std::string& text, std::size_t maxBytes = engine::Files::noLimit);
    bool WriteToFile(const std::string& fileName, std::string_view text);
    std::string GetFilePath(const std::string& fileName) const;

    // The scene of a slot for the stored player mode.
    int slotSceneNumber(int slot) const;
    // The dropdowns of a panel that opens show what Start or Create will use: the stored
    // background and player mode.
    void showStoredChoices();
    bool updateCacheEntry(int slot, const std::string& name, const std::string& description, bool exists);
    static void setLabel(engine::ui::Text* label, const std::string& text);

    std::array<std::string, 5> messagesToShow;
    std::string mainMenuCacheFileName = "LvlNamesCache_json.txt";
    std::array<bool, slotCount> doesSaveFileExist{};
    std::vector<std::string> lvlNamesArray;
    std::vector<std::string> lvlDescsArray;
    std::array<std::string, slotCount> slotUnreadable_;
    std::array<bool, slotCount> slotHeld_{};
    double nextHeldCheck_ = 0;  // real time of the next look at the slots' locks
    // Lists slot i as its file and lock say (the cache filling in only for a file that cannot
    // be read) and shows it on its button; false, with what the cache had wrong, when the
    // cache disagrees.
    bool listSlotFromFile(int i, const ScriptableLvlStringsCache& cache, std::string& disagreement);
    void showSlot(int i);
    // True (the player told why) when another running game has slot p open.
    bool refusedAsHeld(int p);
    // Holds slot p's lock while the menu writes its file; false (the player told why) when
    // another game holds it.
    bool takeSlot(int p, engine::FileLock& lock);
    // False (the player told why) when slot p's file cannot be read and must not be replaced.
    bool slotWritable(int p);
};

}  // namespace game
