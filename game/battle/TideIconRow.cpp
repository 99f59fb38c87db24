/*
 * Repacks the row each frame; slot skips icons awaiting destruction, so the icons after them close
 * up at once.
 */
#include "game/battle/TideIconRow.h"

#include "engine/core/Entity.h"

void TideIconRow::lateUpdate() {
    int slot = 0;
    for (std::size_t i = 0; i < entity()->childCount(); ++i) {
        hx::Entity* icon = entity()->child(i);
        if (icon && !icon->destroyPending()) {
            icon->transform().setLocalPosition(hx::Vec3(spacing * static_cast<float>(slot++), 0, 0));
        }
    }
}
