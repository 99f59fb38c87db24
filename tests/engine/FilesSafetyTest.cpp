// Files under faults: what stands where a file should be, files too large to take, two programs on one
// folder, leftovers of interrupted writes and the outcome reports the game shows the player.

#include "CaseName.h"
#include "Disk.h"
#include "Processes.h"
#include "engine/platform/DataLock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RecordFile.h"
#include "engine/platform/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using hx::Files;
using Status = hx::Files::ReadStatus;

using hxtest::diskContent;
using hxtest::putOnDisk;

// Directory iteration has no defined order, so the names are sorted to let tests compare them with
// a literal list.
std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        out.push_back(entry.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

struct Sample {
    int Volume = 0;
    std::string Name;
    HX_FIELDS(Volume, Name)
};

// Gives each test its own scratch folder as the data folder, with an empty settings store and no
// write reports left from earlier tests. Settings are read again at the first access after a
// reset, so a test can put a settings file in place after SetUp and still have it loaded.
class FilesSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        hx::Paths::overrideForTests(dir_, "");
        hx::Settings::reset();
        Files::takeWriteReports();
    }
    void TearDown() override {
        // Queued writes have to land while the scratch folder still exists and the paths still
        // point to it; the folder object is destroyed after TearDown.
        Files::flush();
        hx::Settings::reset();
        hx::Paths::reset();
    }
    std::string path(const std::string& name) const { return scratch_ / name; }

    hxtest::ScratchDir scratch_{"hx-safety"};
    // Members are initialised in the order of declaration, so scratch_ has to stay above dir_.
    const std::string dir_ = scratch_.path();
};

// ---- What stands where a file should be ----

struct Impostor {
    const char* name;
    // The path must still be free: mkfifo and create_symlink fail on an existing name.
    void (*make)(const std::string& path);
};

const Impostor kImpostors[] = {
    {"NamedPipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    {"LinkToDevZero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
    {"Folder", [](const std::string& p) { fs::create_directory(p); }},
};

// Runs each case once for every kind of impostor, on top of the scratch folder set up by the base
// fixture.
class FilesImpostorTest : public FilesSafetyTest, public ::testing::WithParamInterface<Impostor> {};

TEST_P(FilesImpostorTest, ReadRefusesItAtOnceWithoutBlocking) {
    GetParam().make(path("x.json"));
    const int errors = hx::Log::count(hx::LogLevel::Error);
    // A blocking open of the pipe, or reading the device to its end, would never come back here.
    EXPECT_EQ(Files::load(path("x.json")).status, Status::NotAFile);
    EXPECT_EQ(Files::read(path("x.json")), std::nullopt);
    EXPECT_FALSE(Files::exists(path("x.json")));
    // Asks for at least one error, leaving open how many of the three calls above log one.
    EXPECT_GE(hx::Log::count(hx::LogLevel::Error), errors + 1);
}

TEST_P(FilesImpostorTest, AsSettingsItIsMovedAsideAndTheStoreStartsEmpty) {
    GetParam().make(path("settings.json"));
    // This first access loads the store, meets the impostor and moves it aside, which the folder
    // listing below confirms.
    EXPECT_FALSE(hx::Settings::has("Music"));
    EXPECT_EQ(hx::Settings::getInt("Music", 7), 7);
    const std::vector<std::string> names = namesIn(dir_);
    ASSERT_EQ(names.size(), 1u);
    // rfind with position 0 tests for a prefix; the rest of the name is a time stamp that differs
    // from run to run.
    EXPECT_EQ(names[0].rfind("settings.json.corrupt.", 0), 0u) << names[0];

    hx::Settings::setInt("Music", 3);
    hx::Settings::save();
    Files::flush();
    // Forgets the values in memory, so the 3 read below has to come from the file on disk.
    hx::Settings::reset();
    EXPECT_EQ(hx::Settings::getInt("Music"), 3) << "a real settings file took its place";
}

TEST_P(FilesImpostorTest, AsARecordFileItIsMovedAsideAndTheRecordKept) {
    GetParam().make(path("slot.json"));
    Sample sample{4, "kept"};
    EXPECT_EQ(hx::loadRecordFile(path("slot.json"), sample), hx::LoadStatus::Unreadable);
    EXPECT_EQ(sample.Volume, 4);
    // symlink_status looks at the link itself. A plain exists would follow it to /dev/zero and say
    // nothing about whether the link is gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path("slot.json"))));
    // One entry left means the impostor was renamed, not deleted.
    EXPECT_EQ(namesIn(dir_).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FilesImpostorTest, ::testing::ValuesIn(kImpostors), hxtest::CaseName{});

// ---- Size cap ----

TEST_F(FilesSafetyTest, FileOverTheCapIsRefused) {
    putOnDisk(path("big.json"), std::string(4096, 'x'));
    // The cap is inclusive: 4096 bytes pass with a cap of 4096 and are refused with 4095.
    EXPECT_EQ(Files::load(path("big.json"), 4096).status, Status::Ok);
    EXPECT_EQ(Files::load(path("big.json"), 4095).status, Status::TooLarge);
    EXPECT_EQ(diskContent(path("big.json")).size(), 4096u) << "refusing leaves the file alone";
}

TEST_F(FilesSafetyTest, OversizedSettingsAreMovedAside) {
    // Valid JSON, just far beyond what a settings file of ours can be.
    putOnDisk(path("settings.json"), "{\"strings\":{\"Name\":\"" + std::string(2u << 20, 'a') + "\"}}");
    // The value alone is 2 MiB (2 << 20 bytes). The name is valid and present in the text, so its
    // absence here shows that the file was refused for its size.
    EXPECT_FALSE(hx::Settings::has("Name"));
    const std::vector<std::string> names = namesIn(dir_);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("settings.json.corrupt.", 0), 0u) << names[0];
}

// ---- Temporary files ----

TEST_F(FilesSafetyTest, StaleTemporariesOfEarlierRunsAreRemovedOthersKept) {
    // A temporary carrying this process's own id may belong to a write still under way, so the
    // cleanup has to spare it.
    const std::string own = "own.json.tmp." + std::to_string(::getpid()) + ".1";
    for (const char* name : {"a.json.tmp", "b.json.tmp.999999.3", "c.json.tmpx", "d.json.tmp.12.x", "e.tmp.1",
                             "keep.json", "f.json.corrupt.20240101-000000"}) {
        putOnDisk(path(name), "x");
    }
    putOnDisk(path(own), "in flight");
    fs::create_directory(path("g.json.tmp")); // not a file of ours

    // The two are a.json.tmp, with no numbers, and b.json.tmp.999999.3, with another process's id
    // and a counter. The others stay: "tmpx" is a different suffix, "12.x" has no numeric counter,
    // "e.tmp.1" has one number instead of two, and g.json.tmp is a folder.
    EXPECT_EQ(Files::removeStaleTemporaries(dir_), 2);
    EXPECT_EQ(namesIn(dir_),
              (std::vector<std::string>{"c.json.tmpx", "d.json.tmp.12.x", "e.tmp.1",
                                        "f.json.corrupt.20240101-000000", "g.json.tmp", "keep.json", own}));
}

TEST_F(FilesSafetyTest, AWriteLeavesNoTemporaryBehindAndKeepsAForeignOneIntact) {
    // A file with a temporary-looking name of another process must never be used or truncated.
    const std::string foreign = path("p.json.tmp.1.1");
    putOnDisk(foreign, "someone else's");
    for (int i = 0; i < 20; ++i) {
        Files::write(path("p.json"), "round " + std::to_string(i));
    }
    ASSERT_TRUE(Files::writeSync(path("p.json"), "sync"));
    Files::flush();
    EXPECT_EQ(diskContent(path("p.json")), "sync");
    EXPECT_EQ(diskContent(foreign), "someone else's");
    EXPECT_EQ(namesIn(dir_), (std::vector<std::string>{"p.json", "p.json.tmp.1.1"}));
}

// Child of TwoProgramsWritingOneFileNeverLeaveItEmptyOrMixed: writes its own text to one file again and
// again, as a second copy of the game would.
TEST(FilesChild, DISABLED_WriteOneFileInALoop) {
    const std::string target = hxtest::childEnv("HX_TARGET");
    const std::string tag = hxtest::childEnv("HX_TAG");
    ASSERT_FALSE(target.empty());
    // The tag stands at both ends around 65536 copies of its letter, so a text that is cut short
    // or mixed with the other program's differs from both whole texts.
    const std::string body = tag + std::string(64 * 1024, tag[0]) + tag;
    int failures = 0;
    for (int i = 0; i < 150; ++i) {
        Files::write(target, body);
        // Every third round also writes synchronously, so that both ways of writing compete for
        // the file.
        if (i % 3 == 0) {
            failures += Files::writeSync(target, body) ? 0 : 1;
        }
    }
    Files::flush();
    // Queued writes return no result, so their failures are known from the reports alone. A failed
    // synchronous write may count twice, which does no harm as the exit code depends on zero or
    // not zero.
    for (const Files::WriteReport& r : Files::takeWriteReports()) {
        failures += r.ok ? 0 : 1;
    }
    // _Exit skips the rest of the test program, so the parent sees exactly 0 or 10. It would also
    // drop writes still queued, hence the flush above.
    std::_Exit(failures == 0 ? 0 : 10);
}

TEST_F(FilesSafetyTest, TwoProgramsWritingOneFileNeverLeaveItEmptyOrMixed) {
    const std::string target = path("dangan1.filedate");
    const hxtest::Spawned a =
        hxtest::runChildTest("FilesChild.DISABLED_WriteOneFileInALoop", {"HX_TARGET=" + target, "HX_TAG=A"});
    const hxtest::Spawned b =
        hxtest::runChildTest("FilesChild.DISABLED_WriteOneFileInALoop", {"HX_TARGET=" + target, "HX_TAG=B"});
    ASSERT_GT(a.pid, 0);
    ASSERT_GT(b.pid, 0);
    const std::string wholeA = "A" + std::string(64 * 1024, 'A') + "A";
    const std::string wholeB = "B" + std::string(64 * 1024, 'B') + "B";
    // While both run, every look at the file finds one whole text (or no file yet).
    int looks = 0;
    int bad = 0;
    int statusA = 0;
    int statusB = 0;
    bool aDone = false;
    bool bDone = false;
    while (!aDone || !bDone) {
        if (fs::exists(target)) {
            const std::string now = diskContent(target);
            ++looks;
            bad += now == wholeA || now == wholeB ? 0 : 1;
        }
        // The short circuit matters: once a child has been reaped, another waitpid on it returns
        // -1, and without the remembered flag the loop would not end.
        aDone = aDone || ::waitpid(a.pid, &statusA, WNOHANG) == a.pid;
        bDone = bDone || ::waitpid(b.pid, &statusB, WNOHANG) == b.pid;
    }
    EXPECT_EQ(hxtest::exitCode(statusA), 0) << "writes of the first program failed";
    EXPECT_EQ(hxtest::exitCode(statusB), 0) << "writes of the second program failed";
    EXPECT_EQ(bad, 0) << "of " << looks << " looks";
    const std::string last = diskContent(target);
    // Which program writes last is left to chance, so either whole text is right.
    EXPECT_TRUE(last == wholeA || last == wholeB);
    EXPECT_EQ(namesIn(dir_), std::vector<std::string>{"dangan1.filedate"}) << "no temporary left behind";
}

// ---- Write reports ----

TEST_F(FilesSafetyTest, EveryWriteReportsItsOutcomeInOrder) {
    putOnDisk(path("plain"), "a file, not a folder");
    Files::write(path("ok.json"), "1");
    // Fails because "plain" is a regular file and cannot serve as a folder.
    Files::write(path("plain/child.json"), "cannot land");
    // Lets both queued writes report before the synchronous one starts, which fixes the order
    // checked below.
    Files::flush();
    EXPECT_FALSE(Files::writeSync(path("plain/other.json"), "no"));
    const std::vector<Files::WriteReport> reports = Files::takeWriteReports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].path, path("ok.json"));
    EXPECT_TRUE(reports[0].ok);
    EXPECT_EQ(reports[1].path, path("plain/child.json"));
    EXPECT_FALSE(reports[1].ok);
    EXPECT_NE(reports[1].error, 0);
    EXPECT_FALSE(reports[1].reason.empty());
    EXPECT_FALSE(reports[2].ok);
    EXPECT_TRUE(Files::takeWriteReports().empty()) << "taken once";
}

TEST_F(FilesSafetyTest, ReportsNobodyTakesStayBounded) {
    // Goes 40 past the limit. All writes share one path, so the count reaches the limit only if
    // each is reported separately instead of being merged with the next.
    for (std::size_t i = 0; i < Files::kMaxReports + 40; ++i) {
        Files::write(path("r.json"), std::to_string(i));
    }
    Files::flush();
    const std::vector<Files::WriteReport> reports = Files::takeWriteReports();
    EXPECT_EQ(reports.size(), Files::kMaxReports);
}

TEST_F(FilesSafetyTest, KeepCopyLandsBeforeALaterRewrite) {
    putOnDisk(path("dangan2.filedate"), "as read");
    // The copy is made from the bytes handed in, not from the file, so it keeps what was read even
    // though the rewrite is queued right behind it.
    const std::string copy = Files::keepCopy(path("dangan2.filedate"), "as read");
    Files::write(path("dangan2.filedate"), "rewritten");
    Files::flush();
    EXPECT_EQ(copy.rfind(path("dangan2.filedate.corrupt."), 0), 0u) << copy;
    EXPECT_EQ(diskContent(copy), "as read");
    EXPECT_EQ(diskContent(path("dangan2.filedate")), "rewritten");
    EXPECT_NE(Files::keepCopy(path("dangan2.filedate"), "again"), copy) << "a second copy gets its own name";
}

// ---- One game per data folder ----

// Child of the lock tests: takes the lock, says so in a file, then waits to be killed.
TEST(DataLockChild, DISABLED_HoldTheLock) {
    // The child is a process of its own and does not have the parent's override, so it has to be
    // pointed at the same folder before taking the lock.
    hx::Paths::overrideForTests(hxtest::childEnv("HX_DIR"), "");
    if (hx::DataLock::acquire() != hx::DataLock::Result::Acquired) {
        std::_Exit(11);
    }
    // Written after the lock is taken, so a parent that sees this file knows the lock is held.
    putOnDisk(hxtest::childEnv("HX_DIR") + "/held", "yes");
    for (;;) {
        ::pause();
    }
}

// Adds the lock to the scratch folder. TearDown releases it before the base fixture resets the
// paths, as the lock file lives in that folder.
class DataLockTest : public FilesSafetyTest {
protected:
    void TearDown() override {
        hx::DataLock::release();
        FilesSafetyTest::TearDown();
    }
    // A child holding the lock; returns once it does.
    pid_t holder() {
        const hxtest::Spawned child =
            hxtest::runChildTest("DataLockChild.DISABLED_HoldTheLock", {"HX_DIR=" + dir_});
        EXPECT_GT(child.pid, 0);
        int status = 0;
        while (!fs::exists(path("held"))) {
            // Without this check a child that died before writing its file would keep the loop
            // waiting forever. The -1 makes the caller's ASSERT_GT stop the test.
            if (::waitpid(child.pid, &status, WNOHANG) == child.pid) {
                ADD_FAILURE() << "the child ended without the lock: " << status;
                return -1;
            }
            ::usleep(1000);
        }
        return child.pid;
    }
};

TEST_F(DataLockTest, ASecondProgramIsRefusedAndLearnsWhoHoldsIt) {
    const pid_t child = holder();
    ASSERT_GT(child, 0);
    std::string owner;
    EXPECT_EQ(hx::DataLock::acquire(&owner), hx::DataLock::Result::HeldByOther);
    // The owner is the process id from the lock file, without the line break that the file has
    // after it.
    EXPECT_EQ(owner, std::to_string(child));
    EXPECT_FALSE(hx::DataLock::held());

    ::kill(child, SIGKILL);
    // kill merely sends the signal. The lock goes when the process has ended, so acquiring before
    // this wait could still find it held.
    hxtest::waitFor(child);
    // The system dropped the dead holder's lock: no stale lock to clear by hand.
    EXPECT_EQ(hx::DataLock::acquire(&owner), hx::DataLock::Result::Acquired);
    EXPECT_TRUE(hx::DataLock::held());
    EXPECT_EQ(diskContent(hx::DataLock::lockPath()), std::to_string(::getpid()) + "\n");
}

TEST_F(DataLockTest, ARefusedCopyLeavesTheHoldersFileAsItIs) {
    const pid_t child = holder();
    ASSERT_GT(child, 0);
    EXPECT_EQ(hx::DataLock::acquire(), hx::DataLock::Result::HeldByOther);
    hx::DataLock::release(); // holds nothing: must not remove the holder's file
    EXPECT_EQ(diskContent(hx::DataLock::lockPath()), std::to_string(child) + "\n");
    ::kill(child, SIGKILL);
    hxtest::waitFor(child);
}

TEST_F(DataLockTest, AReleaseRemovesTheFileAndTheFolderCanBeTakenAgain) {
    ASSERT_EQ(hx::DataLock::acquire(), hx::DataLock::Result::Acquired);
    ASSERT_TRUE(fs::exists(hx::DataLock::lockPath()));
    hx::DataLock::release();
    EXPECT_FALSE(hx::DataLock::held());
    EXPECT_FALSE(fs::exists(hx::DataLock::lockPath()));
    EXPECT_EQ(hx::DataLock::acquire(), hx::DataLock::Result::Acquired);
}

TEST_F(DataLockTest, ANoteLeftByAGoneProgramDoesNotBlockAStart) {
    // What a crashed holder leaves: its id in the file, and no lock on it.
    putOnDisk(hx::DataLock::lockPath(), "4194303\n");
    std::string owner;
    EXPECT_EQ(hx::DataLock::acquire(&owner), hx::DataLock::Result::Acquired);
    // The owner is filled in for a refusal; an id left in an unlocked file is not reported as a
    // holder.
    EXPECT_EQ(owner, "");
    EXPECT_EQ(diskContent(hx::DataLock::lockPath()), std::to_string(::getpid()) + "\n");
}

TEST_F(DataLockTest, APipeInPlaceOfTheLockFileIsNotWaitedOn) {
    ASSERT_EQ(::mkfifo(hx::DataLock::lockPath().c_str(), 0644), 0);
    // Opening a pipe in the ordinary way can block until another process opens the other end. The
    // result is Unavailable, not HeldByOther, since no other program has the lock.
    EXPECT_EQ(hx::DataLock::acquire(), hx::DataLock::Result::Unavailable);
    EXPECT_FALSE(hx::DataLock::held());
}

TEST_F(DataLockTest, AReadOnlyFolderRunsUnlocked) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    ::chmod(dir_.c_str(), 0555);
    // The lock file cannot be created here, which is told apart from a lock held by another
    // program. The mode is set back afterwards so that the folder can be cleaned up.
    EXPECT_EQ(hx::DataLock::acquire(), hx::DataLock::Result::Unavailable);
    ::chmod(dir_.c_str(), 0755);
}

} // namespace
