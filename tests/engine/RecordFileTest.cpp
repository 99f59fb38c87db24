/*
 * Checks saving and loading of records as JSON files: the round trip, a missing file, a file with
 * only some fields, and files that cannot be read. Each test works on its own file name in a
 * common data folder and compares the whole record afterwards. Writes are queued, so a test that
 * looks at the disk directly has to flush first.
 */
#include "engine/platform/RecordFile.h"

#include "engine/platform/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace rftest {

// Covers a string, a number, a list and an optional list. The defaulted comparison lets a test
// show that no field changed.
struct Slot {
    std::string Name;
    int Floor = 0;
    std::vector<int> Cards;
    std::optional<std::vector<std::string>> Notes;
    HX_FIELDS(Name, Floor, Cards, Notes)
    bool operator==(const Slot&) const = default;
};

std::string dataFile(const std::string& name) {
    const char* dir = std::getenv("HEXMARCH_DATA_DIR");
    // An ASSERT cannot be used in a function that returns a value, so the failure is noted here
    // and the fallback folder lets the test go on.
    EXPECT_NE(dir, nullptr) << "CTest gives every test a data folder";
    return std::string(dir ? dir : "/tmp") + "/record-file-test/" + name;
}

// Reads past the engine's own file layer, in binary so that the bytes compare exactly. A file that
// cannot be opened gives an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Finds files beside the given one whose names start with its full name plus ".corrupt."; what
// follows is left open. The folder must exist, or the iterator throws.
std::vector<std::string> corruptCopies(const std::string& path) {
    std::vector<std::string> found;
    std::filesystem::path p(path);
    for (const auto& entry : std::filesystem::directory_iterator(p.parent_path())) {
        if (entry.path().filename().string().starts_with(p.filename().string() + ".corrupt.")) {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

TEST(RecordFile, SavedRecordLoadsBackBeforeAndAfterTheWriteLands) {
    const std::string path = dataFile("slot.json");
    // The notes are present but empty, which differs from having none and must survive the round
    // trip. The name checks text outside ASCII.
    Slot saved{"第一存档", 12, {3, 1, 4}, std::vector<std::string>{}};
    hx::saveRecordFile(path, saved);

    Slot pending;
    EXPECT_EQ(hx::loadRecordFile(path, pending), hx::LoadStatus::Ok) << "reads see queued writes";
    EXPECT_EQ(pending, saved);

    // Makes the queued write land, since slurp sees only what is on disk.
    hx::Files::flush();
    EXPECT_EQ(slurp(path), hx::toJson(saved));
    Slot onDisk;
    EXPECT_EQ(hx::loadRecordFile(path, onDisk), hx::LoadStatus::Ok);
    EXPECT_EQ(onDisk, saved);
}

// A missing file is an ordinary result: no error is logged and the caller's defaults stay.
TEST(RecordFile, MissingFileIsReportedQuietlyAndLeavesTheRecordAlone) {
    Slot slot{"defaults", 1, {7}, std::nullopt};
    const Slot before = slot;
    hx::Log::resetCounts();
    EXPECT_EQ(hx::loadRecordFile(dataFile("never-written.json"), slot), hx::LoadStatus::Missing);
    EXPECT_EQ(slot, before);
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Error), 0);
}

TEST(RecordFile, FieldsMissingFromTheFileKeepTheCallersValues) {
    const std::string path = dataFile("partial.json");
    // Only Floor is known to the record, so it changes from 1 to 5, the unknown key is ignored and
    // the rest stays.
    ASSERT_TRUE(hx::Files::writeSync(path, R"({"Floor": 5, "Unknown": [1]})"));
    Slot slot{"keep me", 1, {9}, std::nullopt};
    EXPECT_EQ(hx::loadRecordFile(path, slot), hx::LoadStatus::Ok);
    EXPECT_EQ(slot, (Slot{"keep me", 5, {9}, std::nullopt}));
}

TEST(RecordFile, UnparsableFileIsMovedAsideLoggedAndOutIsUntouched) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The wrong-shape entry has a valid Name before the bad Cards, so reading straight into the
    // caller's record would leave it half changed. 99999999999 is beyond a 32-bit int. The binary
    // entry gives its length of 11 because it begins with a zero byte, which would otherwise end
    // the string.
    const Case cases[] = {
        {"truncated.json", R"({"Name": "half", "Floor": 3, "Cards": [1, 2)"},
        {"wrong-shape.json", R"({"Name": "x", "Cards": {"a": 1}})"},
        {"overflow.json", R"({"Floor": 99999999999})"},
        {"empty.json", ""},
        {"binary.json", std::string("\x00\xff\xfe{garbage", 11)},
    };
    for (const auto& c : cases) {
        const std::string path = dataFile(c.name);
        ASSERT_TRUE(hx::Files::writeSync(path, c.bytes));
        Slot slot{"current", 2, {1, 2}, std::vector<std::string>{"n"}};
        const Slot before = slot;

        hx::Log::resetCounts();
        EXPECT_EQ(hx::loadRecordFile(path, slot), hx::LoadStatus::Unreadable) << c.name;
        EXPECT_EQ(slot, before) << c.name << ": a failed load must not leave a half-read record";
        EXPECT_GE(hx::Log::count(hx::LogLevel::Error), 1) << c.name;

        EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
        auto copies = corruptCopies(path);
        // Stops the test if there is no copy, since the first one is read next.
        ASSERT_EQ(copies.size(), 1u) << c.name;
        EXPECT_EQ(slurp(copies[0]), c.bytes) << "the unreadable bytes are kept, not destroyed";

        // With the bad file out of the way the slot is free again.
        EXPECT_EQ(hx::loadRecordFile(path, slot), hx::LoadStatus::Missing);
    }
}

} // namespace rftest
