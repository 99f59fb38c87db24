/*
 * Checks the settings store: typed values kept in memory, written as JSON to settings.json and
 * read back on first use after a reset. Each test gets its own temporary folder, and restart()
 * imitates a new program start by saving, flushing the file queue and forgetting everything in
 * memory. The tests cover exact round trips, type mismatches, dirty tracking and damaged files.
 * Damaged or partly understood files must leave a copy beside the original, which the tests find
 * by its name prefix. Settings, Files and Paths are used through static calls, so SetUp and
 * TearDown have to put them back in order.
 */
#include "engine/platform/Settings.h"

#include "CaseName.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using hx::Settings;

// Binary mode keeps every byte as stored, so damaged content can be compared exactly. A file that
// cannot be opened gives an empty string.
std::string diskContent(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("HEXMARCH_DATA_DIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/hx-settings-XXXXXX";
        // mkdtemp replaces the six X characters in place, which is why it gets the string's own
        // writable buffer and why the pattern is the folder's name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The path is switched before the reset, so the next read looks in the new folder and
        // finds no settings there.
        hx::Paths::overrideForTests(dir_, "");
        Settings::reset();
    }
    void TearDown() override {
        // Queued writes must finish while the folder still exists and the paths still point to it;
        // only then may both go.
        hx::Files::flush();
        Settings::reset();
        hx::Paths::reset();
        std::error_code ec;
        // With an error code the call reports failure without throwing, so leftovers do not turn a
        // passed test into a failed one.
        fs::remove_all(dir_, ec);
    }
    // What a restart does to the store: forget everything, read the file again.
    static void restart() {
        Settings::save();
        // Without the flush the file queue could answer the next read, and the test would not show
        // what reached the disk.
        hx::Files::flush();
        Settings::reset();
    }
    std::string file() const { return dir_ + "/settings.json"; }
    std::vector<std::string> corruptCopies() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            // rfind with position 0 can only match at the very start, so this tests for a prefix.
            if (entry.path().filename().string().rfind("settings.json.corrupt.", 0) == 0) {
                out.push_back(entry.path().string());
            }
        }
        return out;
    }

    std::string dir_;
};

TEST_F(SettingsTest, ValuesSurviveARestart) {
    Settings::setInt("Volume", 7);
    Settings::setInt("Lowest", std::numeric_limits<int>::min());
    Settings::setFloat("Speed", 1.5f);
    Settings::setString("Name", "Ålesund \"quoted\"\n\\ tab\t");
    Settings::setString("Empty", "");
    restart();
    EXPECT_TRUE(fs::exists(file()));
    EXPECT_EQ(Settings::getInt("Volume"), 7);
    EXPECT_EQ(Settings::getInt("Lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(Settings::getFloat("Speed"), 1.5f);
    EXPECT_EQ(Settings::getString("Name"), "Ålesund \"quoted\"\n\\ tab\t");
    EXPECT_TRUE(Settings::has("Empty"));
    // A stored empty string is a value like any other; the default is only for entries that are
    // missing or of another type.
    EXPECT_EQ(Settings::getString("Empty", "default"), "");
}

TEST_F(SettingsTest, ARestartBeforeTheDiskWriteStillSeesTheValues) {
    Settings::setInt("Volume", 3);
    Settings::save();
    Settings::reset(); // no flush: the file queue answers the read
    EXPECT_EQ(Settings::getInt("Volume"), 3);
}

TEST_F(SettingsTest, DecimalsReadBackBitEqual) {
    // Covers both zeros, the smallest and largest normal values, subnormal numbers, a fraction
    // without an exact binary form and the infinities, which JSON numbers cannot express.
    const float values[] = {0.1f,
                            1.2f,
                            1.0f,
                            -0.0f,
                            0.0f,
                            1.0f / 3.0f,
                            FLT_MIN,
                            FLT_MAX,
                            -FLT_MAX,
                            std::numeric_limits<float>::denorm_min(),
                            1e-40f,
                            1e10f,
                            16777216.0f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    int i = 0;
    for (float v : values) {
        Settings::setFloat("f" + std::to_string(i++), v);
    }
    // NaN is kept out of the array because only its being NaN is checked, not its exact bits.
    Settings::setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    restart();
    i = 0;
    for (float v : values) {
        const std::string key = "f" + std::to_string(i++);
        ASSERT_TRUE(Settings::has(key)) << key;
        // Comparing bits tells -0.0 from 0.0, which == would call equal. The default 42 is not
        // among the values, so a lost entry cannot pass by accident.
        EXPECT_EQ(std::bit_cast<uint32_t>(Settings::getFloat(key, 42.0f)), std::bit_cast<uint32_t>(v)) << v;
        EXPECT_EQ(Settings::getInt(key, 42), 42) << "a decimal stays a decimal: " << v;
    }
    EXPECT_TRUE(std::isnan(Settings::getFloat("nan")));
}

TEST_F(SettingsTest, OtherTypeGivesTheDefault) {
    Settings::setInt("i", 5);
    Settings::setFloat("f", 2.0f);
    Settings::setString("s", "7");
    for (int pass = 0; pass < 2; ++pass) { // in memory, then from the file
        EXPECT_EQ(Settings::getFloat("i", 2.5f), 2.5f);
        EXPECT_EQ(Settings::getString("i", "d"), "d");
        EXPECT_EQ(Settings::getInt("f", 9), 9);
        EXPECT_EQ(Settings::getString("f", "d"), "d");
        EXPECT_EQ(Settings::getInt("s", 9), 9);
        EXPECT_EQ(Settings::getFloat("s", 0.5f), 0.5f);
        EXPECT_EQ(Settings::getInt("missing", -1), -1);
        EXPECT_TRUE(Settings::has("i") && Settings::has("f") && Settings::has("s"));
        // Runs at the end of the pass, so the first pass sees the values as set and the second
        // sees them as read from the file.
        restart();
    }
    // Setting another type replaces the entry.
    Settings::setString("i", "now text");
    // Were the old integer still stored beside the new text, this would return 5.
    EXPECT_EQ(Settings::getInt("i", -1), -1);
    EXPECT_EQ(Settings::getString("i"), "now text");
}

TEST_F(SettingsTest, HasRemoveAndRemoveAll) {
    Settings::setInt("a", 1);
    Settings::setInt("b", 2);
    Settings::remove("a");
    EXPECT_FALSE(Settings::has("a"));
    EXPECT_EQ(Settings::getInt("a", -1), -1);
    restart();
    EXPECT_FALSE(Settings::has("a"));
    EXPECT_TRUE(Settings::has("b"));
    Settings::removeAll();
    EXPECT_FALSE(Settings::has("b"));
    restart();
    EXPECT_FALSE(Settings::has("b")) << "removeAll is saved too";
}

TEST_F(SettingsTest, OnlyRealChangesMarkTheStoreDirty) {
    EXPECT_FALSE(Settings::dirty());
    Settings::setInt("a", 1);
    EXPECT_TRUE(Settings::dirty());
    Settings::save();
    EXPECT_FALSE(Settings::dirty());
    Settings::setInt("a", 1);
    Settings::remove("missing");
    // The first NaN is a real change and is saved at once, so that the second one alone decides
    // the check below.
    Settings::setFloat("n", std::numeric_limits<float>::quiet_NaN());
    Settings::save();
    Settings::setFloat("n", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(Settings::dirty()) << "the same NaN again is no change";
    Settings::setFloat("z", 0.0f);
    Settings::save();
    // 0.0f == -0.0f is true, so a plain comparison would miss this change and the sign would never
    // be saved.
    Settings::setFloat("z", -0.0f);
    EXPECT_TRUE(Settings::dirty()) << "-0 differs from 0";
}

TEST_F(SettingsTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // Holds Volume 4, so the cases that cut it in half or append text to it also show that nothing
    // is taken from a file that fails later on.
    const std::string valid = "{\"version\": 1, \"ints\": {\"Volume\": 4}, \"floats\": {}, \"strings\": {}}";
    // Each is damaged in one way: broken syntax, a top level that is no object, a section of the
    // wrong type, a cut or overlong file, or bytes that are not UTF-8.
    const std::string cases[] = {
        "",
        "{not json",
        "[1, 2]",
        "42",
        "\"text\"",
        "{\"ints\": [1]}",
        "{\"ints\": 5}",
        "{\"strings\": \"x\"}",
        valid.substr(0, valid.size() / 2),
        valid + " trailing",
        "\xff\xfe{}",
        "{\"strings\": {\"s\": \"\xc3\x28\"}}", // invalid UTF-8
    };
    for (const std::string& bytes : cases) {
        {
            std::ofstream out(file(), std::ios::binary);
            out << bytes;
        }
        Settings::reset();
        // Counted after the reset because the file is only read by the first getter, and exactly
        // one error must come from that.
        const int errors = hx::Log::count(hx::LogLevel::Error);
        EXPECT_EQ(Settings::getInt("Volume", -1), -1) << bytes;
        EXPECT_EQ(hx::Log::count(hx::LogLevel::Error), errors + 1) << bytes;
        EXPECT_FALSE(fs::exists(file())) << bytes;
        const std::vector<std::string> copies = corruptCopies();
        ASSERT_EQ(copies.size(), 1u) << bytes;
        EXPECT_EQ(diskContent(copies[0]), bytes) << "never silently destroyed";
        // Clears the copy away so that the next case can again expect exactly one.
        fs::remove(copies[0]);

        // And the store works afterwards.
        Settings::setInt("Volume", 8);
        restart();
        EXPECT_EQ(Settings::getInt("Volume"), 8) << bytes;
        fs::remove(file());
    }
}

// A file of ours with entries this build does not take: read on, but what a rewrite would lose is kept.
struct DroppedCase {
    const char* name;
    const char* text;
    // Whether reading this text must leave a copy of the original behind.
    bool copied;
};

const DroppedCase kDroppedCases[] = {
    {"CleanFile", R"({"version": 1, "ints": {"Volume": 4}, "floats": {}, "strings": {"Name": "kept"}})",
     false},
    // 's' read as 'r': every int setting (the chosen slot among them) would go with the next save.
    {"FlippedSectionName",
     R"({"version": 1, "intr": {"Volume": 4}, "floats": {}, "strings": {"Name": "kept"}})", true},
    {"EntryOfTheWrongType",
     R"({"version": 1, "ints": {"Volume": "4"}, "floats": {}, "strings": {"Name": "kept"}})", true},
    {"NewerBuildsFile",
     R"({"version": 2, "ints": {}, "floats": {}, "strings": {"Name": "kept"}, "badges": {}})", true},
};

// Reuses the temporary folder and helpers of SettingsTest, and runs the test once for each row of
// the table.
class SettingsDroppedTest : public SettingsTest, public ::testing::WithParamInterface<DroppedCase> {};

TEST_P(SettingsDroppedTest, KeepsOneCopyOfWhatARewriteWouldLoseAndReadsTheRest) {
    {
        std::ofstream out(file(), std::ios::binary);
        out << GetParam().text;
    }
    Settings::reset();
    // Name is intact in every row, so it must be read whatever is wrong elsewhere. This getter
    // also triggers the load that makes the copy.
    EXPECT_EQ(Settings::getString("Name"), "kept");
    // File work goes through a queue, so it has to finish before the folder is listed.
    hx::Files::flush();
    const std::vector<std::string> copies = corruptCopies();
    ASSERT_EQ(copies.size(), GetParam().copied ? 1u : 0u);
    if (GetParam().copied) {
        EXPECT_EQ(diskContent(copies[0]), GetParam().text);
    }

    // Later starts read the rewritten file: nothing more is dropped, no further copy.
    restart();
    const int warnings = hx::Log::count(hx::LogLevel::Warning);
    EXPECT_EQ(Settings::getString("Name"), "kept");
    restart();
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Warning), warnings);
    // Compared with the earlier number and not with zero, since the first copy is meant to stay.
    EXPECT_EQ(corruptCopies().size(), copies.size());
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsDroppedTest, ::testing::ValuesIn(kDroppedCases), hxtest::CaseName{});

TEST_F(SettingsTest, WrongShapedEntriesAreSkippedOthersKept) {
    const std::string text = R"({
        "version": 1,
        "ints": {"a": 1, "b": "x", "c": 1.5, "d": {"n": [1, {"deep": []}]}, "e": 99999999999,
                 "f": true, "g": null, "h": -2147483648, "i": [1], "after": 5},
        "floats": {"f1": 2, "f2": "nan", "f3": true, "f4": 1e39, "f5": "-inf", "f6": "word", "f7": -0.0},
        "strings": {"s1": "ok", "s2": 3, "s3": ["x"], "s4": "\u00e9\u0000z"},
        "unknown": {"z": [1, 2, {"y": 3}]},
        "future": 3
    })";
    const int warnings = hx::Log::count(hx::LogLevel::Warning);
    ASSERT_TRUE(Settings::parseForTests(text));
    // One warning for each thing skipped: seven ints (b, c, d, e, f, g, i), three floats (f3, f4,
    // f6), two strings (s2, s3) and the two unknown top-level keys. Nested values add none of
    // their own.
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Warning), warnings + 14);

    EXPECT_EQ(Settings::getInt("a"), 1);
    EXPECT_EQ(Settings::getInt("h"), std::numeric_limits<int>::min());
    EXPECT_EQ(Settings::getInt("after"), 5) << "reading goes on after a skipped nested value";
    // The entries e and f4 have the right kind but do not fit an int or a float. The keys z and n
    // sit inside skipped values and must not surface as settings.
    for (const char* skipped : {"b", "c", "d", "e", "f", "g", "i", "f3", "f4", "f6", "s2", "s3", "z", "n"}) {
        EXPECT_FALSE(Settings::has(skipped)) << skipped;
    }
    // A whole number is accepted in the floats section, although the reverse, 1.5 among the ints,
    // is not.
    EXPECT_EQ(Settings::getFloat("f1"), 2.0f);
    EXPECT_TRUE(std::isnan(Settings::getFloat("f2")));
    EXPECT_EQ(Settings::getFloat("f5"), -std::numeric_limits<float>::infinity());
    // The default is positive, so a negative sign can only come from the stored -0.0.
    EXPECT_TRUE(std::signbit(Settings::getFloat("f7", 1.0f)));
    EXPECT_EQ(Settings::getString("s1"), "ok");
    // The length is given because the text contains a zero byte: two bytes for the accented
    // letter, the zero and the z.
    EXPECT_EQ(Settings::getString("s4"), std::string("\xc3\xa9\0z", 4));
}

TEST_F(SettingsTest, FileIsReadableJsonWithOneSectionPerType) {
    Settings::setInt("Volume", 7);
    Settings::setFloat("Whole", 3.0f);
    Settings::setFloat("Tenth", 0.1f);
    Settings::setString("Name", "x");
    restart();
    const nlohmann::json json = nlohmann::json::parse(diskContent(file()));
    EXPECT_EQ(json["version"], 1);
    EXPECT_EQ(json["ints"]["Volume"], 7);
    EXPECT_TRUE(json["floats"]["Whole"].is_number_float()) << "3.0f must not come back as an int";
    EXPECT_EQ(json["floats"]["Tenth"].get<double>(), 0.1) << "shortest text, not 0.10000000149011612";
    EXPECT_EQ(json["strings"]["Name"], "x");
    // The version and the three sections, nothing else.
    EXPECT_EQ(json.size(), 4u);
}

TEST_F(SettingsTest, InvalidUtf8IsReplacedSoTheFileStaysReadable) {
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xff escape.
    Settings::setString("bad", std::string("a\xff"
                                           "b"));
    Settings::setInt("other", 1);
    restart();
    EXPECT_TRUE(corruptCopies().empty());
    EXPECT_EQ(Settings::getInt("other"), 1);
    // The single bad byte becomes the three UTF-8 bytes of U+FFFD, and its neighbours stay.
    EXPECT_EQ(Settings::getString("bad"), "a\xef\xbf\xbd"
                                          "b");
}

TEST_F(SettingsTest, SerialisedFormParsesBackToTheSameText) {
    Settings::setInt("i", -3);
    Settings::setFloat("f", 1e-40f);
    // Control characters test the escaping, as the subnormal float above tests the number format.
    Settings::setString("s", "\x01\x7f");
    const std::string first = Settings::serializeForTests();
    ASSERT_TRUE(Settings::parseForTests(first));
    EXPECT_EQ(Settings::serializeForTests(), first);
    // The setters had marked the store dirty; after parsing, memory matches the text it was read
    // from, so nothing is left to save.
    EXPECT_FALSE(Settings::dirty());
}

} // namespace
