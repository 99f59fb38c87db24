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

// Where `rt` is drawn: centre and size in the canvas's pixels, the scales of its parents included.
struct Drawn {
    hx::Vec2 centre;
    hx::Vec2 size;
};
Drawn DrawnOf(const hx::ui::RectTransform& rt) {
    const auto c = rt.worldCorners();
    return {{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f}, {c[2].x - c[0].x, c[2].y - c[0].y}};
}

// Moves `e` under `parent` so that it shows where and as large as it showed before (a window scaled up
// by the panel-size setting scales its buttons too).
void reparentKeepingPlace(hx::Entity& e, hx::Entity* parent) {
    auto* rt = e.getComponent<hx::ui::RectTransform>();
    if (!rt) {
        e.setParent(parent, true);
        return;
    }
    const Drawn before = DrawnOf(*rt);
    const hx::ui::UiRect rectBefore = rt->rect();
    e.setParent(parent, true);
    const hx::ui::UiRect sized = rt->rect();
    rt->sizeDelta = rt->sizeDelta + hx::Vec2{rectBefore.w - sized.w, rectBefore.h - sized.h};
    Drawn after = DrawnOf(*rt);
    if (after.size.x > 0 && after.size.y > 0 && before.size.x > 0 && before.size.y > 0) {
        const hx::Vec3 s = e.transform().localScale();
        e.transform().setLocalScale(
            {s.x * before.size.x / after.size.x, s.y * before.size.y / after.size.y, s.z});
        after = DrawnOf(*rt);
        const hx::Vec3 scaled = e.transform().localScale();
        const hx::ui::UiRect r = rt->rect();
        // Pixels per unit of the new parent (an unscaled page area directly under its canvas).
        const float px = r.w * scaled.x > 0 ? after.size.x / (r.w * scaled.x) : 1;
        const float py = r.h * scaled.y > 0 ? after.size.y / (r.h * scaled.y) : 1;
        rt->anchoredPosition = rt->anchoredPosition + hx::Vec2{(before.centre.x - after.centre.x) / px,
                                                               (before.centre.y - after.centre.y) / py};
    }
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
        auto* rt = getComponent<hx::ui::RectTransform>();
        kept_ = {rt->anchoredPosition, rt->sizeDelta, entity()->transform().localScale()};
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
        // Back exactly as it was placed in its own parent.
        entity()->setParent(parent, false);
        if (auto* rt = getComponent<hx::ui::RectTransform>(); rt && kept_) {
            rt->anchoredPosition = kept_->position;
            rt->sizeDelta = kept_->size;
            entity()->transform().setLocalScale(kept_->scale);
        }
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
