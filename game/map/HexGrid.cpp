/*
 * Builds the two fixed map layouts and answers questions about their cells. Add fills three views
 * of the same cells: number to place, place to number, and creation order. The queries translate
 * between numbers and coordinates through the first two and leave the hexagon arithmetic to
 * HexCoord, while CellAt and Border walk the creation order. Each layout is built once, on first
 * use, and handed out as a const reference, so it does not change afterwards.
 */
#include "game/map/HexGrid.h"

#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace {

// Inside the flat-topped hexagon around a centre: corners at (+-R, 0) and (+-R/2, +-h). A little slack
// keeps the seams between neighbours (their rows are not spaced quite evenly) from falling through.
bool InsideCell(hx::Vec2 d) {
    constexpr float R = HexGrid::kCellRadius;
    constexpr float h = HexGrid::kCellHeight * 0.5f;
    constexpr float slack = 0.02f;
    const float x = std::fabs(d.x);
    const float y = std::fabs(d.y);
    // The first test is the flat top and bottom, the second the slanted side through (R, 0) and
    // (R/2, h), where h * x + R/2 * y equals h * R. Folding the point into one quadrant with fabs
    // lets these two tests cover all six sides. In the second the slack is scaled by the side's
    // length, which makes it about 0.024 world units.
    return y <= h + slack && h * x + 0.5f * R * y <= h * R + slack;
}

} // namespace

const HexGrid& HexGrid::Region() {
    static const HexGrid grid = [] {
        HexGrid g;
        g.maxX_ = 17;
        g.maxY_ = 22;
        g.coordOf_.resize(kRecordCount);
        // The table covers the whole 18 x 23 rectangle, though only places with an odd X + Y hold
        // a cell; the other half stays -1. maxX_ must be set before the first Add, which uses it
        // as the row width.
        g.numberAt_.assign(static_cast<std::size_t>((g.maxX_ + 1) * (g.maxY_ + 1)), -1);
        for (int Y = 0; Y <= 22; Y += 2) {
            for (int column = 0; column < 9; ++column) {
                // For Y = 2 and column 3 this adds cell 21 at X = 7, world point (-1.995, -6.76).
                g.Add(9 * Y + column, {2 * column + 1, Y},
                      {-9.585f + 2.53f * static_cast<float>(column),
                       -8.21f + 1.45f * static_cast<float>(Y / 2)});
            }
        }
        for (int Y = 1; Y <= 21; Y += 2) {
            for (int column = 0; column < 9; ++column) {
                g.Add(9 * Y + column, {2 * column, Y},
                      {-10.85f + 2.53f * static_cast<float>(column),
                       -7.5f + 1.45f * static_cast<float>((Y - 1) / 2)});
            }
        }
        return g;
    }();
    return grid;
}

const HexGrid& HexGrid::Teach() {
    static const HexGrid grid = [] {
        HexGrid g;
        g.maxX_ = 8;
        g.maxY_ = 12;
        g.coordOf_.resize(71);
        g.numberAt_.assign(static_cast<std::size_t>((g.maxX_ + 1) * (g.maxY_ + 1)), -1);
        for (int Y = 0; Y <= 12; Y += 2) {
            for (int X = 0; X <= 8; X += 2) {
                g.Add(
                    11 * (Y / 2) + X / 2, {X, Y},
                    {-6.34f + 2.53f * static_cast<float>(X / 2), -4.58f + 1.45f * static_cast<float>(Y / 2)});
            }
        }
        for (int Y = 1; Y <= 11; Y += 2) {
            for (int X = 1; X <= 7; X += 2) {
                // An even half row uses five numbers and the odd one above it four, out of every
                // eleven. The first pair takes 0 to 4 and 6 to 9, so 5 and 10 name no cell.
                g.Add(6 + 11 * ((Y - 1) / 2) + (X - 1) / 2, {X, Y},
                      {-5.07f + 2.53f * static_cast<float>((X - 1) / 2),
                       -3.83f + 1.45f * static_cast<float>((Y - 1) / 2)});
            }
        }
        return g;
    }();
    return grid;
}

void HexGrid::Add(int number, HexCoord c, hx::Vec2 world) {
    coordOf_[static_cast<std::size_t>(number)] = {c, world};
    numberAt_[static_cast<std::size_t>(c.Y * (maxX_ + 1) + c.X)] = number;
    order_.push_back(number);
}

bool HexGrid::Contains(int number) const {
    // A gap in the numbering keeps the default X of -1, which is how it is told from a real cell.
    return number >= 0 && number < NumberLimit() && coordOf_[static_cast<std::size_t>(number)].coord.X >= 0;
}

int HexGrid::NumberAt(HexCoord c) const {
    // X needs its own check: one past maxX_ would otherwise land on the first place of the next
    // half row.
    if (c.X < 0 || c.Y < 0 || c.X > maxX_ || c.Y > maxY_) {
        return -1;
    }
    return numberAt_[static_cast<std::size_t>(c.Y * (maxX_ + 1) + c.X)];
}

HexCoord HexGrid::CoordOf(int number) const {
    return Contains(number) ? coordOf_[static_cast<std::size_t>(number)].coord : HexCoord{-1, -1};
}

hx::Vec3 HexGrid::WorldPosition(int number) const {
    if (!Contains(number)) {
        return {};
    }
    return hx::Vec3(coordOf_[static_cast<std::size_t>(number)].world, 0);
}

int HexGrid::CellAt(hx::Vec2 world) const {
    // The nearest centre's hexagon is the one that holds the point, if any does.
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int number : order_) {
        const float d = hx::Vec2::distance(coordOf_[static_cast<std::size_t>(number)].world, world);
        // On a tie the cell created first wins, because only a strictly smaller distance replaces
        // it.
        if (d < bestDistance) {
            bestDistance = d;
            best = number;
        }
    }
    if (best < 0 || !InsideCell(world - coordOf_[static_cast<std::size_t>(best)].world)) {
        return -1;
    }
    return best;
}

std::vector<int> HexGrid::Neighbours(int number) const {
    std::vector<int> out;
    if (!Contains(number)) {
        return out;
    }
    for (HexCoord c : CoordOf(number).Neighbours()) {
        if (const int n = NumberAt(c); n >= 0) {
            out.push_back(n);
        }
    }
    return out;
}

bool HexGrid::AreNeighbours(int a, int b) const {
    // The Contains checks matter because CoordOf gives {-1, -1} for a missing number, and that
    // place lies one slanted step from (0, 0): on the tutorial map, number 5 would pass as a
    // neighbour of cell 0.
    return Contains(a) && Contains(b) && CoordOf(a).IsNeighbour(CoordOf(b));
}

int HexGrid::Distance(int a, int b) const {
    if (!Contains(a) || !Contains(b)) {
        return -1;
    }
    return CoordOf(a).Distance(CoordOf(b));
}

// Grows outwards ring by ring from the layout. Since all the cells are in the first ring, the step
// at which a new place turns up is its distance from the nearest cell. A depth below 1 gives an
// empty list.
std::vector<HexGrid::BorderPlace> HexGrid::Border(int depth) const {
    // Half columns are 1.265 apart and half rows 0.725; each half row's parity keeps its own offset (the
    // odd rows of a region sit a little off the even ones), so a place is measured from a cell of its parity.
    constexpr float kHalfColumn = 1.265f;
    constexpr float kHalfRow = 0.725f;
    const Place* anchors[2] = {nullptr, nullptr};
    for (int number : order_) {
        const Place& p = coordOf_[static_cast<std::size_t>(number)];
        const int parity = p.coord.Y & 1;
        if (!anchors[parity]) {
            anchors[parity] = &p;
        }
    }
    std::vector<BorderPlace> out;
    std::set<std::pair<int, int>> seen;
    std::vector<HexCoord> ring;
    for (int number : order_) {
        const HexCoord c = coordOf_[static_cast<std::size_t>(number)].coord;
        seen.insert({c.X, c.Y});
        ring.push_back(c);
    }
    for (int d = 1; d <= depth; ++d) {
        std::vector<HexCoord> next;
        for (HexCoord c : ring) {
            for (HexCoord n : c.Neighbours()) {
                // A place can be reached from several cells of the ring; the set lets it through
                // once and also keeps real cells out.
                if (!seen.insert({n.X, n.Y}).second) {
                    continue;
                }
                next.push_back(n);
                // The bit test also works below the map, where Y is negative: -1 & 1 is 1, while
                // -1 % 2 would be -1. On a region, place (0, -1) is measured from cell 9 at (0,
                // 1), two half rows down, giving y = -7.5 - 1.45 = -8.95.
                const Place* a = anchors[n.Y & 1];
                if (!a) {
                    continue;
                }
                out.push_back({n,
                               {a->world.x + kHalfColumn * static_cast<float>(n.X - a->coord.X),
                                a->world.y + kHalfRow * static_cast<float>(n.Y - a->coord.Y)},
                               d});
            }
        }
        ring = std::move(next);
    }
    return out;
}
