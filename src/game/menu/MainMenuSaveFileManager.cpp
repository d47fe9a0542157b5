/*
 * Runs the save-slot menu from listing the slots to launching a level. start() lists each slot
 * from its file and mends the names cache where it disagrees; choosing a button and pressing
 * select list that slot again, and update() watches the slot locks. The handlers that open, create
 * or delete find their slot through `focus` and focusedSlot(), so a button must have been chosen
 * first. Creating and deleting go in a fixed order: lock, readability check, slot file, cache
 * entry. Player mode and background are kept as stored preferences, and slot and mode together
 * pick the scene to load.
 */
#include "game/menu/MainMenuSaveFileManager.h"

#include <algorithm>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/menu/SaveFileButton.h"
#include "game/menu/SlotListing.h"
#include "game/world/Level.h"
#include "game/world/LevelTextReader.h"
#include "game/world/LvlStringsCacheLock.h"
#include "game/world/LvlStringsCacheRebuild.h"
#include "game/world/ScriptableLvlStringsCache.h"
#include "game/world/SlotBackups.h"
#include "game/world/SlotFiles.h"

namespace game {

namespace {

constexpr const char* kEmptyName = "Empty Slot";
constexpr const char* kEmptyDescription = "No level save here yet";
// Holds 1 for one player and 2 for two; slotSceneNumber() treats a value other than 1 as two
// players.
constexpr const char* kModeKey = "1v2PlayerMode";
constexpr const char* kBackgroundKey = "backgroundDefaultTile";
constexpr const char* kWatchAdKey = "watchAdOrNot";

// Slots count from 0 in code and from 1 on screen: slot 0 reads "Save File 1".
std::string titleOf(int slot) { return "Save File " + std::to_string(slot + 1); }

// "|" separates the fields of a level file; a name may hold anything else.
std::string storable(std::string text) {
    // Without this a name such as "a|b" would split into two fields when the level file is read
    // back; it is stored as "ab".
    std::erase(text, '|');
    return text;
}

// Length in bytes of the UTF-8 sequence starting with `lead`, and whether the character
// needs two UTF-16 units. Bytes that start no valid sequence count as one unit each.
int sequenceLength(unsigned char lead, bool& twoUnits) {
    twoUnits = false;
    if (lead < 0x80) return 1;
    // The mask keeps the marker bits of the lead byte: 0xC3 & 0xE0 is 0xC0, so a character
    // starting with 0xC3 takes two bytes.
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) {
        // Four-byte sequences encode characters above U+FFFF, which UTF-16 writes as a surrogate
        // pair.
        twoUnits = true;
        return 4;
    }
    // A stray continuation byte such as 0x80 lands here; a length of one keeps the caller's loop
    // moving forward.
    return 1;
}

}  // namespace

// The order matters, because ShowSpecialInfoPanel() picks a message by its index; DeleteLvl() asks
// for 0.
MainMenuSaveFileManager::MainMenuSaveFileManager()
    : messagesToShow{"Level deleted.", "You do not have enough tiles to buy everything selected.",
                     "Level has been uploaded into the save file.", "no file slot was selected.",
                     "Was not able to read input to put in file slot"} {}

// Walks the text one character at a time, counting UTF-16 units against displayLength while `pos`
// counts bytes, so a cut falls between characters. Text of exactly 30 units comes back whole; the
// "..." is added on top of the limit.
std::string MainMenuSaveFileManager::ShortenForDisplay(std::string_view text) {
    std::size_t pos = 0;
    int units = 0;
    while (pos < text.size()) {
        bool twoUnits = false;
        std::size_t len = sequenceLength(static_cast<unsigned char>(text[pos]), twoUnits);
        // A sequence cut off by the end of the text claims more bytes than are left; the clamp
        // keeps `pos` from passing the end.
        len = std::min(len, text.size() - pos);
        const int need = twoUnits ? 2 : 1;
        // After 29 units a two-unit character would make 31, so the cut comes before it and 29
        // units are shown.
        if (units + need > displayLength) return std::string(text.substr(0, pos)) + "...";
        units += need;
        pos += len;
    }
    return std::string(text);
}

std::string MainMenuSaveFileManager::SlotFileName(int slot) { return slotFileName(slot); }

// The slot buttons and their labels must be wired up before this runs, as the listing writes
// straight into them.
void MainMenuSaveFileManager::start() {
    FillOutSaveFileInfoPanels();
    if (selectButton) selectButton->setInteractable(false);
    // Every visit to the menu starts in single-player mode and arms the start advertisement.
    runtime().prefs.set(kModeKey, 1);
    // Set to 1 again on each menu start, because the level's start advertisement uses the value
    // up.
    runtime().prefs.set(kWatchAdKey, 1);
}

// Looks at the slot locks about once a second rather than every frame, as each look asks the file
// system about seven lock files.
void MainMenuSaveFileManager::update() {
    constexpr double heldCheckSeconds = 1;
    if (time().realtime() < nextHeldCheck_) return;
    nextHeldCheck_ = time().realtime() + heldCheckSeconds;
    for (int i = 0; i < slotCount; ++i) {
        const bool held = engine::FileLock::heldElsewhere(GetFilePath(slotLockFileName(i)));
        // The button is redrawn just when the answer changes; name, description and readability
        // stay as last listed, since the slot file is not read here.
        if (held == slotHeld_[i]) continue;
        slotHeld_[i] = held;
        showSlot(i);
    }
}

// --- files -----------------------------------------------------------------------------

std::string MainMenuSaveFileManager::GetFilePath(const std::string& fileName) const {
    return runtime().files.path(fileName);
}

// On failure `text` keeps what the caller had in it, so callers that go on regardless start from
// an empty string.
bool MainMenuSaveFileManager::ReadFromFile(const std::string& fileName, std::string& text, std::size_t maxBytes) {
    engine::ReadResult r = engine::Files::readWhole(GetFilePath(fileName), maxBytes);
    if (!r.ok) {
        engine::Log::error(r.error.empty() ? "cannot read " + GetFilePath(fileName) : r.error);
        return false;
    }
    text = std::move(r.text);
    return true;
}

bool MainMenuSaveFileManager::WriteToFile(const std::string& fileName, std::string_view text) {
    engine::WriteResult w = engine::Files::writeWhole(GetFilePath(fileName), text);
    if (!w.ok) engine::Log::error(w.error.empty() ? "cannot write " + GetFilePath(fileName) : w.error);
    return w.ok;
}

std::string MainMenuSaveFileManager::GetLvlString(const std::string& saveFileName) {
    std::string text;
    return ReadFromFile(saveFileName, text) ? text : std::string();
}

// --- slot buttons ----------------------------------------------------------------------

void MainMenuSaveFileManager::setLabel(engine::ui::Text* label, const std::string& text) {
    if (label) label->text = text;
}

// An empty name is a valid level name and gets the placeholder; callers pass kEmptyName or
// unreadableName for slots without a level to name, so those appear in the normal colour.
void MainMenuSaveFileManager::showName(engine::ui::Text* label, const std::string& name) const {
    if (!label) return;
    label->text = name.empty() ? namePlaceholder : name;
    label->color = name.empty() ? placeholderNameColor : nameColor;
}

const std::string& MainMenuSaveFileManager::slotUnreadableReason(int slot) const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::string none;
    return slot >= 0 && slot < slotCount ? slotUnreadable_[slot] : none;
}

// Draws slot i from the stored state alone, without touching files, so the state must be updated
// first. The index must be below slotCount, the size of the state arrays.
void MainMenuSaveFileManager::showSlot(int i) {
    SaveFileButton* b = i < static_cast<int>(saveFileButtonScriptArray.size()) ? saveFileButtonScriptArray[i] : nullptr;
    if (!b) return;
    // The two labels rank the state differently. A level's name stays visible while another game
    // holds the slot, but the description line puts "held" first, then "unreadable", and the
    // level's own description after both.
    const bool holds = doesSaveFileExist[i];
    setLabel(b->label(0), titleOf(i));
    showName(b->label(1), holds                         ? ShortenForDisplay(lvlNamesArray[i])
                          : !slotUnreadable_[i].empty() ? std::string(unreadableName)
                                                        : std::string(kEmptyName));
    // Why is on the info panel: the button has room for little more than this.
    setLabel(b->label(2), slotHeld_[i]                  ? std::string(heldDescription)
                          : !slotUnreadable_[i].empty() ? std::string(unreadableDescription)
                          : holds                       ? ShortenForDisplay(lvlDescsArray[i])
                                                        : std::string(kEmptyDescription));
}

// Copies what listSlot() found into the per-slot state and then redraws the button. The return
// value speaks of the cache alone: true means it agreed, even if the slot is empty, held or
// unreadable.
bool MainMenuSaveFileManager::listSlotFromFile(int i, const ScriptableLvlStringsCache& cache,
                                               std::string& disagreement) {
    const ListedSlot listed = listSlot(runtime().files, i, cache, disagreement);
    // Compared with the previous reason before that is overwritten below, so listing a broken slot
    // again and again logs the same reason once.
    if (!listed.unreadable.empty() && listed.unreadable != slotUnreadable_[i])
        engine::Log::warning("Save File " + std::to_string(i + 1) + ": cannot read " + GetFilePath(SlotFileName(i)) +
                             ": " + listed.unreadable);
    slotUnreadable_[i] = listed.unreadable;
    slotHeld_[i] = listed.heldElsewhere;
    doesSaveFileExist[i] = listed.holdsLevel;
    // The name and description lists start out empty; they are grown here so that index i exists
    // before it is assigned.
    if (lvlNamesArray.size() < slotCount) lvlNamesArray.resize(slotCount);
    if (lvlDescsArray.size() < slotCount) lvlDescsArray.resize(slotCount);
    lvlNamesArray[i] = listed.holdsLevel ? listed.name : std::string();
    lvlDescsArray[i] = listed.holdsLevel ? listed.description : std::string();
    showSlot(i);
    return disagreement.empty();
}

// An index outside the slots is ignored, which lets SetSaveFileFocus() pass on the -1 of
// focusedSlot() unchecked.
void MainMenuSaveFileManager::refreshSlot(int p) {
    if (p < 0 || p >= slotCount) return;
    // The menu's start said what was wrong with the cache itself; here it only serves to tell
    // whether this slot's entry needs mending.
    engine::ReadResult read = engine::Files::readWhole(GetFilePath(mainMenuCacheFileName), maxLvlStringsCacheBytes);
    const std::string text = read.ok ? std::move(read.text) : std::string();
    ScriptableLvlStringsCache cache;
    // A cache that does not parse is replaced by an empty one, so no entry of the failed parse is
    // compared with the slot file.
    if (!text.empty() && !readLvlStringsCache(cache, text, mainMenuCacheFileName)) cache = {};
    std::string disagreement;
    // The slot is listed first, whatever became of the cache read, so its button is brought up to
    // date. Mending is skipped when the cache agreed, or when its file exists but could not be
    // read.
    if (listSlotFromFile(p, cache, disagreement) || !read.ok) return;
    engine::Log::warning(lvlStringsCacheMendedMessage({disagreement}));
    mendLvlStringsCache(runtime().files, {p}, text, cache);
}

// Looks at the lock afresh instead of relying on slotHeld_, which may be up to a second old, and
// redraws the button so that it matches the answer given.
bool MainMenuSaveFileManager::refusedAsHeld(int p) {
    slotHeld_[p] = engine::FileLock::heldElsewhere(GetFilePath(slotLockFileName(p)));
    showSlot(p);
    if (!slotHeld_[p]) return false;
    engine::Log::warning("Save File " + std::to_string(p + 1) + " is open in another running game; refused");
    showPopUpText(heldPopUpText);
    return true;
}

std::string MainMenuSaveFileManager::unreadableInfoText(const std::string& reason) {
    return "This slot's file cannot be read (" + reason + "). Nothing is written over it until it can be read again.";
}

std::string MainMenuSaveFileManager::unreadablePopUpText(const std::string& reason) {
    return "This slot's file cannot be read (" + reason + "). Nothing is written over it.";
}

// Tests the file with the size limit for level files; a file past that limit counts as unreadable
// and is protected in the same way.
bool MainMenuSaveFileManager::slotWritable(int p) {
    const engine::ReadResult r = engine::Files::check(GetFilePath(SlotFileName(p)), maxLevelFileBytes);
    if (r.ok) return true;
    engine::Log::error("Save File " + std::to_string(p + 1) + ": " + r.error + "; nothing is written over it");
    showPopUpText(unreadablePopUpText(r.reason));
    return false;
}

// Lists all the slots in three steps: get a cache, compare it slot by slot with the files, then
// write back the entries that were wrong. `text` stays empty if the read fails, and the listing
// goes on without it.
void MainMenuSaveFileManager::FillOutSaveFileInfoPanels() {
    std::string text;
    const bool readable = ReadFromFile(mainMenuCacheFileName, text, maxLvlStringsCacheBytes);
    if (readable) engine::Log::info(text);
    // Without a sound cache the slot files themselves say which slots hold levels, so no saved
    // level is shown, and then overwritten, as an empty slot.
    bool rebuilt = false;
    // `rebuilt` reports that the entries came from the slot files instead of the stored text,
    // which decides further down how much is written back.
    const ScriptableLvlStringsCache cache =
        readOrRebuildLvlStringsCache(runtime().files, mainMenuCacheFileName, text, readable, -1, &rebuilt);
    if (cache.saveFileLvlNames.size() > slotCount || cache.saveFileLvlDescriptions.size() > slotCount ||
        cache.saveFileExistenceCheck.size() > slotCount)
        engine::Log::warning(lvlStringsCacheExtraEntriesMessage(
            std::max({cache.saveFileLvlNames.size(), cache.saveFileLvlDescriptions.size(),
                      cache.saveFileExistenceCheck.size()})));

    // Even a sound cache is only believed as far as the slot files agree with it.
    std::vector<int> wrong;
    // Runs parallel to `wrong`: one explanation for each slot index, gathered so that a single
    // warning covers them all.
    std::vector<std::string> disagreements;
    for (int i = 0; i < slotCount; ++i) {
        std::string disagreement;
        if (!listSlotFromFile(i, cache, disagreement)) {
            wrong.push_back(i);
            disagreements.push_back(std::move(disagreement));
        }
    }
    // Buttons beyond the last slot have no state behind them, so they get the fixed empty texts
    // instead of going through showSlot().
    for (int i = slotCount; i < static_cast<int>(saveFileButtonScriptArray.size()); ++i)
        if (SaveFileButton* b = saveFileButtonScriptArray[i]) {
            setLabel(b->label(0), titleOf(i));
            showName(b->label(1), kEmptyName);
            setLabel(b->label(2), kEmptyDescription);
        }
    if (!disagreements.empty()) engine::Log::warning(lvlStringsCacheMendedMessage(disagreements));
    // An unreadable cache is left as it is: the slots are listed from their files all the same.
    if (!readable) return;
    if (rebuilt) {
        // After a rebuild the stored file lacks sound entries even for slots that agreed just now,
        // so every slot is written, not just the ones that differed.
        wrong.clear();
        for (int i = 0; i < slotCount; ++i) wrong.push_back(i);
    }
    if (!wrong.empty()) mendLvlStringsCache(runtime().files, wrong, text, cache);
}

// --- choosing a slot -------------------------------------------------------------------

void MainMenuSaveFileManager::SetSaveFileFocus(SaveFileButton* newFocus) {
    // The old button is cleared before the new one is marked, so choosing the same button twice
    // leaves it chosen.
    if (focus) focus->isFocus = false;
    showChosen(focus, false);
    focus = newFocus;
    if (focus) focus->OnFocused();
    showChosen(focus, true);
    // The slot's file may have changed since the menu listed it (a level imported, a game
    // opening it): what the player chooses is what is there now.
    refreshSlot(focusedSlot());
    // Comes last so that the select button opens up after the slot has been listed afresh.
    if (selectButton) selectButton->setInteractable(focus != nullptr);
}

// Leaves no slot chosen, so focusedSlot() gives -1 and the handlers that need a slot return early.
void MainMenuSaveFileManager::Defocus() {
    if (focus) focus->isFocus = false;
    showChosen(focus, false);
    focus = nullptr;
    if (selectButton) selectButton->setInteractable(false);
}

void MainMenuSaveFileManager::showChosen(SaveFileButton* slot, bool chosen) {
    if (slot && slot->saveFileButton) slot->saveFileButton->setChosen(chosen);
}

int MainMenuSaveFileManager::focusedSlot() const {
    auto it = std::find(saveFileButtonScriptArray.begin(), saveFileButtonScriptArray.end(), focus);
    // The null test is needed besides the search: with no focus, find() would match an empty entry
    // in the button array and name a slot nobody chose.
    if (!focus || it == saveFileButtonScriptArray.end()) return -1;
    return static_cast<int>(it - saveFileButtonScriptArray.begin());
}

void MainMenuSaveFileManager::InputFieldOnSelectOpen(engine::ui::InputField* inputFieldObject) {
    engine::KeyboardRequest request;
    // The keyboard opens with the field's present text, so the player edits it instead of starting
    // over.
    request.text = inputFieldObject ? inputFieldObject->text() : std::string();
    runtime().keyboard.open(std::move(request));
}

// --- panels ----------------------------------------------------------------------------

void MainMenuSaveFileManager::SaveFileListBackButton() {
    engine::show(saveFileListPanel, false);
    engine::show(mainMenuPanel, true);
    // Dropping the choice here means a later visit to the list starts with no slot chosen and the
    // select button disabled.
    Defocus();
}

// Picks the panel by the slot's state, tested in the order held, unreadable, level, empty. The
// first two must come before the last, because the new-level panel leads to writing the slot's
// file.
void MainMenuSaveFileManager::SaveFileListNextButton() {
    const int p = focusedSlot();
    if (p < 0) {
        engine::Log::warning("select pressed without a chosen slot");
        return;
    }
    // Another game may have taken or changed the slot since the button was chosen, so the tests
    // below need fresh state.
    refreshSlot(p);
    engine::show(saveFileListPanel, false);
    if (slotHeld_[p]) {
        // Neither opened, nor offered to be created over or deleted: another game saves here.
        showName(lvlMoreInfoNameTextDisplay, slotHoldsLevel(p) ? lvlNamesArray[p] : std::string(heldDescription));
        setLabel(lvlMoreInfoDescTextDisplay, heldInfoText);
        engine::show(saveFileInfoPanel, true);
    } else if (!slotUnreadableReason(p).empty()) {
        // Not offered as an empty slot: a new level would be written over the file.
        showName(lvlMoreInfoNameTextDisplay, slotHoldsLevel(p) && p < static_cast<int>(lvlNamesArray.size())
                                                 ? lvlNamesArray[p]
                                                 : std::string(unreadableName));
        setLabel(lvlMoreInfoDescTextDisplay, unreadableInfoText(slotUnreadableReason(p)));
        engine::show(saveFileInfoPanel, true);
    } else if (slotHoldsLevel(p)) {
        showName(lvlMoreInfoNameTextDisplay, p < static_cast<int>(lvlNamesArray.size()) ? lvlNamesArray[p] : "");
        setLabel(lvlMoreInfoDescTextDisplay, p < static_cast<int>(lvlDescsArray.size()) ? lvlDescsArray[p] : "");
        engine::show(saveFileInfoPanel, true);
    } else {
        // Only a background chosen on the new-level panel itself reaches the new level.
        runtime().prefs.set(kBackgroundKey, 0);
        engine::show(saveFileNewPanel, true);
    }
    // Must follow the background reset above, or the new-level panel would show the earlier
    // background while 0 is stored.
    showStoredChoices();
    // The focus itself is kept: the start, create and delete handlers still look the slot up
    // through it.
    if (selectButton) selectButton->setInteractable(false);
}

// Translates the stored values back into dropdown options, the reverse of storeMode(): mode 1 is
// option 0 and mode 2 is option 1. Setting them without notification keeps this display from
// running the handlers that store a choice.
void MainMenuSaveFileManager::showStoredChoices() {
    const engine::Prefs& prefs = runtime().prefs;
    // Mode 1 opens the single-player scene, anything else the shared-screen one.
    const int modeOption = prefs.get(kModeKey) == 1 ? 0 : 1;
    for (engine::ui::Dropdown* mode : {oneVsTwoPlayerDropdown, newSavePanelOneVsTwoPlayerDropdown})
        if (mode) mode->setValueWithoutNotify(modeOption);
    if (backgroundDropdown) backgroundDropdown->setValueWithoutNotify(prefs.get(kBackgroundKey));
}

void MainMenuSaveFileManager::SaveFileInfoBackButton() {
    engine::show(saveFileInfoPanel, false);
    engine::show(saveFileListPanel, true);
}

void MainMenuSaveFileManager::SaveFileNewBackButton() {
    engine::show(saveFileNewPanel, false);
    engine::show(saveFileListPanel, true);
}

void MainMenuSaveFileManager::showPopUpText(const std::string& text) {
    if (!popUpMessagePanel) return;
    const auto& children = popUpMessagePanel->children();
    // Without the expected nesting of children the text is left alone, and the panel is still
    // shown.
    if (children.size() >= 2 && !children[1]->children().empty())
        setLabel(children[1]->children()[0]->getComponent<engine::ui::Text>(), text);
    popUpMessagePanel->setActive(true);
}

void MainMenuSaveFileManager::ShowSpecialInfoPanel(int messageNum) {
    if (messageNum < 0 || messageNum >= static_cast<int>(messagesToShow.size())) return;
    showPopUpText(messagesToShow[messageNum]);
}

// --- opening, creating, deleting -------------------------------------------------------

int MainMenuSaveFileManager::slotSceneNumber(int slot) const {
    // One player opens the slot's single-player scene; anything else its shared-screen scene.
    return runtime().prefs.get(kModeKey) == 1 ? 2 * slot + 1 : 2 * slot + 2;
}

// Reads no level data itself; the slot reaches the level scene through the scene number alone.
void MainMenuSaveFileManager::SaveFileInfoStartButton() {
    const int p = focusedSlot();
    if (p < 0) return;
    // Asked again here because another game may have opened the slot while the info panel was
    // showing.
    if (refusedAsHeld(p)) return;
    engine::Log::info("Chosen save file index: " + std::to_string(p));
    engine::Log::info("playerPrefs number: " + std::to_string(runtime().prefs.get(kModeKey)));
    // Slot 2 gives scene 5 for one player and scene 6 for two, so each slot owns two neighbouring
    // scenes.
    const int sceneNumber = slotSceneNumber(p);
    engine::Log::info("Loading build scene number: " + std::to_string(sceneNumber));
    runtime().scenes.load(sceneNumber);
}

// Replaces one slot's entry by reading the whole cache, changing it and writing it back. False
// means the entry was not stored, and both callers then stop.
bool MainMenuSaveFileManager::updateCacheEntry(int slot, const std::string& name, const std::string& description,
                                               bool exists) {
    // Held from the read to the write: two games updating different slots at once could otherwise
    // each write back the other's old entry.
    const LvlStringsCacheLock lock(runtime().files);
    if (!lock.taken()) {
        engine::Log::error(lock.error());
        return false;
    }
    std::string text;
    if (!ReadFromFile(mainMenuCacheFileName, text, maxLvlStringsCacheBytes)) return false;
    ScriptableLvlStringsCache cache;
    // A cache removed since the menu started is simply begun afresh.
    if (!text.empty()) readLvlStringsCache(cache, text, mainMenuCacheFileName);
    setLvlStringsCacheEntry(cache, slot, name, description, exists);
    return WriteToFile(mainMenuCacheFileName, serializeLvlStringsCache(cache));
}

// Writes a new, empty level into the chosen slot and opens it. Each step that can fail returns
// before the next, so the scene is loaded only once both the file and the cache entry are written.
void MainMenuSaveFileManager::SaveFileNewStartButton() {
    const int p = focusedSlot();
    if (p < 0) return;
    engine::FileLock slot;
    // Taken before the file is examined, so that the checks and the write below happen under the
    // same lock.
    if (!takeSlot(p, slot)) return;
    if (!slotWritable(p)) return;
    const std::string fileName = SlotFileName(p);
    // A level written into the slot since it was listed (or one the list could not see) is
    // kept with the slot's backups before the new level replaces it.
    const engine::ReadResult old = engine::Files::readBytes(GetFilePath(fileName), maxLevelFileBytes);
    // A slot emptied by DeleteLvl(), or a file with nothing but a byte order mark, has no level to
    // keep. The backup gets the bytes as read, mark included.
    if (old.ok && !engine::Files::withoutByteOrderMark(old.text).empty()) {
        const std::string kept = keepSlotOriginal(runtime().files, fileName, old.text);
        // An empty result means no backup was made; going on would destroy the only copy of that
        // level.
        if (kept.empty()) {
            showPopUpText(unkeptPopUpText);
            return;
        }
        engine::Log::warning("Save File " + std::to_string(p + 1) + " held a level; it is kept as " + kept +
                             " before the new level replaces it");
    }
    Level level;
    // A missing input field counts as an empty name, which the slot list later shows as the
    // placeholder.
    level.levelName = storable(newLvlInfoNameInputField ? newLvlInfoNameInputField->text() : "");
    level.levelDescription = storable(newLvlInfoDescInputField ? newLvlInfoDescInputField->text() : "");
    level.spawnPlayerPos = {0, 0, -10};
    level.spawnCamScale = 15;
    const std::string levelText = level.Serialize();
    engine::Log::info("Main menu, fileString name: " + fileName);
    engine::Log::info("Main menu, lvlStructString: ", levelText);
    // The slot file goes first, because the file is what the listing believes: if the cache write
    // then fails, the next listing finds the level and mends the entry.
    if (!WriteToFile(fileName, levelText)) return;
    if (!updateCacheEntry(p, level.levelName, level.levelDescription, true)) return;

    // The level scene takes the slot itself.
    slot.release();
    const int sceneNumber = slotSceneNumber(p);
    engine::Log::info("Loading scene number: " + std::to_string(sceneNumber));
    // The mode is read when the scene number is worked out, so a choice made on the new-level
    // panel counts for this load.
    runtime().scenes.load(sceneNumber);
}

void MainMenuSaveFileManager::OpenDeleteLvlPanel() {
    const int p = focusedSlot();
    // The index is tested first because refusedAsHeld() uses it directly; with no slot chosen the
    // panel still opens, and DeleteLvl() then does nothing.
    if (p >= 0 && refusedAsHeld(p)) return;
    engine::show(deleteLvlPanel, true);
}

// Empties the slot's file instead of removing it, then clears the cache entry, and goes back to
// the list with a confirmation. The panels change only after both writes have succeeded.
void MainMenuSaveFileManager::DeleteLvl() {
    const int p = focusedSlot();
    if (p < 0) return;
    engine::FileLock slot;
    if (!takeSlot(p, slot)) {
        // The refusal has already put up its pop-up, so the question is closed to leave no
        // confirmation open for a slot in use.
        engine::show(deleteLvlPanel, false);
        return;
    }
    // A file that cannot be read may still hold the level: emptying it could lose it.
    if (!slotWritable(p)) return;
    if (!WriteToFile(SlotFileName(p), "")) return;
    if (!updateCacheEntry(p, "", "", false)) return;
    if (SaveFileButton* b = saveFileButtonScriptArray[p]) {
        showName(b->label(1), kEmptyName);
        setLabel(b->label(2), kEmptyDescription);
        // These labels were written just above, so the info panel repeats their text; the fixed
        // texts stand in when a button lacks a label.
        engine::ui::Text* name = b->label(1);
        engine::ui::Text* desc = b->label(2);
        showName(lvlMoreInfoNameTextDisplay, name ? name->text : kEmptyName);
        setLabel(lvlMoreInfoDescTextDisplay, desc ? desc->text : kEmptyDescription);
    }
    if (p < slotCount) doesSaveFileExist[p] = false;
    engine::show(deleteLvlPanel, false);
    engine::show(saveFileInfoPanel, false);
    engine::show(saveFileListPanel, true);
    ShowSpecialInfoPanel(0);
}

// Lets the caller go on unless another game holds the slot. True therefore does not prove that a
// lock is held, since a lock that cannot be made is logged and passed over.
bool MainMenuSaveFileManager::takeSlot(int p, engine::FileLock& lock) {
    std::string error;
    switch (lock.tryLock(GetFilePath(slotLockFileName(p)), &error)) {
        case engine::FileLock::Result::taken:
            return true;
        case engine::FileLock::Result::heldElsewhere:
            // refusedAsHeld() looks at the lock once more, marks the button and tells the player,
            // so callers need no message of their own.
            return !refusedAsHeld(p);
        case engine::FileLock::Result::failed:
            // No lock can be made in this folder: nothing to refuse by, as a level scene finds.
            engine::Log::warning("Save File " + std::to_string(p + 1) + " cannot be marked as in use: " + error);
            return true;
    }
    return true;
}

// --- stored choices --------------------------------------------------------------------

void MainMenuSaveFileManager::OnDefaultBackgroundValueChanged() {
    if (!backgroundDropdown) return;
    const int v = backgroundDropdown->value();
    // Values outside the four options, such as -1, leave the stored background as it was.
    if (v >= 0 && v <= 3) runtime().prefs.set(kBackgroundKey, v);
}

namespace {
// Option 0 is stored as mode 1 and option 1 as mode 2; another value leaves the stored mode
// unchanged.
void storeMode(engine::Prefs& prefs, const engine::ui::Dropdown* dropdown) {
    if (!dropdown) return;
    const int v = dropdown->value();
    if (v == 0)
        prefs.set(kModeKey, 1);
    else if (v == 1)
        prefs.set(kModeKey, 2);
}
}  // namespace

void MainMenuSaveFileManager::OnDefault1Versus2PlayerValueChanged() {
    storeMode(runtime().prefs, oneVsTwoPlayerDropdown);
}

// Writes the same preference as the info panel's dropdown, so the last choice made on either panel
// is the one in force.
void MainMenuSaveFileManager::NewSaveOnDefault1Versus2PlayerValueChanged() {
    storeMode(runtime().prefs, newSavePanelOneVsTwoPlayerDropdown);
}

}  // namespace game
