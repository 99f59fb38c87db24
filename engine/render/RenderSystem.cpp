/*
 * Turns the scene into one sorted draw list each frame and hands it to the render target. The
 * frame starts in draw(), which rebuilds the entries with collect(), lets each camera add its view
 * of the world entries to the shared list, adds the screen entries last and then submits.
 * Collecting walks the scenes depth first with a running sequence number, so objects equal in
 * layer and order draw in hierarchy order. Entries hold plain pointers to entities, renderers and
 * stored items, so they are rebuilt from scratch on every collect.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"

#include <algorithm>

namespace hx {

namespace {

RenderSystem* g_current = nullptr;
// Must match the size of Entry::path: up to three enclosing groups plus the entry's own key.
constexpr int kMaxPath = 4;
// The largest 32-bit value, so on equal layer and order it sorts behind the sequence numbers given
// out by visit().
constexpr std::uint32_t kNoOwner = 0xffffffffu;

// Compares the outermost keys first, so a group moves as one block. A renderer with order 100
// inside a group of order 5 has the path (5, 100) and draws before an ungrouped renderer of order
// 6, because 5 < 6 decides at the first key.
bool drawsBefore(const RenderSystem::Entry& a, const RenderSystem::Entry& b) {
    const int n = std::min(a.depth, b.depth);
    for (int i = 0; i < n; ++i) {
        if (a.path[i] != b.path[i]) {
            return a.path[i] < b.path[i];
        }
    }
    // A group's own renderers and its children share the prefix; the shorter path cannot occur here
    // with an equal prefix except for the same object, so fall back to a stable order.
    return a.depth < b.depth;
}

} // namespace

RenderSystem::RenderSystem() {
    g_current = this;
}

RenderSystem::~RenderSystem() {
    // The engine may already be gone when this is destroyed.
    if (Engine* e = Engine::current()) {
        e->removeSystem(this);
    }
    // A system created later has taken over the pointer, and it must keep it.
    if (g_current == this) {
        g_current = nullptr;
    }
}

RenderSystem* RenderSystem::current() {
    return g_current;
}

RenderSystem::ItemId RenderSystem::addItem(RenderItem item) {
    ItemId id = nextItem_++;
    items_.emplace(id, std::move(item));
    return id;
}

// The map keeps its nodes in place, so the pointer stays good while other items come and go, until
// this id is removed.
RenderItem* RenderSystem::item(ItemId id) {
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second;
}

void RenderSystem::removeItem(ItemId id) {
    items_.erase(id);
}

void RenderSystem::addEntry(Entity& e, const SortKey* groupPath, int groupDepth, SortKey own, Renderer* r,
                            const RenderItem* item) {
    Entry entry;
    entry.depth = std::min(groupDepth + 1, kMaxPath);
    for (int i = 0; i < entry.depth - 1; ++i) {
        entry.path[i] = groupPath[i];
    }
    entry.path[entry.depth - 1] = own;
    entry.entity = &e;
    entry.renderer = r;
    entry.item = item;
    if (item && item->screenSpace) {
        // Screen-space items ignore groups: they all draw on top, among themselves by their own key.
        entry.depth = 1;
        entry.path[0] = own;
        screenEntries_.push_back(entry);
    } else {
        entries_.push_back(entry);
    }
}

void RenderSystem::visit(Entity& e, int groupDepth, SortKey* groupPath) {
    // Returning here also skips the whole subtree.
    if (!e.activeInHierarchy()) {
        return;
    }
    const std::uint32_t entitySeq = ++sequence_;
    // A copy, so groups found on this entity reach its children but not its siblings.
    SortKey path[kMaxPath];
    std::copy(groupPath, groupPath + groupDepth, path);
    int depth = groupDepth;
    // Groups are gathered in a pass of their own, before any renderer is added, so a group applies
    // to its entity's renderers whatever the component order.
    for (const auto& c : e.components()) {
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        // With three groups already on the path, a deeper one is ignored and its contents sort
        // within the third.
        if (auto* group = dynamic_cast<SortingGroup*>(c.get()); group && depth < kMaxPath - 1) {
            path[depth++] = {group->sortingLayerId(), group->sortingOrder, entitySeq};
        } else if (auto* mask = dynamic_cast<SpriteMask*>(c.get())) {
            masks_.push_back(mask);
        }
    }
    for (const auto& c : e.components()) {
        if (auto* r = dynamic_cast<Renderer*>(c.get()); r && c->isActiveAndEnabled()) {
            addEntry(e, path, depth, {r->sortingLayerId(), r->sortingOrder, ++sequence_}, r, nullptr);
        }
    }
    if (auto it = itemsByOwner_.find(&e); it != itemsByOwner_.end()) {
        for (const RenderItem* item : it->second) {
            addEntry(e, path, depth,
                     {SortingLayers::id(item->sortingLayerName), item->sortingOrder, ++sequence_}, nullptr,
                     item);
        }
    }
    for (std::size_t i = 0; i < e.childCount(); ++i) {
        visit(*e.child(i), depth, path);
    }
}

void RenderSystem::collect() {
    entries_.clear();
    screenEntries_.clear();
    masks_.clear();
    itemsByOwner_.clear();
    sequence_ = 0;
    Engine* engine = Engine::current();
    if (!engine) {
        return;
    }
    std::vector<const RenderItem*> ownerless;
    for (const auto& [id, item] : items_) {
        if (!item.draw) {
            continue;
        }
        if (Entity* owner = item.owner.get()) {
            itemsByOwner_[owner].push_back(&item);
        } else if (!item.owner.expired()) {
            // An item whose owner has expired lands in neither list and is not drawn.
            ownerless.push_back(&item);
        }
    }
    SortKey none[kMaxPath];
    // The sequence runs on from one scene to the next, so on a full tie the active scene draws
    // below the kept one.
    for (Scene* scene : {&engine->scenes().activeScene(), &engine->scenes().keptScene()}) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            visit(*scene->root(i), 0, none);
        }
    }
    // Items that belong to no object draw after everything of their layer and order.
    for (const RenderItem* item : ownerless) {
        Entry entry;
        entry.depth = 1;
        entry.path[0] = {SortingLayers::id(item->sortingLayerName), item->sortingOrder, kNoOwner};
        entry.entity = nullptr;
        entry.item = item;
        (item->screenSpace ? screenEntries_ : entries_).push_back(entry);
    }
    // Ownerless items can have identical keys; the stable sort then leaves them in id order, the
    // oldest at the bottom.
    std::stable_sort(entries_.begin(), entries_.end(), drawsBefore);
    std::stable_sort(screenEntries_.begin(), screenEntries_.end(), drawsBefore);
}

void RenderSystem::drawWorld(const Camera& camera, int width, int height) {
    list_.setView(camera.viewProjection(width, height), width, height);
    RenderContext context{&camera, masks_};
    for (const Entry& entry : entries_) {
        // Entries without an entity have no layer to test, so every camera draws them.
        if (entry.entity && !camera.drawsLayer(entry.entity->layer())) {
            continue;
        }
        if (entry.renderer) {
            entry.renderer->emit(list_, context);
        } else if (entry.item) {
            entry.item->draw(list_);
        }
    }
}

void RenderSystem::drawScreen(int width, int height) {
    list_.setPixelSpace(width, height);
    for (const Entry& entry : screenEntries_) {
        entry.item->draw(list_);
    }
}

void RenderSystem::draw() {
    RenderTarget* target = RenderTarget::current();
    // Leaving early keeps releaseAfterDraw_ set, so the release waits for a frame that is really
    // drawn.
    if (!target || !target->nativeRenderer()) {
        return;
    }
    collect();
    const int width = target->pixelWidth();
    const int height = target->pixelHeight();
    std::vector<Camera*> cameras = Camera::all();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // The cameras are sorted by ascending depth, so the lowest one sets the background for the
    // whole frame.
    target->beginFrame(cameras.empty() ? Color::black() : cameras.front()->clearColor);
    list_.clear();
    for (Camera* camera : cameras) {
        drawWorld(*camera, width, height);
    }
    drawScreen(width, height);
    triangles_ = list_.triangleCount();
    target->submit(list_);
    target->frameDrawn();
    if (releaseAfterDraw_) {
        releaseAfterDraw_ = false;
        Sprites::releaseUnused();
    }
}

} // namespace hx
