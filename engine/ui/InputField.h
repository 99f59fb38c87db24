#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <cstddef>
#include <string>

namespace hx::ui {

class Graphic;
class Text;

// One line of editable UTF-8 text (a save slot's name). A press focuses it and puts the caret at the
// pointer (dragging selects); typed text (Input::inputString) replaces the selection; Backspace and
// Delete erase, Left / Right / Home / End move the caret and extend the selection with Shift; Return,
// Escape or a press elsewhere end the edit (onEndEdit). characterLimit counts code points (0: none).
// Control characters typed are dropped. The caret and the selection are drawn over textComponent.
class InputField : public Selectable {
    HX_COMPONENT(InputField)
public:
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    int characterLimit = 0;
    Color caretColor{1, 1, 1, 1};
    Color selectionColor{0.65f, 0.8f, 1.0f, 0.45f};
    HX_FIELDS_EXTEND(Selectable, textComponent, placeholder, characterLimit, caretColor, selectionColor,
                     text_)
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(std::string text, bool notify = true);
    bool isFocused() const { return focused_; }
    void activate();
    void deactivate();
    // Byte offsets into text(): the caret and the other end of the selection.
    std::size_t caret() const { return caret_; }
    std::size_t selectionAnchor() const { return anchor_; }
    void select(std::size_t anchor, std::size_t caret);

    void start() override;
    void onPointerDown(const PointerEvent& ev) override;
    void update() override;
    void lateUpdate() override;

private:
    void insert(const std::string& typed);
    void eraseSelection();
    std::size_t offsetAtPixel(Vec2 pixel);
    static std::size_t prevBoundary(const std::string& s, std::size_t at);
    static std::size_t nextBoundary(const std::string& s, std::size_t at);

    std::string text_;
    bool focused_ = false;
    bool selecting_ = false;
    bool focusedThisFrame_ = false;
    std::size_t caret_ = 0, anchor_ = 0;
};

} // namespace hx::ui
