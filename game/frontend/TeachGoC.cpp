#include "game/frontend/TeachGoC.h"

#include "engine/platform/Log.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

// The hero table's Default and OutLine materials. The table names them as asset references, but the
// content holds no material objects (both references are empty): the sprite renderer draws its two
// materials itself, so the table's Default is the renderer's Default and OutLine its Outline.
constexpr hx::SpriteMaterial kDefaultMaterial = hx::SpriteMaterial::Default;
constexpr hx::SpriteMaterial kOutLineMaterial = hx::SpriteMaterial::Outline;

// Moves `e` under `parent` so that its rectangle stays where it shows on the canvas.
void reparentKeepingPlace(hx::Entity& e, hx::Entity* parent) {
    auto* rt = e.getComponent<hx::ui::RectTransform>();
    if (!rt) {
        e.setParent(parent, true);
        return;
    }
    const hx::ui::UiRect before = rt->rect();
    e.setParent(parent, true);
    const hx::ui::UiRect sized = rt->rect();
    rt->sizeDelta = rt->sizeDelta + hx::Vec2{before.w - sized.w, before.h - sized.h};
    const hx::ui::UiRect after = rt->rect();
    rt->anchoredPosition = rt->anchoredPosition + hx::Vec2{before.x - after.x, before.y - after.y};
}

} // namespace

TeachGoC* TeachGoC::Mark(hx::Entity& e, const std::vector<std::array<int, 2>>& pages) {
    e.setTag("Teach");
    auto* marker = e.getComponent<TeachGoC>();
    if (!marker) {
        marker = e.addComponent<TeachGoC>();
    }
    marker->ShowGo = &e;
    for (const auto& [type, page] : pages) {
        marker->nowTeachType.push_back(type);
        marker->nowTeachPage.push_back(page);
    }
    return marker;
}

void TeachGoC::InsTeachGo(hx::Entity* teachC) {
    // A second lift before the put-back (a page listing the object twice) must keep the layer it had.
    const bool again = IsOnTeach;
    IsOnTeach = true;
    hx::Entity* show = ShowGo.get();
    if (auto* spr = show ? show->getComponent<hx::SpriteRenderer>() : nullptr) {
        if (!again) {
            SortingName = spr->sortingLayerName;
        }
        spr->sortingLayerName = kTeachLayer;
        spr->material = kOutLineMaterial;
        return;
    }
    if (auto* group = show ? show->getComponent<hx::SortingGroup>() : nullptr) {
        if (!again) {
            SortingName = group->sortingLayerName;
        }
        group->sortingLayerName = kTeachLayer;
        return;
    }
    LiftElement(teachC);
}

void TeachGoC::LiftElement(hx::Entity* teachC) {
    if (!getComponent<hx::ui::RectTransform>()) {
        return; // nothing drawn to lift (a board hole): the flag alone
    }
    if (!teachC) {
        hx::Log::warning("TeachGoC '%s': no tutorial container to lift into", entity()->name().c_str());
        return;
    }
    if (entity()->parent() != teachC) {
        PrentTransform = entity()->parent();
        childcount = entity()->siblingIndex();
        reparentKeepingPlace(*entity(), teachC);
    }
    // The interface has no outline effect to switch on; the element shows lifted above the cover.
    SetParentGridEnabled(false);
}

void TeachGoC::BackToParent() {
    IsOnTeach = false;
    hx::Entity* show = ShowGo.get();
    if (auto* spr = show ? show->getComponent<hx::SpriteRenderer>() : nullptr) {
        if (!SortingName.empty()) { // empty: never lifted
            spr->sortingLayerName = SortingName;
        }
        spr->material = kDefaultMaterial;
        return;
    }
    if (auto* group = show ? show->getComponent<hx::SortingGroup>() : nullptr) {
        if (!SortingName.empty()) {
            group->sortingLayerName = SortingName;
        }
        return;
    }
    ReturnElement();
}

void TeachGoC::ReturnElement() {
    hx::Entity* parent = PrentTransform.get();
    if (!parent) {
        // Never lifted, or its old parent is gone: nothing to go back into.
        return;
    }
    if (entity()->parent() != parent) {
        reparentKeepingPlace(*entity(), parent);
    }
    entity()->setSiblingIndex(childcount);
    SetParentGridEnabled(true);
}

void TeachGoC::SetParentGridEnabled(bool on) {
    hx::Entity* parent = PrentTransform.get();
    if (auto* grid = parent ? parent->getComponent<hx::ui::GridLayoutGroup>() : nullptr) {
        grid->setEnabled(on);
    }
}
