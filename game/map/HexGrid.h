#pragma once

// The cells of one map layout on the doubled hexagon coordinates (HexCoord): which places exist, their
// cell numbers, their world positions, and the order in which the map creates their objects. Two layouts
// exist: a region (207 cells, nine to a half row, 23 half rows) and the small tutorial map (59 cells).
//
// Numbers: on a region the cell number is 9 x Y + X div 2, 0..206 without gaps. The tutorial map numbers
// its even half rows 11 x (Y / 2) + X / 2 and its odd ones 6 + 11 x ((Y - 1) / 2) + (X - 1) / 2, so its
// numbers run 0..70 with gaps; both fit the 207 cell records a map keeps.
//
// World positions (z = 0): a region's even half row y = -8.21 + 1.45 x (Y / 2) with x = -9.585 + 2.53 x
// column, its odd half row y = -7.5 + 1.45 x ((Y - 1) / 2) with x = -10.85 + 2.53 x column; the tutorial
// map sits around the origin with its own offsets. Half columns are 1.265 apart, so a cell is a flat-topped
// hexagon of corner radius kCellRadius (1.265 / 1.5).

#include "engine/core/Math.h"
#include "game/map/HexCoord.h"

#include <vector>

class HexGrid {
public:
    // Corner radius of a cell in world units; its flat sides are kCellHeight apart.
    static constexpr float kCellRadius = 1.265f / 1.5f;
    static constexpr float kCellHeight = 1.45f;
    // Cell records a map keeps, whatever its layout.
    static constexpr int kRecordCount = 207;

    static const HexGrid& Region();
    static const HexGrid& Teach();

    int CellCount() const { return static_cast<int>(order_.size()); }
    // Numbers are below this (207 for a region, 71 for the tutorial map).
    int NumberLimit() const { return static_cast<int>(coordOf_.size()); }
    bool Contains(int number) const;
    bool Contains(HexCoord c) const { return NumberAt(c) >= 0; }

    // -1 for a place that holds no cell.
    int NumberAt(HexCoord c) const;
    // The coordinates of a cell; {-1, -1} for a number that names none.
    HexCoord CoordOf(int number) const;
    hx::Vec3 WorldPosition(int number) const;
    // The cell whose hexagon holds the world point (z ignored), -1 off the map.
    int CellAt(hx::Vec2 world) const;

    // Cell numbers in the order the map creates their objects: even half rows first, bottom to top, each
    // left to right, then the odd half rows the same way.
    const std::vector<int>& CreationOrder() const { return order_; }

    // The neighbours on this grid, clockwise from straight up (fewer at the edges).
    std::vector<int> Neighbours(int number) const;
    bool AreNeighbours(int a, int b) const;
    // Steps between two cells, -1 when either is not on the grid.
    int Distance(int a, int b) const;

    // A place beyond the layout's outermost cells, `depth` steps (1..) out from the nearest, at the world
    // point its row's spacing carries on to.
    struct BorderPlace {
        HexCoord coord;
        hx::Vec2 world;
        int depth = 0;
    };
    // Every place up to `depth` steps beyond the layout, nearest first: the map's drawn border, which
    // holds no cell.
    std::vector<BorderPlace> Border(int depth) const;

private:
    struct Place {
        HexCoord coord{-1, -1};
        hx::Vec2 world;
    };
    HexGrid() = default;
    void Add(int number, HexCoord c, hx::Vec2 world);

    std::vector<Place> coordOf_; // by number; coord {-1, -1} in the gaps
    std::vector<int> order_;
    int maxX_ = 0;
    int maxY_ = 0;
    std::vector<int> numberAt_; // (maxX_ + 1) x (maxY_ + 1), row by row; -1 where no cell is
};
