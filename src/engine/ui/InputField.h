// A single-line text field. Selecting it starts editing and opens the on-screen keyboard with
// its current text; typed text arrives with the frame's input and goes in at the caret.
// Deselecting it, Return or Escape ends editing and closes the keyboard.
//
// Editing keys: Left, Right, Home and End move the caret, Backspace and Delete erase,
// Ctrl+A selects the whole text (typing then replaces it, Backspace or Delete clears it), and
// a click or tap puts the caret where it lands. A text longer than the field scrolls to keep
// the caret in view.
//
// What it stores is always valid UTF-8: typed text that is not valid UTF-8 is dropped whole,
// characters the owner's filter rejects are left out (the rest of the text stays as it is),
// control characters never go in, and a paste longer than the room left is cut at a
// character boundary.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw/Painter.h"
#include "engine/ui/Control.h"

namespace engine {
class Input;
}

namespace engine::ui {

class Text;

class InputField : public Control,
                   public UiVisual,
                   public HandlesUpdateSelected,
                   public HandlesPointerClick,
                   public HandlesSubmit {
public:
    InputField();

    Text* textComponent = nullptr;  // shows the text
    Text* placeholder = nullptr;    // shown while the text is empty
    // Most characters (code points) the field holds; 0 for no limit.
    int characterLimit = 0;
    // Accepts or refuses each typed character; empty accepts all.
    std::function<bool(char32_t)> characterFilter;
    Color caretColor{0.1f, 0.1f, 0.12f, 1};
    Color selectionColor{0.55f, 0.75f, 1.0f, 0.6f};

    std::vector<std::function<void(const std::string&)>> onValueChanged;
    std::vector<std::function<void(const std::string&)>> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text as the game stores it (a loaded level name): kept whole, except for bytes
    // that are not valid UTF-8, which are dropped.
    void setText(std::string_view text);
    void setTextWithoutNotify(std::string_view text);

    // Inserts text at the caret as if typed. Returns how many characters went in.
    int insert(std::string_view typed);
    int caretPosition() const { return caret_; }
    void setCaretPosition(int position);
    // The selected characters [selectionStart, selectionEnd); empty without a selection.
    void selectAll();
    bool hasSelection() const { return anchor_ >= 0 && anchor_ != caret_; }
    int selectionStart() const { return hasSelection() ? std::min(anchor_, caret_) : caret_; }
    int selectionEnd() const { return hasSelection() ? std::max(anchor_, caret_) : caret_; }
    // The caret position nearest a screen x, as the text was last drawn (the end before any
    // drawing).
    int caretPositionAt(float screenX) const;
    // Characters (code points) in the text.
    int length() const { return static_cast<int>(chars_.size()); }

    bool isEditing() const { return editing_; }
    void activate();
    void deactivate();

    void awake() override;
    void onDisable() override;
    void onDestroy() override;
    void onSelect(BaseEvent& e) override;
    void onDeselect(BaseEvent& e) override;
    void onUpdateSelected(BaseEvent& e) override;
    void onPointerClick(PointerEvent& e) override;
    void onSubmit(BaseEvent& e) override;
    void drawUi(const DrawContext& ctx) override;

private:
    void store(std::vector<char32_t> chars, bool notify);
    void refreshLabels();
    void eraseAt(int index);
    // Erases the selection; false when there is none.
    bool eraseSelection();
    void editWithKeys(const Input& in);

    std::string text_;
    std::vector<char32_t> chars_;
    int caret_ = 0;
    int anchor_ = -1;  // the other end of the selection, -1 for none
    bool editing_ = false;
    // Canvas units the shown text is scrolled left by.
    float scroll_ = 0;
    // Screen x of each caret position, from the last drawing, and the widths behind it.
    std::vector<float> caretXs_;
    std::vector<float> prefixPx_;
    std::string prefixText_;
    float prefixSize_ = -1;
};

}  // namespace engine::ui
