/*
 * Surrounds the map with plain sprite tiles of its own sea, one for each place the grid lists
 * around its layout, tinted by how many rings out it lies.
 */
#include "game/map/MapBorder.h"

#include "engine/core/Entity.h"
#include "engine/core/Lifecycle.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/TableEnums.h"
#include "game/map/HexGrid.h"
#include "game/map/MapTemplates.h"

#include <algorithm>

float MapBorder::Shade(int depth) {
    // Ring 1 gets 0.62 and ring 5 gets 0.42; at ring 8 the formula would give 0.27, so the floor
    // of 0.3 takes over.
    return std::clamp(0.62f - 0.05f * static_cast<float>(depth - 1), 0.3f, 1.0f);
}

hx::Entity* MapBorder::Place(hx::Entity& map, const HexGrid& grid) {
    if (hx::Entity* old = map.findChild(kName)) {
        // Renamed first: the new border is made in this frame, the old one goes at its end.
        old->setName("MapBorderOld");
        hx::destroy(old);
    }
    hx::Entity* border = map.createChild(kName);
    const std::string sea = MapTemplates::TileSprite(TableEnums::GridType::Sea);
    const hx::Vec3 scale = MapTemplates::TileScale();
    for (const HexGrid::BorderPlace& place : grid.Border(kDepth)) {
        hx::Entity* tile = border->createChild("Sea");
        // The grid gives places in world coordinates, so the world position is set here, not the
        // one local to the border.
        tile->transform().setPosition({place.world.x, place.world.y, 0});
        tile->transform().setLocalScale(scale);
        auto* spr = tile->addComponent<hx::SpriteRenderer>();
        spr->spriteName = sea;
        spr->sortingLayerName = "Background";
        spr->sortingOrder = kOrder;
        const float shade = Shade(place.depth);
        spr->color = {shade, shade, shade, 1};
    }
    return border;
}
