#pragma once

// The map's templates, made in code until templates come from content: the cell (its terrain tile, its
// mark, its outline, the hover text and the pointer collider) and one building per kind (its picture on
// the tile, with the owner's colours on a ring around the cell and on the flag). The pictures live in
// AB/bigmap.tu and AB/build.wenjian (docs/content.md).
//
// Drawing order on the "Default" layer, back to front: tiles, cell marks, outlines, then buildings by
// half row from the top of the map down, so a building overlaps the one behind it and never the one in
// front; the hover text sits on the "UI" layer.

#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/data/TableEnums.h"

#include <memory>
#include <string>

class MapTemplates {
public:
    static constexpr const char* kArchive = "AB/bigmap.tu";
    // "AB/bigmap.tu:<object>"
    static std::string Sprite(const std::string& object);
    // The terrain's tile, "AB/bigmap.tu:tile_<GridType>.png".
    static std::string TileSprite(TableEnums::GridType type);

    // A tile's scale: the 296 x 256 picture fitted to a cell's hexagon.
    static hx::Vec3 TileScale();

    static constexpr int kTileOrder = 0;
    static constexpr int kMarkOrder = 1;
    static constexpr int kChoiceOrder = 2;
    // Buildings start here and go up by one per half row from the top.
    static constexpr int kBuildingOrder = 10;
    static int BuildingOrder(int halfRow) { return kBuildingOrder + 40 - halfRow; }

    // A cell: MapGridC, collider and the animator that makes the outline pulse; children "Tile",
    // "Icon", "Choice" (hidden) and "Canvas" with the hover text "ShowTalk" (hidden) and its text "name".
    static std::shared_ptr<hx::Template> Cell();
    // A building standing on a cell, showing `picture` ("archive:object"); its CountryColorC marks the
    // owner on "Ring" and "Flag" (with its "Pole").
    static std::shared_ptr<hx::Template> Building(TableEnums::GridBuildType type, const std::string& picture);
    // The cell's one state: "Pulse", the outline's alpha going 1 -> 0.55 -> 1 in a second, looping.
    static std::shared_ptr<const hx::AnimatorController> CellController();
};
