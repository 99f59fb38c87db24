/*
 * Passes left pointer clicks and clicks from code through one check before raising onClick.
 */
#include "engine/ui/Button.h"

namespace hx::ui {

void Button::click() {
    if (isActiveAndEnabled() && isInteractable()) {
        onClick.invoke();
    }
}

void Button::onPointerClick(const PointerEvent& ev) {
    if (ev.button == 0) {
        click();
    }
}

} // namespace hx::ui
