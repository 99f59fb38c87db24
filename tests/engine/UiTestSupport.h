#pragma once

// Small builders shared by the interface tests: a screen canvas at one canvas unit per pixel and
// children placed by rectangle.

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

inline hx::ui::Canvas* screenCanvas(const char* name = "Canvas", int sortOrder = 0) {
    hx::Entity* e = hx::Entity::create(name);
    e->addComponent<hx::ui::RectTransform>();
    auto* c = e->addComponent<hx::ui::Canvas>();
    c->scaleMode = hx::ui::ScaleMode::ConstantPixelSize;
    c->sortOrder = sortOrder;
    return c;
}

// A child anchored at the parent's bottom left, covering (x, y, w, h) of it.
inline hx::Entity* box(hx::Entity* parent, const char* name, float x, float y, float w, float h) {
    hx::Entity* e = parent->createChild(name);
    auto* rt = e->addComponent<hx::ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {w, h};
    return e;
}

} // namespace uitest
