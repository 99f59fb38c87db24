#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderItem.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace hx {

class Camera;
class Entity;
class Renderer;
class Scene;
class SpriteMask;

// Draws the frame (draw phase): walks the active and the kept scene depth first, collects the visible
// renderers, sorting groups and world-space items, sorts them into one list by (sorting layer, order,
// hierarchy order), and for every enabled camera (by depth) projects their geometry on the CPU into one
// DrawList, which the backend's render target draws with SDL_RenderGeometry. Screen-space items follow.
//
// A renderer below a SortingGroup sorts at the group's key; inside the group by its own. Owns nothing
// in the scene; remove it from the engine before it goes (the destructor does).
class RenderSystem : public EngineSystem {
public:
    using ItemId = std::uint64_t;

    struct SortKey {
        int layer = 0;
        int order = 0;
        std::uint32_t hierarchy = 0;
        auto operator<=>(const SortKey&) const = default;
    };
    // One entry of the sorted list; `path` holds the keys of the enclosing groups first, then its own.
    struct Entry {
        SortKey path[4];
        int depth = 0;
        Entity* entity = nullptr;
        Renderer* renderer = nullptr;
        const RenderItem* item = nullptr;
    };

    RenderSystem();
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The system most recently created (and not yet destroyed).
    static RenderSystem* current();

    ItemId addItem(RenderItem item);
    RenderItem* item(ItemId id);
    void removeItem(ItemId id);

    void afterSceneChange() override { releaseAfterDraw_ = true; }
    void draw() override;

    // The world-space entries of the last frame in draw order (tests, tools).
    const std::vector<Entry>& sortedEntries() const { return entries_; }
    // Builds the sorted list now without drawing.
    void collect();
    const DrawList& lastList() const { return list_; }
    std::size_t lastTriangleCount() const { return triangles_; }

private:
    void visit(Entity& e, int groupDepth, SortKey* groupPath);
    void addEntry(Entity& e, const SortKey* groupPath, int groupDepth, SortKey own, Renderer* r,
                  const RenderItem* item);
    void drawWorld(const Camera& camera, int width, int height);
    void drawScreen(int width, int height);

    std::map<ItemId, RenderItem> items_;
    ItemId nextItem_ = 1;
    std::unordered_map<const Entity*, std::vector<const RenderItem*>> itemsByOwner_;
    std::vector<Entry> entries_;
    std::vector<Entry> screenEntries_;
    std::vector<SpriteMask*> masks_;
    std::uint32_t sequence_ = 0;
    DrawList list_;
    std::size_t triangles_ = 0;
    // Set by a scene change: once the new scene has drawn (and so taken the pictures it shows), the
    // pictures only the old scene held are let go.
    bool releaseAfterDraw_ = false;
};

} // namespace hx
