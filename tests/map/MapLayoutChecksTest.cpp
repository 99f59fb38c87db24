// The packer's checks of the map layouts, run as the build runs them: the repository's content with one
// mistake put into a layout (or into the layout table), packed with --check; the mistake fails the pack
// and the message names the file, the line and the cell.

#include "CaseName.h"
#include "game/map/HexGrid.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// An unset HEXMARCH_CONTENT_DIR gives an empty path rather than a failure; SetUp takes that, like
// a missing binary, as the sign to skip the case.
fs::path Hexpack() {
    const char* content = std::getenv("HEXMARCH_CONTENT_DIR");
    return content ? fs::path(content) / "tools" / "hexpack" : fs::path();
}

// Read in binary so the bytes come back as they stand on disk. A file that cannot be opened yields
// an empty string, not an error.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A layout file as half rows: the cell at (X, Y) is the two characters at column 2 X after the bar.
class LayoutText {
public:
    explicit LayoutText(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            lines_.push_back(line);
        }
    }
    std::string Text() const {
        std::string out;
        for (const std::string& l : lines_) {
            out += l + "\n";
        }
        return out;
    }
    // Rows are found by the number before their bar, not by their place in the file, so comment
    // lines and swapped rows do no harm. The reference points into lines_: writing through it
    // edits the layout, and adding or removing lines ends its use.
    std::string& Line(int Y) {
        for (std::string& l : lines_) {
            const std::size_t bar = l.find('|');
            // The order matters: std::stoi throws on text that is no number, so it runs only once
            // a comment line or a line without a bar is ruled out.
            if (!l.empty() && l[0] != '#' && bar != std::string::npos && std::stoi(l.substr(0, bar)) == Y) {
                return l;
            }
        }
        ADD_FAILURE() << "no half row " << Y;
        return lines_.front();
    }
    std::string Get(HexCoord c) {
        std::string& l = Line(c.Y);
        // For X 2 the token starts 1 + 2 * 2 = 5 characters after the bar and takes two: the
        // ground first, then what stands on it.
        return l.substr(l.find('|') + 1 + 2 * static_cast<std::size_t>(c.X), 2);
    }
    // The token must be exactly two characters long; any other length would shift every cell to
    // its right in the half row.
    void Set(HexCoord c, const std::string& token) {
        std::string& l = Line(c.Y);
        l.replace(l.find('|') + 1 + 2 * static_cast<std::size_t>(c.X), 2, token);
    }
    // Every cell whose two characters pass `test`, by cell number.
    std::vector<int> Find(const HexGrid& grid, const std::function<bool(const std::string&)>& test) {
        std::vector<int> out;
        // NumberLimit only bounds the loop and Contains drops the numbers the grid does not use.
        // The result is in ascending order, so the cases can take front() as the lowest matching
        // cell and back() as the highest.
        for (int n = 0; n < grid.NumberLimit(); ++n) {
            if (grid.Contains(n) && test(Get(grid.CoordOf(n)))) {
                out.push_back(n);
            }
        }
        return out;
    }
    std::vector<std::string>& Lines() { return lines_; }

private:
    std::vector<std::string> lines_;
};

class LayoutChecks : public ::testing::Test {
protected:
    // Stays empty when SetUp skips, which TearDown checks before deleting anything.
    fs::path root;
    fs::path content;
    // What the packer wrote to stderr in the latest Check; each run replaces it.
    std::string errors;

    void SetUp() override {
        if (Hexpack().empty() || !fs::exists(Hexpack())) {
            GTEST_SKIP() << "hexpack is not built in this tree";
        }
        const fs::path source = fs::path(HEXMARCH_SOURCE_DIR) / "content";
        const char* data = std::getenv("HEXMARCH_DATA_DIR");
        // One directory per test name, so cases do not share files. A parameterized test's name
        // holds a slash and so becomes two nested levels, which create_directories makes.
        root = fs::path(data ? data : fs::temp_directory_path().string()) /
               ("layouts-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run left behind; copy_file below would throw on a file that
        // already exists.
        fs::remove_all(root);
        content = root / "content";
        fs::create_directories(content / "tables");
        fs::create_directories(content / "maps");
        // The repository's content, with its own copies of what the cases change.
        for (const auto& entry : fs::directory_iterator(source)) {
            const std::string name = entry.path().filename().string();
            if (name != "maps" && name != "tables") {
                // A link is enough for what no case changes, and remove_all in TearDown deletes
                // the link itself without following it into the repository.
                fs::create_directory_symlink(entry.path(), content / name);
            }
        }
        for (const char* dir : {"tables", "maps"}) {
            for (const auto& entry : fs::directory_iterator(source / dir)) {
                fs::copy_file(entry.path(), content / dir / entry.path().filename());
            }
        }
    }
    void TearDown() override {
        if (!root.empty()) {
            fs::remove_all(root);
        }
    }

    // Reads the case's own copy, so a second call in the same test sees the mistakes already
    // written, not the repository's text.
    LayoutText Layout(const std::string& file) { return LayoutText(ReadAll(content / "maps" / file)); }
    void Write(const std::string& relative, const std::string& text) {
        fs::remove(content / relative);
        std::ofstream(content / relative, std::ios::binary) << text;
    }

    // Runs the packer through the shell, drops its stdout and keeps its stderr for the
    // expectations. Returns the exit code, or -1 when the process did not exit normally.
    int Check() {
        const fs::path log = root / "stderr.txt";
        const std::string command = Hexpack().string() + " --content " + content.string() + " --out " +
                                    (root / "AB").string() +
                                    " --check --only AB/datebm.date > /dev/null 2> " + log.string();
        const int status = std::system(command.c_str());
        errors = ReadAll(log);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The place and the message are looked for separately, anywhere in the output, so further
    // errors in the same run do not disturb a case.
    void ExpectError(const std::string& where, const std::string& what) {
        EXPECT_NE(Check(), 0);
        EXPECT_NE(errors.find(where), std::string::npos) << errors;
        EXPECT_NE(errors.find(what), std::string::npos) << errors;
    }
};

// The baseline for the other cases: unchanged content passes, so a failure there comes from the
// mistake put in.
TEST_F(LayoutChecks, TheRepositorysLayoutsPass) {
    EXPECT_EQ(Check(), 0) << errors;
}

TEST_F(LayoutChecks, AnUnknownTerrainOrBuildingFails) {
    LayoutText map = Layout("Map02.txt");
    const HexCoord c = HexGrid::Region().CoordOf(100);
    map.Set(c, "q.");
    Write("maps/Map02.txt", map.Text());
    ExpectError("maps/Map02.txt: row ", "field cell 100 (X 2, Y 11): unknown terrain 'q'");

    map.Set(c, "gZ");
    Write("maps/Map02.txt", map.Text());
    ExpectError("maps/Map02.txt: row ", "field cell 100 (X 2, Y 11): unknown building or event 'Z'");
}

TEST_F(LayoutChecks, EveryCellWrittenAndNothingBetweenThem) {
    LayoutText map = Layout("Map03.txt");
    std::string& line = map.Line(11);
    const std::string whole = line;
    // Neighbouring cells of a half row lie two X apart (cell 100 at X 2, cell 107 at X 16), so a
    // cell and its gap take four characters. `line` refers into the map, so the cut is already in
    // map.Text().
    line = line.substr(0, line.size() - 4);
    Write("maps/Map03.txt", map.Text());
    ExpectError("maps/Map03.txt", "cell 107 (X 16, Y 11): missing: every cell of a half row is written");

    line = whole;
    // The character after the bar is column 0, so bar + 3 is column 2, the one the message names.
    line[line.find('|') + 3] = 'x'; // the gap after the first cell of an odd half row
    Write("maps/Map03.txt", map.Text());
    ExpectError("maps/Map03.txt", "half row 11, column 2: 'x' stands between cells");
}

TEST_F(LayoutChecks, HalfRowsInOrderAndAllOfThem) {
    LayoutText map = Layout("Map04.txt");
    std::vector<std::string>& lines = map.Lines();
    const auto first =
        std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l[0] != '#'; });
    // The file runs from half row 22 down to 0. After the swap 21 comes first, and the packer asks
    // for 22 in its place.
    std::iter_swap(first, first + 1);
    Write("maps/Map04.txt", map.Text());
    ExpectError("maps/Map04.txt", "expected half row 22 here");

    LayoutText cut = Layout("Map04.txt");
    // The last line is half row 0, hence a missing range of "0 down to 0".
    cut.Lines().pop_back();
    Write("maps/Map04.txt", cut.Text());
    ExpectError("maps/Map04.txt", "the half rows 0 down to 0 are missing");

    fs::remove(content / "maps" / "Map07.txt");
    ExpectError("maps/Map07.txt", "missing map layout");
}

TEST_F(LayoutChecks, IslandsOnTheSeaBuildingsOnLandPortsByTheSea) {
    const HexGrid& grid = HexGrid::Region();
    LayoutText map = Layout("Map06.txt");
    const std::vector<int> land = map.Find(grid, [](const std::string& t) { return t == "g." || t == "e."; });
    const std::vector<int> sea = map.Find(grid, [](const std::string& t) { return t == "~."; });
    ASSERT_FALSE(land.empty());
    ASSERT_FALSE(sea.empty());
    // A land cell whose neighbours are all land too.
    int inland = -1;
    for (int n : land) {
        const auto around = grid.Neighbours(n);
        // Six neighbours mean the cell is not on the rim of the grid, where some would be absent.
        if (around.size() == 6 && std::none_of(around.begin(), around.end(),
                                               [&](int m) { return map.Get(grid.CoordOf(m))[0] == '~'; })) {
            inland = n;
            break;
        }
    }
    ASSERT_GE(inland, 0);
    // Three mistakes go into one file and must all be reported by a single run. Each changed cell
    // stays land or sea as it was, so the inland cell still has no sea beside it.
    map.Set(grid.CoordOf(land.front()), "gI");
    map.Set(grid.CoordOf(sea.front()), "~T");
    map.Set(grid.CoordOf(inland), "g[");
    Write("maps/Map06.txt", map.Text());
    EXPECT_NE(Check(), 0);
    // The " (" after the number keeps cell 12 from matching a message about cell 123.
    for (const std::string& message : std::vector<std::string>{
             "cell " + std::to_string(land.front()) + " (", "an island stands on the sea",
             "cell " + std::to_string(sea.front()) + " (", "a building stands on land",
             "cell " + std::to_string(inland) + " (", "a port needs the sea next to it"}) {
        EXPECT_NE(errors.find(message), std::string::npos) << message << "\n" << errors;
    }
}

TEST_F(LayoutChecks, ARegionKeepsAnEndCityThatNeverBecomesTheMainCity) {
    const HexGrid& grid = HexGrid::Region();
    LayoutText map = Layout("Map02.txt");
    const std::vector<int> candidates = map.Find(grid, [](const std::string& t) { return t[1] == '1'; });
    ASSERT_EQ(candidates.size(), 2u);
    // The lowest candidate made an end city: entered from the near side, that end city is the main city.
    map.Set(grid.CoordOf(candidates.front()), map.Get(grid.CoordOf(candidates.front())).substr(0, 1) + "X");
    Write("maps/Map02.txt", map.Text());
    ExpectError("cell " + std::to_string(candidates.front()) + " (",
                "this end city would become the main city (act 1)");

    // This reads back the file with the candidate turned into an end city above; the loop clears
    // that one too, since it now also carries an X.
    LayoutText none = Layout("Map02.txt");
    for (int n : none.Find(grid, [](const std::string& t) { return t[1] == 'X'; })) {
        none.Set(grid.CoordOf(n), none.Get(grid.CoordOf(n)).substr(0, 1) + ".");
    }
    Write("maps/Map02.txt", none.Text());
    ExpectError("maps/Map02.txt", "no end city is left (act 1)");

    // On an edge region, the last act turns the second candidate into a city: with only one end city and
    // that one second, none is left then.
    LayoutText one = Layout("Map08.txt");
    const std::vector<int> ends = one.Find(grid, [](const std::string& t) { return t[1] == 'X'; });
    ASSERT_EQ(ends.size(), 2u);
    // Find is ascending, so the higher end city goes and the lower one stays as the only one; the
    // ground character is kept.
    one.Set(grid.CoordOf(ends.back()), one.Get(grid.CoordOf(ends.back())).substr(0, 1) + ".");
    Write("maps/Map08.txt", one.Text());
    ExpectError("maps/Map08.txt", "no end city is left (act 3)");
}

TEST_F(LayoutChecks, EveryFixedCellCanBeReachedFromTheMainCity) {
    const HexGrid& grid = HexGrid::Region();
    LayoutText map = Layout("Map05.txt");
    const std::vector<int> towns = map.Find(grid, [](const std::string& t) { return t[1] == 'T'; });
    ASSERT_FALSE(towns.empty());
    const int town = towns.front();
    // Every way into the town leads over one of its neighbours, so closing the whole ring cuts it
    // off while the town itself stays unchanged.
    for (int n : grid.Neighbours(town)) {
        map.Set(grid.CoordOf(n), "m.");
    }
    Write("maps/Map05.txt", map.Text());
    ExpectError("cell " + std::to_string(town) + " (", "cannot be reached from the main city");
}

TEST_F(LayoutChecks, TheTutorialMapFixesItsMainCity) {
    LayoutText map = Layout("TeachMap.txt");
    // The tutorial map has its own grid, so its cell numbers must be turned into coordinates by
    // Teach(), not Region().
    const std::vector<int> main =
        map.Find(HexGrid::Teach(), [](const std::string& t) { return t[1] == 'H'; });
    ASSERT_EQ(main.size(), 1u);
    map.Set(HexGrid::Teach().CoordOf(main.front()), "g.");
    Write("maps/TeachMap.txt", map.Text());
    ExpectError("maps/TeachMap.txt", "the tutorial map fixes its main city (H)");
}

struct TableCase {
    const char* name;
    // Edits the parsed table in place; the test then writes the result over the case's copy.
    std::function<void(nlohmann::json&)> change; // of GridDateBase.json
    const char* message;
};

const TableCase kTables[] = {
    {"LayoutAlsoInTheTable",
     [](nlohmann::json& t) {
         // The nested braces build an object, {"GrassList": [1]}. Its content is beside the point:
         // the field's presence is the mistake.
         t["Map03"] = {{"GrassList", {1}}};
     },
     "field Map03: layouts are drawn in maps/Map03.txt: leave this field out of the table"},
    {"BuildingWithoutTemplate",
     [](nlohmann::json& t) {
         // Every Town entry is emptied, so no other one can still supply the template.
         for (auto& entry : t["BuildGoDates"]) {
             if (entry["GridBuildType"] == "Town") {
                 entry["EarthGo"] = "";
             }
         }
     },
     "field BuildGoDates: no building template for Town"},
    {"TooFewNames",
     [](nlohmann::json& t) {
         // A braced list of strings becomes a JSON array, here with two names where four are
         // needed.
         t["GaoTa"] = {"白石城", "观星堡"};
     },
     "field GaoTa: needs at least 4 names, has 2"},
    {"TooFewPorts", [](nlohmann::json& t) { t["Pool"] = {"北湾港"}; },
     "field Pool: needs at least 2 names, has 1"},
};

// Takes the content copy, Check and ExpectError from LayoutChecks and runs them once for each
// entry of kTables.
class LayoutTable : public LayoutChecks, public ::testing::WithParamInterface<TableCase> {};

TEST_P(LayoutTable, MistakesInTheLayoutTableFail) {
    nlohmann::json table = nlohmann::json::parse(ReadAll(content / "tables" / "GridDateBase.json"));
    GetParam().change(table);
    Write("tables/GridDateBase.json", table.dump(1));
    ExpectError("tables/GridDateBase.json", GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Map, LayoutTable, ::testing::ValuesIn(kTables), hxtest::CaseName{});

} // namespace
