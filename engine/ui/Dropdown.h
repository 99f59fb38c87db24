#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <vector>

namespace hx::ui {

class Text;

// A caption showing the chosen option; a click opens a list of the options under it (on top of the
// rest of its canvas, over a transparent blocker that covers the canvas). Choosing an item sets the
// value (onValueChanged if it changed) and closes the list; a click anywhere else closes it too.
class Dropdown : public Selectable {
    HX_COMPONENT(Dropdown)
public:
    std::vector<std::string> options;
    Handle<Text> captionText;
    std::string listSprite;
    float itemHeight = 44;
    int itemFontSize = 24;
    Color itemTextColor{0.95f, 0.92f, 0.85f, 1};
    Color itemHighlightColor{0.85f, 0.65f, 0.25f, 0.55f};
    HX_FIELDS_EXTEND(Selectable, options, captionText, listSprite, itemHeight, itemFontSize, itemTextColor,
                     itemHighlightColor, value_)
    UiEvent<int> onValueChanged;

    int value() const { return value_; }
    void setValue(int v, bool notify = true);
    void refreshShownValue();

    void show();
    void hide();
    bool isShown() const { return static_cast<bool>(list_); }
    // The open list's object (tests, skins).
    Entity* list() const { return list_.get(); }

    void start() override { refreshShownValue(); }
    void onPointerClick(const PointerEvent& ev) override;
    void onDisable() override;

private:
    int value_ = 0;
    Handle<Entity> list_;
    Handle<Entity> blocker_;
};

// One option of an open dropdown list.
class DropdownItem : public Selectable {
    HX_COMPONENT(DropdownItem)
public:
    Handle<Dropdown> owner;
    int index = 0;
    HX_FIELDS_EXTEND(Selectable, owner, index)
    void onPointerClick(const PointerEvent& ev) override;
};

// The transparent cover behind an open list: a click on it closes the list.
class DropdownBlocker : public Component {
    HX_COMPONENT(DropdownBlocker)
public:
    Handle<Dropdown> owner;
    HX_FIELDS(owner)
    void onPointerClick(const PointerEvent& ev) override;
};

} // namespace hx::ui
