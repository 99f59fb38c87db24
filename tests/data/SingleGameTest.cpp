// The game itself on one data folder: a second copy must refuse to start without writing anything, and
// a copy that starts after a crash clears what the crash left, and a quit leaves no lock file behind.

#include "Disk.h"
#include "Processes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <signal.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using hxtest::diskContent;

// Name -> size and modification time, for "nothing was written".
std::map<std::string, std::pair<std::uintmax_t, long long>> snapshot(const std::string& dir) {
    std::map<std::string, std::pair<std::uintmax_t, long long>> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        struct stat st {};
        ::lstat(entry.path().c_str(), &st);
        out[entry.path().filename().string()] = {static_cast<std::uintmax_t>(st.st_size),
                                                 st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
    }
    return out;
}

class SingleGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(hxtest::gamePath())) {
            GTEST_SKIP() << "the game is not built in this tree (" << hxtest::gamePath() << ")";
        }
    }
    void TearDown() override {
        if (running_ > 0) {
            ::kill(running_, SIGKILL);
            hxtest::waitFor(running_);
        }
    }
    hxtest::Spawned game(const std::vector<std::string>& args) {
        return hxtest::spawn(hxtest::gamePath(), args, {"HEXMARCH_DATA_DIR=" + dir_}, true);
    }

    // Returns once the copy of the game holds the data folder's lock (false: it ended first).
    bool holdsTheLock(pid_t pid) const {
        while (diskContent(dir_ + "/hexmarch.lock") != std::to_string(pid) + "\n") {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                return false;
            }
            ::usleep(2000);
        }
        return true;
    }

    hxtest::ScratchDir scratch_{"hx-single"};
    const std::string dir_ = scratch_.path();
    pid_t running_ = -1;
};

TEST_F(SingleGameTest, ASecondCopySaysTheGameIsRunningAndWritesNothing) {
    const hxtest::Spawned first = game({"--headless"});
    ASSERT_GT(first.pid, 0);
    running_ = first.pid;
    ASSERT_TRUE(holdsTheLock(first.pid)) << "the first copy ended early";
    // Frozen, the first copy writes nothing more: any change from here on would be the second copy's.
    ::kill(first.pid, SIGSTOP);
    const auto before = snapshot(dir_);

    const hxtest::Spawned second = game({"--headless", "--frames", "5"});
    ASSERT_GT(second.pid, 0);
    const std::string said = hxtest::readAll(second.outFd);
    EXPECT_EQ(hxtest::exitCode(hxtest::waitFor(second.pid)), 3);
    EXPECT_NE(said.find("already running"), std::string::npos) << said;
    EXPECT_NE(said.find(std::to_string(first.pid)), std::string::npos) << said;
    EXPECT_EQ(snapshot(dir_), before) << "the second copy changed the data folder";
    ::close(first.outFd);
}

TEST_F(SingleGameTest, AStartAfterAKilledRunClearsItsTemporaries) {
    const hxtest::Spawned first = game({"--headless"});
    ASSERT_GT(first.pid, 0);
    ASSERT_TRUE(holdsTheLock(first.pid)) << "the first copy ended early";
    ::kill(first.pid, SIGKILL);
    hxtest::waitFor(first.pid);
    ::close(first.outFd);
    std::ofstream(dir_ + "/dangan1.filedate.tmp." + std::to_string(first.pid) + ".7") << "{\"FileName\":";

    const hxtest::Spawned next = game({"--headless", "--frames", "3"});
    hxtest::readAll(next.outFd);
    EXPECT_EQ(hxtest::exitCode(hxtest::waitFor(next.pid)), 0) << "the lock of the killed copy is gone";
    for (const auto& [name, info] : snapshot(dir_)) {
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
    // The killed copy's lock file was taken over; the orderly quit of the next one removed it.
    EXPECT_FALSE(fs::exists(dir_ + "/hexmarch.lock"));
}

} // namespace
