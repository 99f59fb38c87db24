/*
 * Checks the queue that carries file writes and removals to the disk in the background, and what
 * callers see while operations still wait in it. Tests compare two views: the answer Files gives
 * at once, which has to include pending operations, and the bytes on the disk, read directly and
 * in most cases after a flush. Several tests queue a large write first, so that the small
 * operations behind it are still pending when they are looked at. Writes that are stopped or fail
 * must leave the old content whole and the queue running.
 */
#include "engine/platform/Files.h"

#include "Disk.h"
#include "engine/platform/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using hx::Files;

using hxtest::diskContent;
using hxtest::putOnDisk;

// Bytes that compress badly and contain NULs, so that a truncated or mangled copy cannot pass.
std::string noise(size_t size, uint32_t seed) {
    // A linear congruential generator, whose unsigned arithmetic wraps at 32 bits. The top byte is
    // used because the low bits of such a generator repeat after short periods. The same size and
    // seed give the same bytes.
    std::string out(size, '\0');
    for (char& c : out) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return out;
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("HEXMARCH_DATA_DIR");
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string. An unset or empty variable falls back to /tmp.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/hx-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // Writes create missing folders, so one still queued could bring the folder back after its
        // removal.
        Files::flush();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    std::string dir_;
};

TEST_F(FilesTest, ReadSeesQueuedWritesBeforeTheyReachTheDisk) {
    // A large write first keeps the worker busy, so the small ones below are still queued when read.
    const std::string big = noise(24u << 20, 1);
    Files::write(path("big.bin"), big);
    Files::write(path("a.txt"), "first");
    Files::write(path("a.txt"), "second");
    EXPECT_EQ(Files::read(path("a.txt")), "second");
    EXPECT_TRUE(Files::exists(path("a.txt")));

    const std::optional<std::string> pendingBig = Files::read(path("big.bin"));
    ASSERT_TRUE(pendingBig);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both 24 MiB strings on a mismatch.
    EXPECT_TRUE(*pendingBig == big);

    Files::flush();
    EXPECT_EQ(diskContent(path("a.txt")), "second");
    EXPECT_TRUE(diskContent(path("big.bin")) == big) << "the large write arrived intact";
    EXPECT_TRUE(Files::read(path("big.bin")) == big);
}

TEST_F(FilesTest, WriteThenRemoveReadsAsMissing) {
    putOnDisk(path("old.txt"), "on disk");
    Files::write(path("old.txt"), "replaced");
    // The removal is queued behind the write, so reads have to follow the latest operation on the
    // path, not the latest content.
    Files::remove(path("old.txt"));
    EXPECT_EQ(Files::read(path("old.txt")), std::nullopt);
    EXPECT_FALSE(Files::exists(path("old.txt")));
    Files::flush();
    EXPECT_FALSE(fs::exists(path("old.txt")));

    // And the other order: the write after the remove wins.
    Files::remove(path("again.txt"));
    Files::write(path("again.txt"), "back");
    EXPECT_EQ(Files::read(path("again.txt")), "back");
    Files::flush();
    EXPECT_EQ(diskContent(path("again.txt")), "back");
}

TEST_F(FilesTest, ExistsSeesPendingOperations) {
    putOnDisk(path("here.txt"), "x");
    EXPECT_FALSE(Files::exists(path("new.txt")));
    Files::write(path("big.bin"), noise(8u << 20, 2)); // keeps the worker busy
    // Pending empty content must stay distinct from a pending removal.
    Files::write(path("new.txt"), "");
    Files::remove(path("here.txt"));
    EXPECT_TRUE(Files::exists(path("new.txt"))) << "an empty file exists too";
    EXPECT_FALSE(Files::exists(path("here.txt")));
    EXPECT_EQ(Files::read(path("new.txt")), "");
    Files::flush();
    // The same answers as before the flush, now drawn from the disk instead of the queue.
    EXPECT_TRUE(Files::exists(path("new.txt")));
    EXPECT_FALSE(Files::exists(path("here.txt")));
    EXPECT_FALSE(Files::exists(dir_)) << "a folder is not a file";
}

TEST_F(FilesTest, InterleavedWritesEndWithTheLastOfEachPath) {
    const std::string names[] = {"p0", "p1", "p2", "p3"};
    for (int round = 0; round < 60; ++round) {
        for (int i = 0; i < 4; ++i) {
            // Spreads removals among the writes, shifted by one round from path to path. In the
            // last round, 59 % 7 = 3 removes p0, while 60, 61 and 62 leave 4, 5 and 6, so p1 to p3
            // end with "round 59".
            if ((round + i) % 7 == 3) {
                Files::remove(path(names[i]));
            } else {
                Files::write(path(names[i]), names[i] + " round " + std::to_string(round));
            }
        }
    }
    for (int i = 0; i < 4; ++i) {
        const bool removedLast = (59 + i) % 7 == 3;
        EXPECT_EQ(Files::read(path(names[i])),
                  removedLast ? std::nullopt : std::optional<std::string>(names[i] + " round 59"));
    }
    Files::flush();
    for (int i = 0; i < 4; ++i) {
        const bool removedLast = (59 + i) % 7 == 3;
        if (removedLast) {
            EXPECT_FALSE(fs::exists(path(names[i])));
        } else {
            EXPECT_EQ(diskContent(path(names[i])), names[i] + " round 59");
        }
    }
    for (const auto& entry : fs::directory_iterator(dir_)) {
        // The names have no dot, so an extension gives away a leftover temporary such as one with
        // ".tmp" in its name.
        EXPECT_EQ(entry.path().extension(), "") << "left behind: " << entry.path();
    }
}

TEST_F(FilesTest, WriteStoppedBeforeTheRenameLeavesTheOldFile) {
    ASSERT_TRUE(Files::writeSync(path("save.date"), "old content"));
    // Armed after the first write, as it stops the next one, whichever that is.
    Files::failNextWriteBeforeRenameForTests();
    Files::write(path("save.date"), "new content that never lands");
    Files::flush();
    // The failed write has left the queue, so reading falls back to the old file instead of
    // returning content that did not land.
    EXPECT_EQ(Files::read(path("save.date")), "old content");
    EXPECT_EQ(diskContent(path("save.date")), "old content");

    // Only that one write was stopped.
    Files::write(path("save.date"), "newer");
    Files::flush();
    EXPECT_EQ(diskContent(path("save.date")), "newer");
}

TEST_F(FilesTest, WriteSyncStoppedBeforeTheRenameFails) {
    ASSERT_TRUE(Files::writeSync(path("s.json"), "{}"));
    Files::failNextWriteBeforeRenameForTests();
    EXPECT_FALSE(Files::writeSync(path("s.json"), "{\"half\":"));
    EXPECT_EQ(diskContent(path("s.json")), "{}");
}

TEST_F(FilesTest, WriteSyncComesAfterQueuedWritesToThePath) {
    Files::write(path("big.bin"), noise(8u << 20, 3));
    Files::write(path("settings.json"), "queued");
    ASSERT_TRUE(Files::writeSync(path("settings.json"), "sync"));
    // Had writeSync overtaken the queue, "queued" would land during this flush and replace "sync".
    Files::flush();
    EXPECT_EQ(diskContent(path("settings.json")), "sync");
}

TEST_F(FilesTest, WritesCreateMissingFolders) {
    const std::string deep = path("a/b/c/file.txt");
    Files::write(deep, "deep");
    Files::flush();
    EXPECT_EQ(diskContent(deep), "deep");
    ASSERT_TRUE(Files::writeSync(path("x/y.txt"), "sync deep"));
    EXPECT_EQ(diskContent(path("x/y.txt")), "sync deep");
}

TEST_F(FilesTest, FailedWriteIsLoggedAndTheQueueGoesOn) {
    putOnDisk(path("plain"), "a file, not a folder");
    const int errors = hx::Log::count(hx::LogLevel::Error);
    Files::write(path("plain/child.txt"), "cannot land");
    Files::write(path("after.txt"), "fine");
    Files::flush();
    // Counted against the value taken before, since the log's counters go on from test to test,
    // and checked before the synchronous failure below can add to it.
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Error), errors + 1);
    EXPECT_EQ(Files::read(path("plain/child.txt")), std::nullopt);
    EXPECT_EQ(diskContent(path("plain")), "a file, not a folder");
    EXPECT_EQ(diskContent(path("after.txt")), "fine");
    EXPECT_FALSE(Files::writeSync(path("plain/child.txt"), "x"));
}

TEST_F(FilesTest, MoveAsideKeepsTheBytesUnderAStampedName) {
    putOnDisk(path("settings.json"), "{broken");
    const int warnings = hx::Log::count(hx::LogLevel::Warning);
    const std::string first = Files::moveAside(path("settings.json"));
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Warning), warnings + 1);
    EXPECT_FALSE(fs::exists(path("settings.json")));
    EXPECT_TRUE(std::regex_match(first, std::regex(".*/settings\\.json\\.corrupt\\.\\d{8}-\\d{6}"))) << first;
    EXPECT_EQ(first.rfind(path("settings.json.corrupt."), 0), 0u) << first;
    EXPECT_EQ(diskContent(first), "{broken");

    // A second one within the same second gets a counter instead of replacing the first.
    putOnDisk(path("settings.json"), "{broken again");
    // Occupies the first counter name, so that a move within the same second has to go on to "-2".
    putOnDisk(first + "-1", "taken as well");
    const std::string second = Files::moveAside(path("settings.json"));
    EXPECT_NE(second, first);
    // If the clock has moved on to the next second, the new name has another stamp and needs no
    // counter, so the suffix is checked only when the stamps agree.
    if (second.rfind(first, 0) == 0) {
        EXPECT_EQ(second, first + "-2");
    }
    EXPECT_EQ(diskContent(first), "{broken");
    EXPECT_EQ(diskContent(second), "{broken again");

    EXPECT_EQ(Files::moveAside(path("missing.json")), "");
}

TEST_F(FilesTest, MoveAsideWaitsForQueuedWritesToThePath) {
    Files::write(path("big.bin"), noise(8u << 20, 4));
    Files::write(path("bad.date"), "garbage");
    // The file may not be on the disk yet. Moving without waiting would find nothing and return an
    // empty name, as for missing.json above.
    const std::string moved = Files::moveAside(path("bad.date"));
    ASSERT_NE(moved, "");
    EXPECT_EQ(diskContent(moved), "garbage");
    Files::flush();
    EXPECT_FALSE(fs::exists(path("bad.date"))) << "the queued write must not land after the move";
}

TEST_F(FilesTest, ShutdownTwiceThenTheQueueStillWorks) {
    Files::write(path("one.txt"), "1");
    Files::shutdown();
    // No flush comes before this, so shutdown itself has to finish the queued write.
    EXPECT_EQ(diskContent(path("one.txt")), "1");
    Files::shutdown();
    // A write after shutdown has to set the queue going again.
    Files::write(path("two.txt"), "2");
    Files::flush();
    EXPECT_EQ(diskContent(path("two.txt")), "2");
    Files::shutdown();
}

TEST_F(FilesTest, ReadOfMissingFileIsQuiet) {
    const int errors = hx::Log::count(hx::LogLevel::Error);
    EXPECT_EQ(Files::read(path("nothing.here")), std::nullopt);
    EXPECT_EQ(Files::read(path("no/folder/either")), std::nullopt);
    // A missing file is an ordinary answer, not a fault, even when its folder is missing too.
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Error), errors);
}

} // namespace
