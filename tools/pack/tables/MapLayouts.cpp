/*
 * Turns the drawn maps into the layout fields of the tables and checks that they can be played.
 * Each text goes through Parse into a Layout keyed by cell number, then through ToMapDate into its
 * table field; only a layout that parsed without a mistake goes on to the placement and act
 * checks. The act checks pick the main city for each act and entry side and flood the map from it.
 * Problems are appended to one shared issue list rather than stopping the run, so one pack can
 * report many. The building types met on the way are collected, and the template check at the end
 * relies on that set being full.
 */
#include "tools/pack/tables/MapLayouts.h"

#include "game/map/HexGrid.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace hexpack {
namespace {

namespace fs = std::filesystem;
using GridType = TableEnums::GridType;
using Build = TableEnums::GridBuildType;
using MapDate = GridDateBase::MapDate;

// An empty result means an unknown character, which Parse reports together with its cell.
std::optional<GridType> TerrainOf(char c) {
    switch (c) {
    case '~':
        return GridType::Sea;
    case 'f':
        return GridType::Forest;
    case 'e':
        return GridType::Earth;
    case 'd':
        return GridType::Dust;
    case 'g':
        return GridType::Grass;
    case 's':
        return GridType::Snowland;
    case 'z':
        return GridType::Zork;
    case 'w':
        return GridType::Swamp;
    case 'c':
        return GridType::City;
    case 'm':
        return GridType::Mountain;
    default:
        return std::nullopt;
    }
}

// The default value stands for a cell with nothing on it, the meaning of '.'.
struct Feature {
    Build build = Build::None;
    int event = 0;
};

// '.' is nothing; any other character not listed is unknown.
std::optional<Feature> FeatureOf(char c) {
    // The event numbers steer the later checks. '1', 'H' and 'X' share event 1, which makes all
    // three main-city candidates in CheckActs. Events 1 to 7 make the cell count as land in
    // IsLand, while 73, 86 and 88 leave that to the terrain.
    switch (c) {
    case '.':
        return Feature{};
    case '1':
        return Feature{Build::None, 1};
    case 'H':
        return Feature{Build::MainCity, 1};
    case 'X':
        return Feature{Build::EndCity, 1};
    case 'C':
        return Feature{Build::City, 2};
    case 'T':
        return Feature{Build::Town, 3};
    case '[':
        return Feature{Build::PoolW, 4};
    case ']':
        return Feature{Build::PoolE, 4};
    case '<':
        return Feature{Build::GateW, 5};
    case '>':
        return Feature{Build::GateE, 5};
    case 'A':
        return Feature{Build::WarCollege, 7};
    case 'M':
        return Feature{Build::MagicCollege, 6};
    case 'I':
        return Feature{Build::Island, 86};
    case '?':
        return Feature{Build::None, 73};
    case '!':
        return Feature{Build::None, 88};
    default:
        return std::nullopt;
    }
}

// One layout as read: terrain and fixed feature per cell number, and the text line each came from.
struct Layout {
    // Path shown in the issues, such as "maps/Map01.txt".
    std::string file;
    // Borrowed, so the grid must outlive the layout. Parse needs it set beforehand.
    const HexGrid* grid = nullptr;
    std::map<int, GridType> terrain;
    std::map<int, Feature> features; // fixed cells only
    // Parse fills this for each cell it stores, so looking up the line of any cell in features
    // cannot fail.
    std::map<int, int> line;
    // Set by Parse when the whole text was read without an issue; until then the maps may have
    // gaps.
    bool complete = false;
};

std::string CellName(const HexGrid& grid, int number) {
    const HexCoord c = grid.CoordOf(number);
    return "cell " + std::to_string(number) + " (X " + std::to_string(c.X) + ", Y " + std::to_string(c.Y) +
           ")";
}

// Binary mode leaves the bytes as they are on disk, so Parse removes the '\r' of Windows line ends
// itself.
bool ReadText(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// Reads the half rows from the top of the map (highest Y) down to 0.
void Parse(const std::string& text, Layout& out, std::vector<TableIssue>& issues) {
    const HexGrid& grid = *out.grid;
    // The top half row is derived from the grid, so the same parser serves the region and the
    // tutorial map.
    int maxY = 0;
    for (int n : grid.CreationOrder()) {
        maxY = std::max(maxY, grid.CoordOf(n).Y);
    }
    auto issue = [&](int line, std::string field, std::string message) {
        issues.push_back({out.file, line, std::move(field), std::move(message)});
    };
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    // The half row expected next. It drops by one per accepted row and ends at -1 once row 0 has
    // been read.
    int nextY = maxY;
    bool ok = true;
    while (std::getline(in, raw)) {
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        // Blank lines and lines whose first non-space character is '#' are skipped, but still
        // count in the line number.
        const std::size_t first = raw.find_first_not_of(' ');
        if (first == std::string::npos || raw[first] == '#') {
            continue;
        }
        // The label before the bar may be padded with spaces: " 22|" gives "22". Allowing digits
        // only, and three at most, means std::stoi can neither throw nor overflow; anything else
        // leaves Y at -1 and is reported below.
        const std::size_t bar = raw.find('|');
        int Y = -1;
        if (bar != std::string::npos) {
            const std::string label = raw.substr(0, bar);
            const std::size_t a = label.find_first_not_of(' ');
            const std::size_t b = label.find_last_not_of(' ');
            const std::string digits = a == std::string::npos ? "" : label.substr(a, b - a + 1);
            if (!digits.empty() && digits.size() <= 3 &&
                digits.find_first_not_of("0123456789") == std::string::npos) {
                Y = std::stoi(digits);
            }
        }
        if (bar == std::string::npos || Y < 0) {
            issue(lineNumber, "", "expected a half row: its number, '|' and the cells");
            ok = false;
            continue;
        }
        // After a wrong number the parser carries on from the row it found, so one lost line gives
        // one issue and not one for each row after it. With 20 expected and 19 found, 19 is
        // reported and read, and 18 is expected next. A row above the top has no cells to read and
        // is skipped.
        if (Y != nextY) {
            issue(lineNumber, "half row " + std::to_string(Y),
                  nextY < 0 ? "more half rows than the map has"
                            : "expected half row " + std::to_string(nextY) + " here (rows run from " +
                                  std::to_string(maxY) + " down to 0)");
            ok = false;
            if (Y < 0 || Y > maxY) {
                continue;
            }
            nextY = Y;
        }
        --nextY;
        const std::string cells = raw.substr(bar + 1);
        std::set<std::size_t> used;
        // NumberAt is negative where the half row has no cell, so this walk visits just the cells
        // that exist.
        for (int X = 0; X <= 17; ++X) {
            const int number = grid.NumberAt({X, Y});
            if (number < 0) {
                continue;
            }
            // X 3 sits in columns 6 and 7 after the bar. Both are marked as used even when the
            // line is too short, so the stray-character pass below judges only what lies between
            // cells.
            const std::size_t col = static_cast<std::size_t>(2 * X);
            used.insert(col);
            used.insert(col + 1);
            const std::string field = CellName(grid, number);
            // Both characters must be there: with 7 characters after the bar, X 3 lacks column 7
            // and is reported as missing. Trailing cells are therefore never assumed to be empty.
            if (col + 1 >= cells.size()) {
                issue(lineNumber, field, "missing: every cell of a half row is written");
                ok = false;
                continue;
            }
            // Both characters are looked up before either is reported, so a cell with two mistakes
            // gives two issues.
            const auto terrain = TerrainOf(cells[col]);
            const auto feature = FeatureOf(cells[col + 1]);
            if (!terrain) {
                issue(lineNumber, field, std::string("unknown terrain '") + cells[col] + "'");
                ok = false;
            }
            if (!feature) {
                issue(lineNumber, field, std::string("unknown building or event '") + cells[col + 1] + "'");
                ok = false;
            }
            // Terrain and line are stored together, and only for a fully understood cell, so a
            // feature never lacks either.
            if (terrain && feature) {
                out.terrain[number] = *terrain;
                if (feature->build != Build::None || feature->event != 0) {
                    out.features[number] = *feature;
                }
                out.line[number] = lineNumber;
            }
        }
        // Finds characters in columns that belong to no cell, which also catches a row shifted by
        // one column. Spaces there are fine; a tab is reported.
        for (std::size_t col = 0; col < cells.size(); ++col) {
            if (used.count(col) == 0 && cells[col] != ' ') {
                issue(lineNumber, "half row " + std::to_string(Y) + ", column " + std::to_string(col),
                      std::string("'") + cells[col] + "' stands between cells");
                ok = false;
            }
        }
    }
    // The text ended too early. If row 3 was the last one read, nextY is 2 and rows 2 down to 0
    // are reported; an empty file reports them all. No single line is to blame, hence -1.
    if (nextY >= 0) {
        issue(-1, "", "the half rows " + std::to_string(nextY) + " down to 0 are missing");
        ok = false;
    }
    out.complete = ok;
}

// Sea has no list, so sea cells are left out of the result. Both maps iterate by cell number, so
// the lists come out ascending and do not depend on the order of the text.
MapDate ToMapDate(const Layout& layout) {
    MapDate m;
    std::map<GridType, std::vector<int>*> lists = {
        {GridType::Forest, &m.ForestList},     {GridType::Earth, &m.EarthList},
        {GridType::Dust, &m.DustList},         {GridType::Grass, &m.GrassList},
        {GridType::Snowland, &m.SnowlandList}, {GridType::Zork, &m.ZorkList},
        {GridType::Swamp, &m.SwampList},       {GridType::City, &m.CityList},
        {GridType::Mountain, &m.MountainList}};
    for (const auto& [number, terrain] : layout.terrain) {
        if (auto it = lists.find(terrain); it != lists.end()) {
            it->second->push_back(number);
        }
    }
    for (const auto& [number, f] : layout.features) {
        m.RigidGridDates.push_back({number, f.build, f.event});
    }
    return m;
}

// A cell without stored terrain counts as neither sea nor mountain.
bool IsSea(const Layout& l, int n) {
    auto it = l.terrain.find(n);
    return it != l.terrain.end() && it->second == GridType::Sea;
}

bool IsMountain(const Layout& l, int n) {
    auto it = l.terrain.find(n);
    return it != l.terrain.end() && it->second == GridType::Mountain;
}

Build BuildAt(const Layout& l, int n) {
    auto it = l.features.find(n);
    return it == l.features.end() ? Build::None : it->second.build;
}

// Ports matter twice: they are land through their event 4, and they are also where Reachable may
// change between land and sea.
bool IsPort(const Layout& l, int n) {
    const Build b = BuildAt(l, n);
    return b == Build::PoolW || b == Build::PoolE;
}

// A fixed building of events 1..7 turns its cell into land (City terrain) whatever was drawn under it.
bool IsLand(const Layout& l, int n) {
    // The event is tested before the terrain, so a candidate '1' drawn on a mountain is passable.
    // An island has event 86 and stays sea; a storm cell follows the terrain drawn under it.
    auto it = l.features.find(n);
    if (it != l.features.end() && it->second.event >= 1 && it->second.event <= 7) {
        return true;
    }
    return !IsSea(l, n) && !IsMountain(l, n);
}

// Cells reachable from `start` walking on land, and by sea from a port.
std::set<int> Reachable(const Layout& l, int start) {
    const HexGrid& grid = *l.grid;
    std::set<int> seen = {start};
    std::deque<int> open = {start};
    while (!open.empty()) {
        const int a = open.front();
        open.pop_front();
        for (int b : grid.Neighbours(a)) {
            // A way from a city to an island runs by land steps to a port, by a sea step onto the
            // water and on over sea cells. A step from plain land straight onto the sea satisfies
            // neither rule, so without a port the sea stays closed.
            const bool landStep = IsLand(l, a) && IsLand(l, b);
            const bool seaStep = (IsSea(l, a) || IsPort(l, a)) && (IsSea(l, b) || IsPort(l, b)) &&
                                 (IsSea(l, a) || IsSea(l, b));
            // The insert must come after the step test, or a blocked neighbour would be marked as
            // reached. It also ensures a cell is queued only once, which ends the loop.
            if ((landStep || seaStep) && seen.insert(b).second) {
                open.push_back(b);
            }
        }
    }
    return seen;
}

// Looks at the drawn terrain and not at IsLand, which would accept a building with events 1 to 7
// anywhere. Cells that carry only an event ('1', '?', '!') pass here, since they have no building.
void CheckPlacement(const Layout& l, std::vector<TableIssue>& issues) {
    for (const auto& [n, f] : l.features) {
        const int line = l.line.at(n);
        const std::string field = CellName(*l.grid, n);
        const bool sea = IsSea(l, n);
        if (f.build == Build::Island && !sea) {
            issues.push_back({l.file, line, field, "an island stands on the sea"});
        } else if (f.build != Build::None && f.build != Build::Island && (sea || IsMountain(l, n))) {
            issues.push_back({l.file, line, field, "a building stands on land (not on sea or mountain)"});
        }
        if (IsPort(l, n)) {
            // Without sea beside it a port could never be used to board in Reachable.
            const auto around = l.grid->Neighbours(n);
            if (std::none_of(around.begin(), around.end(), [&](int b) { return IsSea(l, b); })) {
                issues.push_back({l.file, line, field, "a port needs the sea next to it"});
            }
        }
    }
}

// The hero's main city and the end cities left for a region entered in `act` from one side.
void CheckActs(const Layout& l, const std::vector<int>& acts, bool teach, std::vector<TableIssue>& issues) {
    // An end city has event 1 as well, so it is a candidate too; whether it would really become
    // the main city is tested per act below.
    std::vector<int> candidates;
    std::optional<int> fixedMain;
    for (const auto& [n, f] : l.features) {
        if (f.event == 1) {
            candidates.push_back(n);
        }
        if (f.build == Build::MainCity) {
            fixedMain = n;
        }
    }
    // The tutorial does not choose among candidates: its H is the only one kept, whatever else has
    // event 1. Without an H the problem is reported and the remaining candidates are still
    // checked.
    if (teach) {
        if (!fixedMain) {
            issues.push_back({l.file, -1, "", "the tutorial map fixes its main city (H)"});
        }
        if (std::none_of(l.features.begin(), l.features.end(),
                         [](const auto& e) { return e.second.build == Build::EndCity; })) {
            issues.push_back({l.file, -1, "", "the tutorial map needs an end city (X)"});
        }
        if (fixedMain) {
            candidates = {*fixedMain};
        }
    }
    // The code below takes the first and last candidate, so an empty list must stop here.
    if (candidates.empty()) {
        issues.push_back({l.file, -1, "", "no main-city candidate (1 or H)"});
        return;
    }
    std::set<std::string> reported;
    auto report = [&](int line, const std::string& field, const std::string& message) {
        if (reported.insert(field + message).second) {
            issues.push_back({l.file, line, field, message});
        }
    };
    for (int act : acts) {
        // Entering from the near side takes the lowest candidate number, from the far side the
        // highest.
        for (bool back : {false, true}) {
            std::vector<int> c = candidates;
            std::sort(c.begin(), c.end());
            std::set<int> turned;
            // In act 3 the second-lowest candidate turns into a city and is out of the choice.
            // Candidates 12, 40 and 77 leave 12 and 77, one for each side; 12 and 40 leave 12 for
            // both. The cell is remembered in turned because, if it was an end city, it no longer
            // counts as one.
            if (!teach && act == 3 && c.size() > 1) {
                turned.insert(c[1]);
                c.erase(c.begin() + 1);
            }
            // A fixed main city wins from both sides as long as it is still a candidate; if act 3
            // has turned it, the lowest or highest remaining one is taken.
            const int main = fixedMain && std::count(c.begin(), c.end(), *fixedMain)
                                 ? *fixedMain
                                 : (back ? c.back() : c.front());
            const std::string when =
                "act " + std::to_string(act) + (back ? ", entered from the far side" : "");
            // The remaining checks start from the main city, so they are skipped when that choice
            // is already wrong.
            if (!teach && BuildAt(l, main) == Build::EndCity) {
                report(l.line.at(main), CellName(*l.grid, main),
                       "this end city would become the main city (" + when + ")");
                continue;
            }
            bool endLeft = false;
            for (const auto& [n, f] : l.features) {
                endLeft = endLeft || (f.build == Build::EndCity && n != main && turned.count(n) == 0);
            }
            if (!endLeft) {
                report(-1, "", "no end city is left (" + when + ")");
            }
            // Every fixed cell must be reached, not only cities: an island needs a port that the
            // main city can reach, and an event cell on a mountain fails unless its event is 1 to
            // 7.
            const std::set<int> reach = Reachable(l, main);
            for (const auto& [n, f] : l.features) {
                if (reach.count(n) == 0) {
                    report(l.line.at(n), CellName(*l.grid, n),
                           "cannot be reached from the main city at " + CellName(*l.grid, main) + " (" +
                               when + ")");
                }
            }
        }
    }
}

// Indexed by region - 1.
const char* const kRegionFiles[9] = {"Map01.txt", "Map02.txt", "Map03.txt", "Map04.txt", "Map05.txt",
                                     "Map06.txt", "Map07.txt", "Map08.txt", "Map09.txt"};

// The acts each region is played in: act 1 on an edge of the 3 x 3 world, act 2 in a corner, act 3 on an
// edge again; the middle region is never played and is checked as a corner.
std::vector<int> ActsOf(int region) {
    // With the regions numbered 1 to 9 row by row, the edges are 2, 4, 6 and 8, and the odd
    // numbers are the corners and the middle 5.
    return region % 2 == 0 ? std::vector<int>{1, 3} : std::vector<int>{2};
}

// An entry with an empty EarthGo does not count as a template; one filled entry per building type
// is enough.
void CheckTemplates(const GridDateBase& grid, const std::set<Build>& used, std::vector<TableIssue>& issues) {
    std::set<Build> have;
    for (const auto& entry : grid.BuildGoDates) {
        if (!entry.EarthGo.empty()) {
            have.insert(entry.GridBuildType);
        }
    }
    for (Build b : used) {
        if (have.count(b) == 0) {
            issues.push_back({"tables/GridDateBase.json", -1, "BuildGoDates",
                              "no building template for " + std::string(hx::enumName(b).value_or("?"))});
        }
    }
}

void CheckNames(const GridDateBase& grid, std::vector<TableIssue>& issues) {
    // A country gives at most three cities a map: four names keep them apart (the last is never drawn
    // before the list is refilled).
    const std::pair<const char*, const std::vector<std::string>*> lists[] = {
        {"GaoTa", &grid.GaoTa},   {"MuYuan", &grid.MuYuan},   {"QiQiu", &grid.QiQiu},
        {"YiNa", &grid.YiNa},     {"WanLin", &grid.WanLin},   {"ShengJiao", &grid.ShengJiao},
        {"LongYa", &grid.LongYa}, {"ShenYun", &grid.ShenYun}, {"ShenPu", &grid.ShenPu},
        {"Town", &grid.Town},     {"Pool", &grid.Pool},       {"Island", &grid.Island}};
    for (const auto& [name, list] : lists) {
        // Ports and islands need only two names. A Town list with three names is reported, a Pool
        // list with two passes.
        const std::size_t least = std::string(name) == "Pool" || std::string(name) == "Island" ? 2 : 4;
        if (list->size() < least) {
            issues.push_back(
                {"tables/GridDateBase.json", -1, name,
                 "needs at least " + std::to_string(least) + " names, has " + std::to_string(list->size())});
        }
    }
}

} // namespace

void readMapLayouts(const fs::path& contentDir, TableSet& tables, std::vector<TableIssue>& issues) {
    // Buildings generation itself can place, besides those the layouts fix.
    std::set<Build> used = {Build::City,         Build::Town,       Build::MainCity,
                            Build::MagicCollege, Build::WarCollege, Build::Island};
    MapDate* regions[9] = {&tables.grid.Map01, &tables.grid.Map02, &tables.grid.Map03,
                           &tables.grid.Map04, &tables.grid.Map05, &tables.grid.Map06,
                           &tables.grid.Map07, &tables.grid.Map08, &tables.grid.Map09};
    // Loads one map and writes its table field. An empty result means the file was missing or had
    // mistakes; the field is then left untouched and the caller skips the act checks.
    auto load = [&](const char* name, const HexGrid& grid, MapDate& target, const std::string& tableField,
                    const std::string& tableFile) -> std::optional<Layout> {
        // The table files are read before this runs, so a field that differs from its default was
        // written there by hand. It is reported, and the drawing is still read so that its own
        // mistakes show in the same pack.
        if (!(target == MapDate{})) {
            issues.push_back(
                {tableFile, -1, tableField,
                 "layouts are drawn in maps/" + std::string(name) + ": leave this field out of the table"});
        }
        Layout layout;
        layout.file = "maps/" + std::string(name);
        layout.grid = &grid;
        std::string text;
        if (!ReadText(contentDir / "maps" / name, text)) {
            issues.push_back({layout.file, -1, "", "missing map layout"});
            return std::nullopt;
        }
        Parse(text, layout, issues);
        // Checking a map with gaps would raise further issues that only follow from the first
        // ones.
        if (!layout.complete) {
            return std::nullopt;
        }
        target = ToMapDate(layout);
        // Collected before the checks, so buildings of a layout with placement mistakes still need
        // their templates.
        for (const auto& entry : layout.features) {
            if (entry.second.build != Build::None) {
                used.insert(entry.second.build);
            }
        }
        CheckPlacement(layout, issues);
        return layout;
    };
    for (int region = 1; region <= 9; ++region) {
        const char* file = kRegionFiles[region - 1];
        const std::string field = "Map0" + std::to_string(region);
        if (auto layout =
                load(file, HexGrid::Region(), *regions[region - 1], field, "tables/GridDateBase.json")) {
            CheckActs(*layout, ActsOf(region), false, issues);
        }
    }
    // The tutorial map belongs to the hero table, has its own grid and is checked for act 1 only.
    if (auto layout = load("TeachMap.txt", HexGrid::Teach(), tables.heroes.TeachMapDate, "TeachMapDate",
                           "tables/HeroDate.json")) {
        CheckActs(*layout, {1}, true, issues);
    }
    // Must follow all loads, because they add the layouts' buildings to used.
    CheckTemplates(tables.grid, used, issues);
    CheckNames(tables.grid, issues);
}

} // namespace hexpack
