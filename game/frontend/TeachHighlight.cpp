/*
 * Places the marks around whatever a tutorial page points at. Reset names the page area, Mark and
 * DimAround create images under it, and Update moves them onto their targets. A target's place
 * comes from AreaOf, which turns interface rectangles, colliders and sprites into one shared
 * system: screen pixels divided by the overlay's scale factor. Targets and images are held as
 * handles, so one that is gone is skipped. ShownMarks reads back what the last Update placed,
 * while Hits and TargetAreas measure the targets afresh.
 */
#include "game/frontend/TeachHighlight.h"

#include "engine/core/Lifecycle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace {

using Area = TeachRules::Area;

constexpr const char* kFramePicture = "AB/teach.tu:glow.png";
// How far a frame stands out around its target, and how near a press must be to count (canvas units).
constexpr float kFrameMargin = 16;
// Comes on top of the frame margin, because Hits grows areas that TargetAreas has already grown: a
// press counts up to 16 + 18 = 34 units from the target.
constexpr float kHitMargin = 18;
// The dim of a skill page.
constexpr hx::Color kDim{0, 0, 0, 0.62f};
// The frame's pulse: its alpha swings between these, this many times a second.
constexpr float kPulseLow = 0.45f;
constexpr float kPulseHigh = 1.0f;
constexpr float kPulseRate = 1.6f;
// Children looked through for something drawn when an object draws nothing itself.
constexpr int kChildDepth = 3;

// Takes two opposite corners in either order, so the size comes out positive: (300, 200) and (100,
// 500) at scale 2 become {50, 100, 100, 150}. The scale must be above zero, which AreaOf checks
// first.
Area FromPixels(hx::Vec2 a, hx::Vec2 b, float scale) {
    const float x0 = std::min(a.x, b.x) / scale;
    const float y0 = std::min(a.y, b.y) / scale;
    return {x0, y0, std::abs(b.x - a.x) / scale, std::abs(b.y - a.y) / scale};
}

std::optional<Area> WorldBox(hx::Vec3 centre, hx::Vec2 size, float scale) {
    const hx::Camera* cam = hx::Camera::main();
    if (!cam || size.x <= 0 || size.y <= 0) {
        return std::nullopt;
    }
    const hx::Vec3 a = cam->worldToScreenPoint(centre - hx::Vec3{size.x / 2, size.y / 2, 0});
    const hx::Vec3 b = cam->worldToScreenPoint(centre + hx::Vec3{size.x / 2, size.y / 2, 0});
    return FromPixels({a.x, a.y}, {b.x, b.y}, scale);
}

// Tries the interface rectangle, box collider, circle collider and sprite in that order. The first
// component found settles the answer, even when the answer is none, so a collider outranks the
// sprite on the same object.
std::optional<Area> OwnArea(const hx::Entity& e, float scale) {
    if (auto* rt = e.getComponent<hx::ui::RectTransform>()) {
        const hx::ui::Canvas* canvas = rt->canvas();
        const auto c = rt->worldCorners();
        if (canvas && canvas->screenSpace()) {
            return FromPixels({c[0].x, c[0].y}, {c[2].x, c[2].y}, scale);
        }
        const hx::Camera* cam = hx::Camera::main();
        if (!cam) {
            return std::nullopt;
        }
        const hx::Vec3 a = cam->worldToScreenPoint(c[0]);
        const hx::Vec3 b = cam->worldToScreenPoint(c[2]);
        return FromPixels({a.x, a.y}, {b.x, b.y}, scale);
    }
    const hx::Transform& t = e.transform();
    const hx::Vec3 s = t.lossyScale();
    if (auto* box = e.getComponent<hx::BoxCollider>()) {
        const hx::Vec3 centre = t.position() + hx::Vec3{box->offset.x * s.x, box->offset.y * s.y, 0};
        return WorldBox(centre, {box->size.x * std::abs(s.x), box->size.y * std::abs(s.y)}, scale);
    }
    if (auto* circle = e.getComponent<hx::CircleCollider>()) {
        const hx::Vec3 centre = t.position() + hx::Vec3{circle->offset.x * s.x, circle->offset.y * s.y, 0};
        const float d = circle->radius * 2;
        return WorldBox(centre, {d * std::abs(s.x), d * std::abs(s.y)}, scale);
    }
    if (auto* spr = e.getComponent<hx::SpriteRenderer>()) {
        const std::shared_ptr<hx::Sprite> sprite = spr->sprite();
        if (!sprite) {
            return std::nullopt;
        }
        // A pivot of {0.5, 0} on a sprite 2 units high puts the centre 1 unit above the object.
        const hx::Vec2 size = sprite->worldSize();
        const hx::Vec2 w{size.x * std::abs(s.x), size.y * std::abs(s.y)};
        // The sprite's pivot sits at the object.
        const hx::Vec3 centre =
            t.position() + hx::Vec3{(0.5f - sprite->pivot.x) * w.x, (0.5f - sprite->pivot.y) * w.y, 0};
        return WorldBox(centre, w, scale);
    }
    return std::nullopt;
}

// An object with an area of its own ends the search there. Otherwise its active children's areas
// are joined, down to `depth` levels below, so a bare parent is framed around what its children
// show.
std::optional<Area> DrawnArea(const hx::Entity& e, float scale, int depth) {
    if (!e.activeInHierarchy()) {
        return std::nullopt;
    }
    if (auto own = OwnArea(e, scale)) {
        return own;
    }
    if (depth <= 0) {
        return std::nullopt;
    }
    std::optional<Area> all;
    for (std::size_t i = 0; i < e.childCount(); ++i) {
        if (auto a = DrawnArea(*e.child(i), scale, depth - 1)) {
            all = all ? TeachRules::Union(*all, *a) : *a;
        }
    }
    return all;
}

Area Grown(const Area& a, float by) {
    return {a.x - by, a.y - by, a.w + 2 * by, a.h + 2 * by};
}

} // namespace

std::optional<Area> TeachHighlight::AreaOf(const hx::Entity& e, const hx::ui::Canvas& overlay) {
    const float scale = overlay.scaleFactor();
    return scale > 0 ? DrawnArea(e, scale, kChildDepth) : std::nullopt;
}

Area TeachHighlight::ViewOf(const hx::ui::Canvas& overlay) {
    const hx::ui::UiRect r = overlay.rootParentRect();
    return {r.x, r.y, r.w, r.h};
}

// Must run before the new page's Mark and DimAround, since it clears what they record and sets the
// parent they create images under. With a null `pageArea` both do nothing.
void TeachHighlight::Reset(hx::Entity* pageArea) {
    area_ = pageArea;
    marks_.clear();
    dimTarget_.reset();
    dim_ = {};
}

const hx::ui::Canvas* TeachHighlight::Overlay() const {
    const hx::Entity* area = area_.get();
    const auto* rt = area ? area->getComponent<hx::ui::RectTransform>() : nullptr;
    return rt ? rt->canvas() : nullptr;
}

hx::Entity* TeachHighlight::NewImage(const char* name, const char* sprite) {
    hx::Entity* e = area_->createChild(name);
    auto* rt = e->addComponent<hx::ui::RectTransform>();
    // With anchors and pivot at the bottom left, Place can copy an area straight into position and
    // size, provided the page area starts at the canvas's bottom left.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    auto* image = e->addComponent<hx::ui::Image>();
    image->raycastTarget = false; // a mark never takes the pointer from what it marks
    if (sprite) {
        image->spriteName = sprite;
        image->type = hx::ui::ImageType::Sliced;
    }
    return e;
}

void TeachHighlight::Place(hx::Entity& e, const Area& a) {
    auto* rt = e.getComponent<hx::ui::RectTransform>();
    rt->anchoredPosition = {a.x, a.y};
    rt->sizeDelta = {a.w, a.h};
}

void TeachHighlight::Mark(hx::Entity& target) {
    if (!area_) {
        return;
    }
    // A target marked twice keeps its one frame, so Count stays the number of distinct targets.
    for (const Marked& m : marks_) {
        if (m.target.get() == &target) {
            return;
        }
    }
    hx::Entity* frame = NewImage("Mark", kFramePicture);
    frame->getComponent<hx::ui::Image>()->color = {1, 0.86f, 0.45f, 1};
    frame->setActive(false); // shown once its target is placed
    marks_.push_back({&target, frame});
}

// `dim_` holds one set of four parts, so a page dims around a single target. The parts get their
// places in the next Update.
void TeachHighlight::DimAround(hx::Entity& target) {
    if (!area_) {
        return;
    }
    dimTarget_ = &target;
    for (std::size_t i = 0; i < dim_.size(); ++i) {
        hx::Entity* part = NewImage("Dim", nullptr);
        part->getComponent<hx::ui::Image>()->color = kDim;
        part->setSiblingIndex(0); // under the page's box and the frames
        dim_[i] = part;
    }
}

void TeachHighlight::Update(float time) {
    const hx::ui::Canvas* overlay = Overlay();
    if (!overlay) {
        return;
    }
    // Shifts the sine from -1..1 to 0..1 before scaling, so alpha stays between 0.45 and 1: it is
    // 0.725 at time 0. The frames share one value and pulse together.
    const float pulse =
        kPulseLow + (kPulseHigh - kPulseLow) * 0.5f * (1 + std::sin(time * kPulseRate * 6.2831853f));
    for (const Marked& m : marks_) {
        hx::Entity* frame = m.frame.get();
        if (!frame) {
            continue;
        }
        const hx::Entity* target = m.target.get();
        const std::optional<Area> a = target ? AreaOf(*target, *overlay) : std::nullopt;
        // A target that is switched off hides its frame but keeps its mark, so the frame returns
        // when the target shows again.
        frame->setActive(a.has_value());
        if (a) {
            Place(*frame, Grown(*a, kFrameMargin));
            frame->getComponent<hx::ui::Image>()->color.a = pulse;
        }
    }
    const hx::Entity* target = dimTarget_.get();
    const std::optional<Area> hole = target ? AreaOf(*target, *overlay) : std::nullopt;
    if (!hole) {
        return;
    }
    const Area view = ViewOf(*overlay);
    // The four parts meet without overlapping, as a translucent colour drawn twice would look
    // darker. In a 1920 x 1080 view with a grown hole of {100, 200, 300, 400}, the lower part is
    // 200 high, the upper starts at y 600, the left is 100 wide and the right starts at x 400. A
    // hole past the view's edge gives a part of zero size, not a negative one.
    const Area h = Grown(*hole, kFrameMargin);
    // Below, above, left and right of the hole.
    const std::array<Area, 4> parts = {
        Area{view.x, view.y, view.w, std::max(0.0f, h.y - view.y)},
        Area{view.x, h.top(), view.w, std::max(0.0f, view.top() - h.top())},
        Area{view.x, h.y, std::max(0.0f, h.x - view.x), h.h},
        Area{h.right(), h.y, std::max(0.0f, view.right() - h.right()), h.h},
    };
    for (std::size_t i = 0; i < dim_.size(); ++i) {
        if (hx::Entity* part = dim_[i].get()) {
            Place(*part, parts[i]);
        }
    }
}

// Measures the targets and not their frames, so it works before the first Update has placed
// anything. The areas include the frame margin.
std::vector<Area> TeachHighlight::TargetAreas() const {
    std::vector<Area> out;
    const hx::ui::Canvas* overlay = Overlay();
    if (!overlay) {
        return out;
    }
    for (const Marked& m : marks_) {
        if (const hx::Entity* target = m.target.get()) {
            if (auto a = AreaOf(*target, *overlay)) {
                out.push_back(Grown(*a, kFrameMargin));
            }
        }
    }
    return out;
}

bool TeachHighlight::Hits(hx::Vec2 pixel) const {
    const hx::ui::Canvas* overlay = Overlay();
    if (!overlay || overlay->scaleFactor() <= 0) {
        return false;
    }
    const float s = overlay->scaleFactor();
    const hx::Vec2 p{pixel.x / s, pixel.y / s};
    for (const Area& a : TargetAreas()) {
        const Area g = Grown(a, kHitMargin);
        if (p.x >= g.x && p.x <= g.right() && p.y >= g.y && p.y <= g.top()) {
            return true;
        }
    }
    return false;
}

std::vector<TeachHighlight::Shown> TeachHighlight::ShownMarks() const {
    std::vector<Shown> out;
    for (const Marked& m : marks_) {
        const hx::Entity* frame = m.frame.get();
        const auto* rt =
            frame && frame->activeInHierarchy() ? frame->getComponent<hx::ui::RectTransform>() : nullptr;
        if (rt && m.target) {
            out.push_back(
                {m.target.get(),
                 {rt->anchoredPosition.x, rt->anchoredPosition.y, rt->sizeDelta.x, rt->sizeDelta.y}});
        }
    }
    return out;
}
