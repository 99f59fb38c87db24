// Saves under kill -9: a child program keeps writing the run save, a profile, the slot index and the
// settings, the way the game does (queued atomic writes, flushed now and then); it is killed at random
// moments, fifty times over the same data folder. After every kill each file must parse, must hold a
// round at least as recent as the last one the child saw flushed, and nothing may have been moved aside.
// Each new child starts the way the game does: it takes the folder's lock (the dead one's lock is gone)
// and clears the temporaries the kill left.

#include "Disk.h"
#include "Processes.h"
#include "engine/platform/DataLock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RecordJson.h"
#include "engine/platform/Settings.h"
#include "game/data/FileDateNew.h"
#include "game/data/FileSave.h"
#include "game/data/SaveNew.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using hxtest::diskContent;

// Round `r` of each file; the round is kept in a field the test reads back.
SaveNew RunSave(int r) {
    SaveNew s;
    s.ActNumber = 1 + r % 3;
    s.Money = r;
    s.Year = 1 + r / 360;
    s.DeckForSave.resize(static_cast<std::size_t>(4 + r % 30));
    for (std::size_t i = 0; i < s.DeckForSave.size(); ++i) {
        s.DeckForSave[i].Number = 1 + static_cast<int>(i);
        s.DeckForSave[i].OnlyNumber = static_cast<int>(i) + 1;
        s.DeckForSave[i].Dates = {"Buff-" + std::to_string(r)};
    }
    s.Dates = {"Country-GaoTa"};
    return s;
}

FileDateNew Profile(int r) {
    FileDateNew p;
    p.FileName = "soak";
    p.FileNumber = 1;
    p.MostHeroDamage = r;
    p.UnBlockCards.assign(static_cast<std::size_t>(r % 200), 7);
    p.fileLogs.resize(static_cast<std::size_t>(r % 12));
    for (FileLogNew& log : p.fileLogs) {
        log.AllFightTimes = r;
        log.DeckForSave = RunSave(r).DeckForSave;
    }
    p.Dates = {"PataShopPoint/" + std::to_string(r)};
    return p;
}

FileSave Index(int r) {
    FileSave index;
    index.FileName = {"soak", "", ""};
    index.FileNumber = {1, 0, 0};
    index.AllTime = {{r / 60, r % 60}, {0, 0}, {0, 0}};
    return index;
}

struct SoakFiles {
    std::string save, profile, index, settings;
    explicit SoakFiles(const std::string& dir)
        : save(dir + SaveNew::CampaignFile.data()), profile(dir + FileDateNew::path(1)),
          index(dir + FileSave::IndexFile.data()), settings(dir + "/settings.json") {}
};

// The child: saves round after round until it is killed. After each flush it prints the round that is now
// on disk ("round N", one line each).
TEST(KillSoakChild, DISABLED_SaveUntilKilled) {
    const std::string dir = hxtest::childEnv("HX_DIR");
    ASSERT_FALSE(dir.empty());
    hx::Log::setLevel(hx::LogLevel::Error);
    hx::Paths::overrideForTests(dir, "");
    if (hx::DataLock::acquire() != hx::DataLock::Result::Acquired) {
        std::_Exit(20); // the killed child's lock outlived it
    }
    hx::Files::removeStaleTemporaries(dir);
    const SoakFiles files(dir);
    int round = std::atoi(hxtest::childEnv("HX_FIRST").c_str());
    for (;; ++round) {
        hx::Files::write(files.save, hx::toJson(RunSave(round)));
        hx::Files::write(files.profile, hx::toJson(Profile(round)));
        hx::Files::write(files.index, hx::toJson(Index(round)));
        hx::Settings::setInt("Round", round);
        hx::Settings::save();
        hx::Files::flush();
        const std::string line = "round " + std::to_string(round) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) {
            std::_Exit(21);
        }
    }
}

// Reads the child's "round N" lines as they come.
class RoundReader {
public:
    explicit RoundReader(int fd) : fd_(fd) {}
    ~RoundReader() { ::close(fd_); }
    // Blocks for the next line; false when the child closed its output.
    bool next() {
        for (;;) {
            const std::size_t nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                const std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                if (line.rfind("round ", 0) != 0) {
                    continue; // the test runner's own lines
                }
                last_ = std::atoi(line.c_str() + 6);
                return true;
            }
            char chunk[256];
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n <= 0) {
                return false;
            }
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }
    void drain() {
        while (next()) {
        }
    }
    int last() const { return last_; }

private:
    int fd_;
    std::string buffer_;
    int last_ = -1;
};

TEST(KillSoak, SavesKilledAtRandomMomentsAlwaysParse) {
    const hxtest::ScratchDir scratch("hx-soak");
    const std::string dir = scratch.path();
    const SoakFiles files(dir);
    std::mt19937 rng(20240611u);
    int flushed = -1; // the latest round known to be on disk
    int next = 0;
    int cutShort = 0; // writes the kills interrupted (how many varies with the machine)
    for (int kill = 0; kill < 50; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const hxtest::Spawned child =
            hxtest::runChildTest("KillSoakChild.DISABLED_SaveUntilKilled",
                                 {"HX_DIR=" + dir, "HX_FIRST=" + std::to_string(next)}, true);
        ASSERT_GT(child.pid, 0);
        RoundReader rounds(child.outFd);
        // Let it save a round, then kill it somewhere inside the next one (a round of four atomic writes
        // takes some tens of milliseconds with the syncs; when it is shorter, later rounds are hit).
        ASSERT_TRUE(rounds.next()) << "the child stopped by itself";
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 40000)(rng)));
        ::kill(child.pid, SIGKILL);
        const int status = hxtest::waitFor(child.pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "exit code " << hxtest::exitCode(status);
        rounds.drain();
        flushed = std::max(flushed, rounds.last());
        next = flushed + 1000; // later rounds are told apart from any the dead child wrote

        std::optional<SaveNew> save = hx::parseRecord<SaveNew>(diskContent(files.save));
        std::optional<FileDateNew> profile = hx::parseRecord<FileDateNew>(diskContent(files.profile));
        std::optional<FileSave> index = hx::parseRecord<FileSave>(diskContent(files.index));
        ASSERT_TRUE(save) << "the run save does not parse";
        ASSERT_TRUE(profile) << "the profile does not parse";
        ASSERT_TRUE(index) << "the slot index does not parse";
        ASSERT_TRUE(hx::Settings::parseForTests(diskContent(files.settings))) << "the settings do not parse";
        EXPECT_GE(save->Money, flushed) << "a flushed save was lost";
        EXPECT_GE(profile->MostHeroDamage, flushed) << "a flushed profile was lost";
        EXPECT_EQ(*save, RunSave(save->Money)) << "a save of no single round";
        EXPECT_EQ(*profile, Profile(profile->MostHeroDamage)) << "a profile of no single round";
        EXPECT_GE(hx::Settings::getInt("Round"), flushed);
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find(".corrupt"), std::string::npos) << entry.path();
            cutShort += name.find(".tmp.") != std::string::npos ? 1 : 0;
        }
        if (::testing::Test::HasFailure()) {
            break;
        }
    }
    RecordProperty("InterruptedWrites", cutShort);
    std::printf("%d of the kills' moments fell inside a write\n", cutShort);
    hx::Settings::reset();
    // A last start clears what the last kill left; nothing else is in the folder.
    EXPECT_GE(hx::Files::removeStaleTemporaries(dir), 0);
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

} // namespace
