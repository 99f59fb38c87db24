#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace hx::ui {

// Raises onClick on a left click (or a tap) released over it, when interactable.
class Button : public Selectable {
    HX_COMPONENT(Button)
public:
    UiEvent<> onClick;

    // Clicks from code (the game's "press this button" paths); ignored when not interactable.
    void click();
    void onPointerClick(const PointerEvent& ev) override;
};

} // namespace hx::ui
