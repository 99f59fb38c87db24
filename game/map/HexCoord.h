#pragma once

// A place on the campaign map's doubled hexagon coordinates. X counts half columns from the left and Y
// half rows upwards; a cell's X and Y always have the same parity on one map (odd sums on a region, even
// on the tutorial map), so the cells stand in flat-topped columns: straight up and down are two half rows
// apart (same X, Y +- 2) and the four slanted neighbours one half column and one half row apart.
//
// The coordinates are plain values: equal coordinates are the same place, the sum of a place and a
// direction is the neighbour in that direction, and the distance counts single steps. Which places exist
// and how they are numbered is the grid's business (HexGrid).

#include <array>
#include <cstddef>

struct HexCoord {
    int X = 0;
    int Y = 0;

    friend constexpr bool operator==(HexCoord, HexCoord) = default;
    constexpr HexCoord operator+(HexCoord d) const { return {X + d.X, Y + d.Y}; }
    constexpr HexCoord operator-(HexCoord d) const { return {X - d.X, Y - d.Y}; }

    // The six neighbouring places, clockwise from straight up (kHexDirections).
    constexpr std::array<HexCoord, 6> Neighbours() const;

    // One step apart: the same X two half rows apart, or one half column and one half row apart.
    constexpr bool IsNeighbour(HexCoord o) const {
        const int dx = Abs(X - o.X);
        const int dy = Abs(Y - o.Y);
        return (dx == 0 && dy == 2) || (dx == 1 && dy == 1);
    }

    // Steps between two places of one map: every slanted step covers a half column and a half row, a
    // straight one two half rows, so the half columns are walked first and the rest of the height
    // straight.
    constexpr int Distance(HexCoord o) const {
        const int dx = Abs(X - o.X);
        const int dy = Abs(Y - o.Y);
        return dx + (dy > dx ? (dy - dx) / 2 : 0);
    }

private:
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
};

// The six directions, clockwise from straight up: N, NE, SE, S, SW, NW.
inline constexpr std::array<HexCoord, 6> kHexDirections = {
    {{0, 2}, {1, 1}, {1, -1}, {0, -2}, {-1, -1}, {-1, 1}}};

constexpr std::array<HexCoord, 6> HexCoord::Neighbours() const {
    std::array<HexCoord, 6> out{};
    for (std::size_t i = 0; i < kHexDirections.size(); ++i) {
        out[i] = *this + kHexDirections[i];
    }
    return out;
}
