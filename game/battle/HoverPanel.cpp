/*
 * Turns scene objects into flat world-space boxes, lets PanelPlacement::Beside pick a spot among
 * them and shifts the panel's canvas there. Place measures the panel first, then gathers the boxes
 * to keep clear, and finally moves the root by the difference between the measured and the chosen
 * box. Nothing is kept between calls, so a result holds only for the layout and positions of that
 * moment.
 */
#include "game/battle/HoverPanel.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/GameFightC.h"
#include "game/battle/SkillAiming.h"
#include "game/hero/HeroC.h"
#include "game/hero/SkillC.h"

#include <algorithm>
#include <vector>

namespace HoverPanel {

namespace {

constexpr float kGap = 0.15f;

PanelPlacement::Box Around(const std::array<hx::Vec3, 4>& corners) {
    // Starting from the first corner instead of zeros keeps the world origin out of the box. The
    // corners may come in any order, so a rotated shape gives its enclosing upright box.
    PanelPlacement::Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const hx::Vec3& c : corners) {
        b.left = std::min(b.left, c.x);
        b.right = std::max(b.right, c.x);
        b.bottom = std::min(b.bottom, c.y);
        b.top = std::max(b.top, c.y);
    }
    return b;
}

bool HasArea(const PanelPlacement::Box& b) {
    return b.Width() > 0 && b.Height() > 0;
}

// The main camera's view, or a box too large to push anything.
PanelPlacement::Box View() {
    const hx::Camera* cam = hx::Camera::main();
    if (!cam || !cam->orthographic) {
        return {-1e6f, -1e6f, 1e6f, 1e6f};
    }
    const hx::Vec3 eye = cam->transform().position();
    const float halfH = cam->orthographicSize;
    // With an orthographicSize of 5.4 and an aspect of 16:9, the view is 10.8 high and 19.2 wide.
    const float halfW = halfH * cam->aspect();
    return {eye.x - halfW, eye.y - halfH, eye.x + halfW, eye.y + halfH};
}

} // namespace

PanelPlacement::Box UnitBox(const hx::Entity& unit) {
    const auto* collider = unit.getComponent<hx::Collider>();
    if (!collider) {
        // A zero-size box at the unit's position still anchors the panel, but adds no cost, since
        // Overlap needs a positive width and height.
        const hx::Vec3 at = unit.transform().position();
        return {at.x, at.y, at.x, at.y};
    }
    const hx::Shape2D shape = collider->worldShape2D();
    std::array<hx::Vec3, 4> corners;
    for (std::size_t i = 0; i < 4; ++i) {
        corners[i] = {shape.corners[i].x, shape.corners[i].y, 0};
    }
    return Around(corners);
}

PanelPlacement::Box RectBox(const hx::Entity& e) {
    const auto* rt = e.getComponent<hx::ui::RectTransform>();
    return rt ? Around(rt->worldCorners()) : PanelPlacement::Box{};
}

PanelPlacement::Side Place(const hx::Entity& unit, hx::Entity& root, const hx::Entity& panel,
                           const hx::Entity* preview, const std::vector<PanelPlacement::Side>& sides) {
    const PanelPlacement::Box laid = RectBox(panel);
    // Without a measured size there is nothing to place: the root stays where it is and the
    // preferred side is reported.
    if (!HasArea(laid)) {
        return sides.empty() ? PanelPlacement::Side::Right : sides.front();
    }
    std::vector<PanelPlacement::Box> keepClear;
    // The hero's portrait and skill buttons draw over every panel: a panel there would lose its text.
    if (const GameFightC* fight = GameFightC::Ins(); fight && fight->HeroC) {
        keepClear.push_back(UnitBox(*fight->HeroC->entity()));
        for (const auto& button : fight->HeroC->SkillCs) {
            if (button && button->entity()->activeInHierarchy()) {
                keepClear.push_back(UnitBox(*button->entity()));
            }
        }
    }
    for (const hx::Entity* target : SkillAiming::Targets()) {
        // Beside already counts the overlap with the unit itself, so listing it here would weigh
        // it twice.
        if (target != &unit) {
            keepClear.push_back(UnitBox(*target));
        }
    }
    if (preview && preview->activeInHierarchy() && HasArea(RectBox(*preview))) {
        keepClear.push_back(RectBox(*preview));
    }
    const PanelPlacement::Placed placed =
        PanelPlacement::Beside(UnitBox(unit), laid.Width(), laid.Height(), kGap, View(), keepClear, sides);
    // The panel keeps its offset from the canvas's pivot; the canvas moves by what the panel must.
    const hx::Vec3 at = root.transform().position();
    // A panel laid out with its left edge at 2 and placed at 5 moves the root 3 to the right; z is
    // kept.
    root.transform().setPosition(
        {at.x + placed.box.left - laid.left, at.y + placed.box.top - laid.top, at.z});
    return placed.side;
}

} // namespace HoverPanel
