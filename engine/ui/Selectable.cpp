/*
 * Keeps hover and press flags from the pointer callbacks and turns them into a tint in
 * lateUpdate(). Interactability is worked out anew on each call by walking up the parents, so a
 * change in a CanvasGroup above takes effect without any notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace hx::ui {

bool Selectable::isInteractable() const {
    if (!interactable) {
        return false;
    }
    // The walk starts at this entity itself; a disabled CanvasGroup is passed over.
    for (Entity* e = entity(); e; e = e->parent()) {
        if (auto* g = e->getComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) {
            return false;
        }
    }
    return true;
}

void Selectable::onPointerDown(const PointerEvent& ev) {
    if (ev.button == 0) {
        pressed_ = true;
    }
}

void Selectable::onPointerUp(const PointerEvent& ev) {
    if (ev.button == 0) {
        pressed_ = false;
    }
}

void Selectable::onDisable() {
    // Cleared so the widget does not come back looking hovered or pressed.
    hovered_ = pressed_ = false;
    if (Graphic* g = targetGraphic.get()) {
        g->tint = Color::white();
    }
}

void Selectable::lateUpdate() {
    Graphic* g = targetGraphic.get();
    if (!g) {
        return;
    }
    // Order matters: the flags are set even when not interactable, so that case has to be tested
    // first, and pressed before hovered.
    if (!isInteractable()) {
        g->tint = colors.disabledColor;
    } else if (pressed_) {
        g->tint = colors.pressedColor;
    } else if (hovered_) {
        g->tint = colors.highlightedColor;
    } else {
        g->tint = colors.normalColor;
    }
}

std::optional<Vec2> Selectable::toCanvas(Vec2 pixel) const {
    auto* rt = getComponent<RectTransform>();
    Canvas* c = rt ? rt->canvas() : nullptr;
    return c ? c->screenToCanvas(pixel) : std::nullopt;
}

bool Selectable::held() {
    return Input::getMouseButton(0) || Input::touchCount() > 0;
}

} // namespace hx::ui
