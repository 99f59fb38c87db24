#pragma once

// The open sea beyond the map's outermost cells, drawn on the backdrop under them. The camera stops when
// a test point 80 or 120 px inside the screen's edge would leave the map, so up to that much of the
// screen (more at the corners of the tilted view) looks past the last cells: there the player sees the
// map's own water, darkening with the distance, not the bare backdrop. The border holds no cell: nothing
// on it is hovered, entered or recorded.

class HexGrid;

namespace hx {
class Entity;
}

class MapBorder {
public:
    static constexpr const char* kName = "MapBorder";
    // Rings of sea around the layout: enough to fill the widest view the camera allows at an edge.
    static constexpr int kDepth = 8;
    // Drawn on the "Background" layer, over the backdrop picture (order 0).
    static constexpr int kOrder = 1;

    // Replaces the border under `map` (the map object) with one around `grid`. Returns the border object.
    static hx::Entity* Place(hx::Entity& map, const HexGrid& grid);
    // The tint of a ring `depth` steps out: the first ring a little darker than the map's own sea, each
    // further one darker, towards the backdrop's colour.
    static float Shade(int depth);
};
