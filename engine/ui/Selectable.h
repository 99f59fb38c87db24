#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <optional>

namespace hx::ui {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    HX_FIELDS(normalColor, highlightedColor, pressedColor, disabledColor)
};

// Base of the widgets: follows the pointer (hovered, pressed) through the pointer callbacks and tints
// its target graphic for the state. It is interactable when its own flag and every CanvasGroup above
// it allow.
class Selectable : public Component {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;
    ColorBlock colors;
    HX_FIELDS(interactable, targetGraphic, colors)

    bool isInteractable() const;
    bool hovered() const { return hovered_; }
    bool pressed() const { return pressed_; }

    void onPointerEnter(const PointerEvent&) override { hovered_ = true; }
    void onPointerExit(const PointerEvent&) override { hovered_ = false; }
    void onPointerDown(const PointerEvent& ev) override;
    void onPointerUp(const PointerEvent& ev) override;
    void onDisable() override;
    void lateUpdate() override;

protected:
    // A screen pixel in this widget's canvas units.
    std::optional<Vec2> toCanvas(Vec2 pixel) const;
    // Whether the mouse's left button is still held (drags).
    static bool held();

private:
    bool hovered_ = false;
    bool pressed_ = false;
};

} // namespace hx::ui
