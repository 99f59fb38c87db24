/*
 * Lays out, paints and hit-tests a tree of interface objects under one root canvas. Enabling
 * registers a render item, which calls paint(), and a hit provider, which calls raycast(); each
 * late update renews both and the layout. Painting walks parents before children and sets raised
 * nested canvases aside to paint last, and hit testing goes through the same order backwards,
 * using the raised list the last paint left behind. The two walks must treat placement, masks and
 * raised canvases alike, or the pointer would miss what is seen.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Entity.h"
#include "engine/input/PointerHitProvider.h"
#include "engine/input/PointerSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace hx::ui {

class Canvas::Provider : public PointerHitProvider {
public:
    explicit Provider(Canvas& c) : canvas_(&c) {}
    Entity* hitTest(Vec2 pixel, bool& blocks) override {
        bool hit = false;
        Entity* e = canvas_->raycast(pixel, hit);
        // A hit is reported either way, but only an interface canvas sets blocks.
        blocks = hit && canvas_->interfaceCanvas;
        return e;
    }
    int priority() const override { return priority_; }
    int priority_ = 0;

private:
    Canvas* canvas_;
};

namespace {

// World canvases get a band of 40000 per sorting layer, and the clamp to 15000 either way keeps
// bands apart: layer 0 ends at 15000 and layer 1 starts at 25000. Screen-space canvases start at
// 970000, above world layers with ids up to 23.
int canvasPriority(const Canvas& c) {
    if (c.screenSpace()) {
        return 1'000'000 + std::clamp(c.sortOrder, -30000, 30000);
    }
    return SortingLayers::id(c.sortingLayerName) * 40000 + std::clamp(c.sortingOrder, -15000, 15000);
}

// A group that is disabled does not block; an enabled one with blocksRaycasts off hides its whole
// subtree from the pointer.
bool subtreeBlocked(const Entity& e) {
    auto* g = e.getComponent<CanvasGroup>();
    return g && g->enabled() && !g->blocksRaycasts;
}

// The placement of an object's subtree: its parent's, then its own local scale about its pivot (not
// for the canvas object itself, whose transform places the whole canvas). Same as displayScale(),
// built incrementally during the walk.
UiScale placementOf(const Entity& e, const RectTransform& rt, const UiRect& r, const UiScale& parent,
                    bool root) {
    const Vec3 s = e.transform().localScale();
    if (root || (s.x == 1 && s.y == 1)) {
        return parent;
    }
    return parent.then({r.x + r.w * rt.pivot.x, r.y + r.h * rt.pivot.y}, {s.x, s.y});
}

bool isRaised(const Entity& e) {
    auto* c = e.getComponent<Canvas>();
    return c && c->enabled() && c->overrideSorting;
}

// Paints a subtree; a raised nested canvas met on the way (with `raised` given) is noted there with
// the walk's state instead, to be painted after the rest.
void paintTree(Entity& e, const UiRect& parent, UiPainter& painter, bool root,
               std::vector<Canvas::Raised>* raised) {
    auto* rt = e.getComponent<RectTransform>();
    if (!rt || !e.activeInHierarchy()) {
        return;
    }
    // Only the first pass gives a list. In the second pass it is null, so the raised canvas is
    // painted instead of being noted again, and raised canvases deeper inside it are painted in
    // place.
    if (!root && raised && isRaised(e)) {
        raised->push_back({Handle<Entity>(&e), parent, painter.placement, painter.alpha, painter.clipping,
                           painter.clip, e.getComponent<Canvas>()->sortingOrder});
        return;
    }
    const UiRect r = rt->rectIn(parent);
    const UiScale savedPlacement = painter.placement;
    painter.placement = placementOf(e, *rt, r, savedPlacement, root);
    const float savedAlpha = painter.alpha;
    const bool savedClipping = painter.clipping;
    const UiRect savedClip = painter.clip;
    if (auto* g = e.getComponent<CanvasGroup>(); g && g->enabled()) {
        // Alpha multiplies down the tree: a group at 0.5 inside another at 0.5 shows at 0.25.
        painter.alpha *= clamp01(g->alpha);
    }
    for (const auto& c : e.components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) {
            g->paint(painter, r);
        }
    }
    // Set after the object's own graphics, so the mask clips its children only. A 100 by 40
    // rectangle with padding 5 leaves 90 by 30, cut further by any clip already in force.
    if (auto* m = e.getComponent<RectMask2D>(); m && m->enabled()) {
        UiRect own = painter.placement.apply(
            UiRect{r.x + m->padding, r.y + m->padding, r.w - 2 * m->padding, r.h - 2 * m->padding});
        painter.clip = painter.clipping ? painter.clip.intersect(own) : own;
        painter.clipping = true;
    }
    for (std::size_t i = 0; i < e.childCount(); ++i) {
        paintTree(*e.child(i), r, painter, false, raised);
    }
    // The painter is shared by the whole walk, so siblings must find it as this object did.
    painter.placement = savedPlacement;
    painter.alpha = savedAlpha;
    painter.clipping = savedClipping;
    painter.clip = savedClip;
}

// The topmost raycast target under `p`, children (later first) before their parent.
// `p` and the clip are in displayed canvas units; each rectangle is tested through its placement.
Entity* hitTree(Entity& e, const UiRect& parent, Vec2 p, bool clipped, const UiRect& clip,
                const UiScale& parentPlacement, bool root, bool skipRaised) {
    auto* rt = e.getComponent<RectTransform>();
    if (!rt || !e.activeInHierarchy() || subtreeBlocked(e) || (!root && skipRaised && isRaised(e))) {
        return nullptr;
    }
    const UiRect r = rt->rectIn(parent);
    const UiScale placement = placementOf(e, *rt, r, parentPlacement, root);
    bool childClipped = clipped;
    UiRect childClip = clip;
    if (auto* m = e.getComponent<RectMask2D>(); m && m->enabled()) {
        UiRect own = placement.apply(
            UiRect{r.x + m->padding, r.y + m->padding, r.w - 2 * m->padding, r.h - 2 * m->padding});
        childClip = clipped ? clip.intersect(own) : own;
        childClipped = true;
    }
    // Children are tried before this object's own rectangle, so a child lying outside its parent
    // can still be hit. The last child is painted on top and therefore asked first.
    if (!childClipped || childClip.contains(p)) {
        for (std::size_t i = e.childCount(); i-- > 0;) {
            if (Entity* hit =
                    hitTree(*e.child(i), r, p, childClipped, childClip, placement, false, skipRaised)) {
                return hit;
            }
        }
    }
    // The object's own graphics answer to the inherited clip, not to its own mask, just as in
    // paintTree().
    if (clipped && !clip.contains(p)) {
        return nullptr;
    }
    if (auto local = placement.invert(p); !local || !r.contains(*local)) {
        return nullptr; // outside, or scaled to nothing
    }
    for (const auto& c : e.components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && g->raycastTarget) {
            return &e;
        }
    }
    return nullptr;
}

// The object that handles the pointer: the nearest one at or above the hit with a component that is
// not merely visual.
Entity* receiverFor(Entity* hit, const Entity* root) {
    // Climbs as far as the canvas object itself; if every component on the way is passive, the hit
    // object is returned.
    for (Entity* e = hit; e; e = e->parent()) {
        for (const auto& c : e->components()) {
            if (!dynamic_cast<UiPassive*>(c.get())) {
                return e;
            }
        }
        if (e == root) {
            break;
        }
    }
    return hit;
}

} // namespace

Canvas::Registration::Registration() = default;
// Copies nothing: the render item and provider belong to the other canvas, and a shared id would
// let one canvas remove the other's item.
Canvas::Registration::Registration(const Registration&) {}
Canvas::Registration::~Registration() = default;

// Copies settings only, leaving out the registration and the raised list. A new setting must be
// added here or copies lose it.
Canvas::Canvas(const Canvas& o)
    : Component(o), renderMode(o.renderMode), sortOrder(o.sortOrder), sortingLayerName(o.sortingLayerName),
      sortingOrder(o.sortingOrder), scaleMode(o.scaleMode), referenceResolution(o.referenceResolution),
      matchWidthOrHeight(o.matchWidthOrHeight), constantScale(o.constantScale),
      interfaceCanvas(o.interfaceCanvas), overrideSorting(o.overrideSorting) {}

// Covers a canvas destroyed while still registered; after onDisable() the id is 0 and nothing is
// removed.
Canvas::~Canvas() {
    if (reg_.item && RenderSystem::current()) {
        RenderSystem::current()->removeItem(reg_.item);
    }
}

bool Canvas::isRootCanvas() const {
    for (Entity* e = entity()->parent(); e; e = e->parent()) {
        if (e->getComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

float Canvas::scaleFactor() const {
    if (!screenSpace() || scaleMode == ScaleMode::ConstantPixelSize) {
        return constantScale > 0 ? constantScale : 1.0f;
    }
    int w = 1920, h = 1080;
    RenderTarget::currentSize(w, h);
    float rw = referenceResolution.x > 0 ? referenceResolution.x : 1920;
    float rh = referenceResolution.y > 0 ? referenceResolution.y : 1080;
    float m = clamp01(matchWidthOrHeight);
    // Blends in logarithms, so doubling one side and halving the other cancel out at a match of
    // 0.5. A 3840x1080 target against 1920x1080 gives lw 1 and lh 0: the factor is 2 at match 0,
    // about 1.41 at 0.5 and 1 at 1. The max keeps the logarithm finite for an empty target.
    float lw = std::log2(std::max(1, w) / rw), lh = std::log2(std::max(1, h) / rh);
    return std::exp2(lw + (lh - lw) * m);
}

UiRect Canvas::rootParentRect() const {
    if (!screenSpace()) {
        return {};
    }
    int w = 1920, h = 1080;
    RenderTarget::currentSize(w, h);
    float s = scaleFactor();
    // The target in canvas units: 1920x1080 at a factor of 2 is 960 by 540.
    return {0, 0, w / s, h / s};
}

Vec3 Canvas::canvasToWorld(Vec2 p) const {
    if (screenSpace()) {
        float s = scaleFactor();
        return {p.x * s, p.y * s, 0};
    }
    return transform().transformPoint({p.x, p.y, 0});
}

std::optional<Vec2> Canvas::screenToCanvas(Vec2 pixel) const {
    if (screenSpace()) {
        float s = scaleFactor();
        return Vec2{pixel.x / s, pixel.y / s};
    }
    Camera* cam = Camera::main();
    if (!cam) {
        return std::nullopt;
    }
    Ray ray = cam->screenPointToRay(pixel);
    // The canvas axes in world space, one canvas unit long, so the object's scale and rotation are
    // included.
    Vec3 o = transform().transformPoint({0, 0, 0});
    Vec3 ax = transform().transformPoint({1, 0, 0}) - o;
    Vec3 ay = transform().transformPoint({0, 1, 0}) - o;
    Vec3 n = Vec3::cross(ax, ay);
    float denom = Vec3::dot(ray.direction, n);
    // The ray runs along the plane, or the canvas is scaled so flat that it has no plane.
    if (std::fabs(denom) < 1e-9f) {
        return std::nullopt;
    }
    float t = Vec3::dot(o - ray.origin, n) / denom;
    // The plane lies behind the ray's origin.
    if (t < 0) {
        return std::nullopt;
    }
    // Solve p - o = u ax + v ay in the plane (the axes need not be orthogonal or unit).
    Vec3 d = ray.at(t) - o;
    float a = Vec3::dot(ax, ax), b = Vec3::dot(ax, ay), c = Vec3::dot(ay, ay);
    float da = Vec3::dot(d, ax), db = Vec3::dot(d, ay);
    float det = a * c - b * b;
    if (std::fabs(det) < 1e-12f) {
        return std::nullopt;
    }
    // Cramer's rule. With ax (2,0,0), ay (0,2,0) and d (4,6,0), a and c are 4, b is 0, da is 8, db
    // is 12 and det is 16, which gives (2, 3).
    return Vec2{(da * c - db * b) / det, (db * a - da * b) / det};
}

Entity* Canvas::raycast(Vec2 pixel, bool& hitSomething) const {
    hitSomething = false;
    auto* rt = getComponent<RectTransform>();
    if (!rt || !isActiveAndEnabled() || !isRootCanvas()) {
        return nullptr;
    }
    auto p = screenToCanvas(pixel);
    if (!p) {
        return nullptr;
    }
    // Raised subtrees lie on top: the last painted first.
    Entity* hit = nullptr;
    for (auto it = raised_.rbegin(); it != raised_.rend() && !hit; ++it) {
        // The list dates from the last paint, so an object may since have been destroyed or moved
        // out of this canvas. The saved placement and clip stand in for the ancestors this walk
        // does not visit.
        if (Entity* e = it->entity.get(); e && e->isChildOf(entity())) {
            hit = hitTree(*e, it->parent, *p, it->clipping, it->clip, it->placement, false, false);
        }
    }
    if (!hit) {
        // Raised subtrees were tried above, so this walk skips them.
        hit = hitTree(*entity(), rt->parentRect(), *p, false, {}, {}, true, true);
    }
    if (!hit) {
        return nullptr;
    }
    hitSomething = true;
    return receiverFor(hit, entity());
}

void Canvas::rebuildLayout() {
    if (auto* rt = getComponent<RectTransform>()) {
        LayoutRebuilder::rebuildNow(*rt);
    }
}

void Canvas::paint(DrawList& list) {
    auto* rt = getComponent<RectTransform>();
    // A nested canvas is painted by the walk of its root; painting it here too would draw it
    // twice.
    if (!rt || !isRootCanvas()) {
        return;
    }
    // The rectangles are read during the walk, so the layout must be settled first.
    rebuildLayout();
    raised_.clear();
    auto paintAll = [this, rt](UiPainter& painter) {
        paintTree(*entity(), rt->parentRect(), painter, true, &raised_);
        // Stable, so canvases of equal order keep their tree order.
        std::stable_sort(raised_.begin(), raised_.end(),
                         [](const Raised& a, const Raised& b) { return a.order < b.order; });
        for (const Raised& r : raised_) {
            if (Entity* e = r.entity.get()) {
                // The first walk has put the painter back to its starting state, so each raised
                // subtree needs the state noted where it was met.
                painter.placement = r.placement;
                painter.alpha = r.alpha;
                painter.clipping = r.clipping;
                painter.clip = r.clip;
                // The null list also keeps raised_ from growing while this loop runs over it.
                paintTree(*e, r.parent, painter, false, nullptr);
            }
        }
    };
    UiPainter painter(list, [this](Vec2 p) { return canvasToWorld(p); });
    if (screenSpace()) {
        // Map through one factor read once: canvasToWorld would ask the target every point.
        float s = scaleFactor();
        UiPainter fast(list, [s](Vec2 p) { return Vec3{p.x * s, p.y * s, 0}; });
        fast.rasterScale = s;
        paintAll(fast);
        return;
    }
    painter.rasterScale = constantScale > 0 ? constantScale : 1.0f;
    paintAll(painter);
}

// Can be called repeatedly: it creates only what is not there yet, then brings the settings up to
// date.
void Canvas::registerItem() {
    RenderSystem* rs = RenderSystem::current();
    if (!reg_.item && rs) {
        RenderItem item;
        item.owner = Handle<Entity>(entity());
        // Holds a handle, not a pointer, so a draw call after the canvas is gone does nothing.
        item.draw = [h = Handle<Canvas>(this)](DrawList& list) {
            if (Canvas* c = h.get(); c && c->isActiveAndEnabled()) {
                c->paint(list);
            }
        };
        reg_.item = rs->addItem(std::move(item));
    }
    if (!reg_.provider) {
        reg_.provider = std::make_unique<Provider>(*this);
        reg_.provider->priority_ = canvasPriority(*this);
        if (PointerSystem* ps = PointerSystem::current()) {
            ps->addHitProvider(reg_.provider.get());
        }
    }
    syncItem();
}

// Copies the public fields into the registered item, since they can be changed at any time without
// notice.
void Canvas::syncItem() {
    if (RenderSystem* rs = RenderSystem::current(); rs && reg_.item) {
        if (RenderItem* item = rs->item(reg_.item)) {
            item->screenSpace = screenSpace();
            item->sortingLayerName = sortingLayerName;
            // The two modes sort by different fields: sortOrder on the screen, sortingOrder in the
            // world.
            item->sortingOrder = screenSpace() ? sortOrder : sortingOrder;
        }
    }
    int prio = canvasPriority(*this);
    if (reg_.provider && prio != reg_.provider->priority_) {
        // The pointer system orders providers when they are added.
        if (PointerSystem* ps = PointerSystem::current()) {
            ps->removeHitProvider(reg_.provider.get());
            reg_.provider->priority_ = prio;
            ps->addHitProvider(reg_.provider.get());
        }
    }
}

void Canvas::onEnable() {
    registerItem();
}

void Canvas::onDisable() {
    if (reg_.item && RenderSystem::current()) {
        RenderSystem::current()->removeItem(reg_.item);
    }
    // A zero id makes the next registerItem() add a new item.
    reg_.item = 0;
    reg_.provider.reset();
}

void Canvas::lateUpdate() {
    // Repeated each frame to pick up changed settings, and a render system that was not there when
    // the canvas was enabled.
    registerItem();
    rebuildLayout();
}

} // namespace hx::ui
