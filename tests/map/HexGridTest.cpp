// The map's cell grid: numbers and coordinates, neighbours at the edges and corners, distances, world
// positions and back, and the order the map creates its cells in.

#include "game/map/HexGrid.h"

#include "CaseName.h"

#include <algorithm>
#include <deque>
#include <gtest/gtest.h>

namespace {

struct CellCase {
    const char* name;
    bool teach;
    int number;
    HexCoord coord;
    hx::Vec2 world;
};

const HexGrid& GridOf(bool teach) {
    return teach ? HexGrid::Teach() : HexGrid::Region();
}

const CellCase kCells[] = {
    {"RegionFirst", false, 0, {1, 0}, {-9.585f, -8.21f}},
    {"RegionEndOfFirstRow", false, 8, {17, 0}, {10.655f, -8.21f}},
    {"RegionFirstOddRow", false, 9, {0, 1}, {-10.85f, -7.5f}},
    {"RegionEndOfOddRow", false, 17, {16, 1}, {9.39f, -7.5f}},
    {"RegionSecondEvenRow", false, 18, {1, 2}, {-9.585f, -6.76f}},
    {"RegionMiddle", false, 100, {2, 11}, {-8.32f, -0.25f}},
    {"RegionLastOddRow", false, 197, {16, 21}, {9.39f, 7.0f}},
    {"RegionLast", false, 206, {17, 22}, {10.655f, 7.74f}},
    {"TeachFirst", true, 0, {0, 0}, {-6.34f, -4.58f}},
    {"TeachEndOfFirstRow", true, 4, {8, 0}, {3.78f, -4.58f}},
    {"TeachFirstOddRow", true, 6, {1, 1}, {-5.07f, -3.83f}},
    {"TeachSecondEvenRow", true, 11, {0, 2}, {-6.34f, -3.13f}},
    {"TeachMainCityRow", true, 41, {5, 7}, {-0.01f, 0.52f}},
    {"TeachLast", true, 70, {8, 12}, {3.78f, 4.12f}},
};

class GridCells : public ::testing::TestWithParam<CellCase> {};

TEST_P(GridCells, NumberCoordinatesAndWorldPositionAgree) {
    const CellCase& c = GetParam();
    const HexGrid& grid = GridOf(c.teach);
    ASSERT_TRUE(grid.Contains(c.number));
    EXPECT_EQ(grid.CoordOf(c.number), c.coord);
    EXPECT_EQ(grid.NumberAt(c.coord), c.number);
    const hx::Vec3 p = grid.WorldPosition(c.number);
    EXPECT_NEAR(p.x, c.world.x, 1e-4);
    EXPECT_NEAR(p.y, c.world.y, 1e-4);
    EXPECT_EQ(p.z, 0);
}

INSTANTIATE_TEST_SUITE_P(HexGrid, GridCells, ::testing::ValuesIn(kCells), hxtest::CaseName{});

TEST(HexGrid, RegionHas207CellsWithoutGapsAndTheTutorialMap59WithGaps) {
    const HexGrid& region = HexGrid::Region();
    EXPECT_EQ(region.CellCount(), 207);
    for (int n = 0; n < 207; ++n) {
        EXPECT_TRUE(region.Contains(n)) << n;
    }
    EXPECT_FALSE(region.Contains(-1));
    EXPECT_FALSE(region.Contains(207));

    const HexGrid& teach = HexGrid::Teach();
    EXPECT_EQ(teach.CellCount(), 59);
    // Each block of eleven numbers holds an even half row (0..4) and an odd one (6..9).
    for (int n : {5, 10, 16, 21, 71}) {
        EXPECT_FALSE(teach.Contains(n)) << n;
    }
    EXPECT_EQ(teach.NumberAt({1, 0}), -1); // an odd column on an even half row is no cell
    EXPECT_EQ(HexGrid::Region().NumberAt({0, 0}), -1);
    EXPECT_EQ(HexGrid::Region().NumberAt({18, 1}), -1);
}

struct NeighbourCase {
    const char* name;
    bool teach;
    int number;
    std::vector<int> neighbours; // clockwise from straight up
};

const NeighbourCase kNeighbours[] = {
    {"BottomLeftCorner", false, 0, {18, 10, 9}},
    {"LeftEdgeOddRow", false, 9, {27, 18, 0}},
    {"BottomRightCorner", false, 8, {26, 17}},
    {"TopRightCorner", false, 206, {188, 197}},
    {"TopLeftCorner", false, 198, {190, 180, 189}},
    {"LeftEdgeInside", false, 99, {117, 108, 90, 81}},
    {"Inside", false, 100, {118, 109, 91, 82, 90, 108}},
    {"RightEdgeEvenRow", false, 116, {134, 98, 107, 125}},
    {"TeachCorner", true, 0, {11, 6}},
    {"TeachInside", true, 41, {52, 47, 36, 30, 35, 46}},
    {"TeachTopRight", true, 70, {59, 64}},
};

class GridNeighbours : public ::testing::TestWithParam<NeighbourCase> {};

TEST_P(GridNeighbours, AreTheCellsOneStepAway) {
    const NeighbourCase& c = GetParam();
    const HexGrid& grid = GridOf(c.teach);
    EXPECT_EQ(grid.Neighbours(c.number), c.neighbours);
    for (int n : c.neighbours) {
        EXPECT_TRUE(grid.AreNeighbours(c.number, n)) << n;
        EXPECT_TRUE(grid.AreNeighbours(n, c.number)) << n;
        EXPECT_EQ(grid.Distance(c.number, n), 1) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(HexGrid, GridNeighbours, ::testing::ValuesIn(kNeighbours), hxtest::CaseName{});

TEST(HexGrid, NeighbourRuleOfTheFirstCells) {
    const HexGrid& g = HexGrid::Region();
    EXPECT_TRUE(g.AreNeighbours(0, 9));   // one half column and one half row apart
    EXPECT_TRUE(g.AreNeighbours(0, 18));  // straight up
    EXPECT_FALSE(g.AreNeighbours(0, 1));  // same half row, two half columns apart
    EXPECT_FALSE(g.AreNeighbours(0, 27)); // three half rows up
    EXPECT_FALSE(g.AreNeighbours(0, 0));
    EXPECT_FALSE(g.AreNeighbours(0, 207));
}

// The distance is the length of the shortest walk over neighbours, from every cell to every cell.
TEST(HexGrid, DistanceIsTheShortestWalkOverNeighbours) {
    for (const HexGrid* grid : {&HexGrid::Region(), &HexGrid::Teach()}) {
        for (int from : grid->CreationOrder()) {
            std::vector<int> steps(static_cast<std::size_t>(grid->NumberLimit()), -1);
            steps[static_cast<std::size_t>(from)] = 0;
            std::deque<int> open = {from};
            while (!open.empty()) {
                const int a = open.front();
                open.pop_front();
                for (int b : grid->Neighbours(a)) {
                    if (steps[static_cast<std::size_t>(b)] < 0) {
                        steps[static_cast<std::size_t>(b)] = steps[static_cast<std::size_t>(a)] + 1;
                        open.push_back(b);
                    }
                }
            }
            for (int to : grid->CreationOrder()) {
                ASSERT_EQ(grid->Distance(from, to), steps[static_cast<std::size_t>(to)])
                    << from << " -> " << to;
            }
        }
    }
    EXPECT_EQ(HexGrid::Region().Distance(0, 206), 19);
    EXPECT_EQ(HexGrid::Region().Distance(9, 8), 17);
    EXPECT_EQ(HexGrid::Region().Distance(0, 207), -1);
}

TEST(HexGrid, ANeighbourIsAboutOneCellAwayOnTheMap) {
    const HexGrid& g = HexGrid::Region();
    for (int n : g.CreationOrder()) {
        for (int m : g.Neighbours(n)) {
            const float d = hx::Vec3::distance(g.WorldPosition(n), g.WorldPosition(m));
            EXPECT_GT(d, 1.40f) << n << " " << m;
            EXPECT_LT(d, 1.50f) << n << " " << m;
        }
    }
}

// From the map to a cell: the centre, points well inside the hexagon, and points off the map.
TEST(HexGrid, WorldPointsFindTheirCell) {
    for (const HexGrid* grid : {&HexGrid::Region(), &HexGrid::Teach()}) {
        for (int n : grid->CreationOrder()) {
            const hx::Vec2 c = grid->WorldPosition(n).xy();
            EXPECT_EQ(grid->CellAt(c), n);
            for (hx::Vec2 d : {hx::Vec2{0.6f, 0}, hx::Vec2{-0.6f, 0}, hx::Vec2{0, 0.6f}, hx::Vec2{0, -0.6f},
                               hx::Vec2{0.35f, 0.5f}, hx::Vec2{-0.35f, -0.5f}}) {
                EXPECT_EQ(grid->CellAt(c + d), n) << n;
            }
        }
    }
    const HexGrid& g = HexGrid::Region();
    // Just above the flat side shared with the cell straight up, the point is on the upper cell.
    const hx::Vec2 mid = (g.WorldPosition(0).xy() + g.WorldPosition(18).xy()) * 0.5f;
    EXPECT_EQ(g.CellAt(mid + hx::Vec2{0, 0.05f}), 18);
    EXPECT_EQ(g.CellAt(mid - hx::Vec2{0, 0.05f}), 0);
    EXPECT_EQ(g.CellAt({-9.585f, -9.2f}), -1); // below the bottom row
    EXPECT_EQ(g.CellAt({12.5f, 0}), -1);
    EXPECT_EQ(g.CellAt({0, 20}), -1);
}

TEST(HexGrid, CellsAreMadeEvenHalfRowsFirstThenOddOnes) {
    const std::vector<int>& order = HexGrid::Region().CreationOrder();
    ASSERT_EQ(order.size(), 207u);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 10),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 18}));
    EXPECT_EQ(order[107], 206);
    EXPECT_EQ(order[108], 9); // the first odd half row follows the twelve even ones
    EXPECT_EQ(order.back(), 197);

    const std::vector<int>& teach = HexGrid::Teach().CreationOrder();
    ASSERT_EQ(teach.size(), 59u);
    EXPECT_EQ(std::vector<int>(teach.begin(), teach.begin() + 7), (std::vector<int>{0, 1, 2, 3, 4, 11, 12}));
    EXPECT_EQ(teach[35], 6);
    EXPECT_EQ(teach.back(), 64);
}

TEST(HexCoord, StepsAndDistancesAsValues) {
    constexpr HexCoord a{4, 6};
    static_assert(a.IsNeighbour({4, 8}) && a.IsNeighbour({5, 5}) && !a.IsNeighbour({6, 6}));
    static_assert(a.Distance({4, 6}) == 0 && a.Distance({6, 6}) == 2 && a.Distance({4, 12}) == 3);
    static_assert(a.Distance({7, 9}) == 3 && a.Distance({5, 11}) == 3);
    for (HexCoord n : a.Neighbours()) {
        EXPECT_TRUE(a.IsNeighbour(n));
        EXPECT_EQ(a.Distance(n), 1);
        EXPECT_EQ(n - a + a, n);
    }
}

// The border drawn around a layout: the sea past its outermost cells, without gaps or overlaps, so that
// wherever the view looks past the last cells it meets the map's own water.
struct BorderCase {
    const char* name;
    bool teach;
};
const BorderCase kBorders[] = {{"Region", false}, {"Tutorial", true}};

class GridBorder : public ::testing::TestWithParam<BorderCase> {};

TEST_P(GridBorder, RingsFollowTheLayoutOnTheCellSpacingAndHoldNoCell) {
    const HexGrid& grid = GridOf(GetParam().teach);
    constexpr int kDepth = 3;
    const auto border = grid.Border(kDepth);
    ASSERT_FALSE(border.empty());
    std::vector<hx::Vec2> centres;
    for (int n : grid.CreationOrder()) {
        centres.push_back({grid.WorldPosition(n).x, grid.WorldPosition(n).y});
    }
    int last = 1;
    for (const auto& place : border) {
        EXPECT_FALSE(grid.Contains(place.coord)) << place.coord.X << "," << place.coord.Y;
        EXPECT_EQ(grid.CellAt(place.world), -1) << "a border place over a cell";
        EXPECT_GE(place.depth, last) << "nearest rings first";
        EXPECT_LE(place.depth, kDepth);
        last = place.depth;
        // One step out from the ring inside it (the first ring: from a cell).
        bool inside = false;
        if (place.depth == 1) {
            for (HexCoord n : place.coord.Neighbours()) {
                inside = inside || grid.Contains(n);
            }
        }
        for (const auto& other : border) {
            inside = inside || (other.depth == place.depth - 1 && other.coord.IsNeighbour(place.coord));
        }
        EXPECT_TRUE(inside) << "place " << place.coord.X << "," << place.coord.Y << " of ring "
                            << place.depth;
        centres.push_back(place.world);
    }
    // The cells and the border stand on one lattice: no two centres closer than neighbours are.
    for (std::size_t i = 0; i < centres.size(); ++i) {
        for (std::size_t j = i + 1; j < centres.size(); ++j) {
            ASSERT_GT(hx::Vec2::distance(centres[i], centres[j]), HexGrid::kCellHeight - 0.05f)
                << i << " " << j;
        }
    }
}

TEST_P(GridBorder, CoversEveryPointNearTheMapWithoutAGap) {
    const HexGrid& grid = GridOf(GetParam().teach);
    const auto border = grid.Border(3);
    // Points in a strip around the map, a tenth of a unit apart: each lies in the hexagon of a cell or of
    // a border place (on a hexagon lattice, within a corner radius of the nearest centre).
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int n : grid.CreationOrder()) {
        const hx::Vec3 p = grid.WorldPosition(n);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // A cell and a half beyond the outermost centres: inside the third ring everywhere, corners included.
    const float margin = 1.5f * HexGrid::kCellHeight;
    int checked = 0;
    for (float x = minX - margin; x <= maxX + margin; x += 0.1f) {
        for (float y = minY - margin; y <= maxY + margin; y += 0.1f) {
            if (grid.CellAt({x, y}) >= 0) {
                continue;
            }
            float nearest = 1e9f;
            for (const auto& place : border) {
                nearest = std::min(nearest, hx::Vec2::distance(place.world, {x, y}));
            }
            ASSERT_LE(nearest, HexGrid::kCellRadius + 0.03f) << "a gap at " << x << "," << y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(HexGrid, GridBorder, ::testing::ValuesIn(kBorders), hxtest::CaseName{});

} // namespace
