// The notice of a failed save: its rule on a stream of write reports, the component in headless scenes,
// and the real game in a window on a data folder it cannot write to.

#include "game/data/SaveFailNotice.h"

#include "CaseName.h"
#include "Disk.h"
#include "Processes.h"
#include "TestEngine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/render/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/SampleScene.h"
#include "game/data/Globle.h"
#include "game/frontend/StartScene.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Report = hx::Files::WriteReport;

Report Ok(const std::string& path) {
    return {path, true, 0, ""};
}
Report Fail(const std::string& path, int error = EACCES) {
    return {path, false, error, "Permission denied"};
}

// ---- The rule ----

struct NoticeCase {
    const char* name;
    std::vector<std::vector<Report>> frames; // the reports taken in each frame
    std::vector<bool> shown;                 // whether each frame shows a notice
};

const NoticeCase kNoticeCases[] = {
    {"FirstFailedProfileWrite", {{Fail("/d/dangan1.filedate")}}, {true}},
    {"FirstFailedRunSave", {{Ok("/d/dangan1.filedate"), Fail("/d/ZheShiCunDang.cundang")}}, {true}},
    {"SettingsAndLogAreNotProgress", {{Fail("/d/settings.json"), Fail("/d/hexmarch.lock")}}, {false}},
    {"KeepsFailingWithoutASuccess",
     {{Fail("/d/Pata.cundang")}, {Fail("/d/Pata.cundang")}, {Fail("/d/dangan2.filedate")}},
     {true, false, false}},
    {"FailsAgainAfterASuccess",
     {{Fail("/d/Pata.cundang")}, {Ok("/d/DangAn.filedate")}, {Fail("/d/Pata.cundang")}},
     {true, false, true}},
    {"SuccessAndFailureInOneFrame",
     {{Fail("/d/a.cundang"), Ok("/d/a.cundang"), Fail("/d/a.cundang")}},
     {true}},
    {"ASettingsSuccessDoesNotRearm",
     {{Fail("/d/a.cundang")}, {Ok("/d/settings.json"), Fail("/d/a.cundang")}},
     {true, false}},
};

class NoticeRule : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(NoticeRule, ShowsOnTheFirstFailureAndAgainOnlyAfterASuccess) {
    bool armed = true;
    for (std::size_t i = 0; i < GetParam().frames.size(); ++i) {
        EXPECT_EQ(SaveFailNotice::ToShow(GetParam().frames[i], armed).has_value(), GetParam().shown[i])
            << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Reports, NoticeRule, ::testing::ValuesIn(kNoticeCases), hxtest::CaseName{});

TEST(NoticeText, SaysWhyAndWhereTheLogIs) {
    const std::string full = SaveFailNotice::TextFor(Fail("/d/dangan1.filedate", ENOSPC), "/d/hexmarch.log");
    EXPECT_NE(full.find("磁盘空间不足"), std::string::npos) << full;
    EXPECT_NE(full.find("/d/hexmarch.log"), std::string::npos) << full;
    const std::string noLog = SaveFailNotice::TextFor(Fail("/d/dangan1.filedate", EROFS), "");
    EXPECT_NE(noLog.find("只读"), std::string::npos) << noLog;
    EXPECT_NE(noLog.find("控制台"), std::string::npos) << noLog;
}

// ---- In headless scenes ----

class SaveFailNoticeScene : public ::testing::Test {
protected:
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};

    void SetUp() override {
        // A data folder that cannot be made: its parent is a plain file. Every write fails, also for root.
        blocker_ = t.dataDir() + "/not-a-folder";
        std::ofstream(blocker_) << "x";
        hx::Paths::overrideForTests(blocker_ + "/data", hx::Paths::contentDir());
        t.registerScene(StartScene::kName, StartScene::kBuildIndex, [](hx::Scene&) { StartScene::Build(); });
        t.registerScene(SampleScene::kName, SampleScene::kBuildIndex,
                        [](hx::Scene&) { SampleScene::Build(SampleScene::TestRun{}); });
    }
    static SaveFailNotice* Notice() {
        Globle* g = Globle::Ins();
        return g ? g->entity()->getComponentInChildren<SaveFailNotice>(true) : nullptr;
    }

    std::string blocker_;
};

TEST_F(SaveFailNoticeScene, AppearsInTheStartMenuAndTheBattleAndGoesAway) {
    t.openScene(StartScene::kName);
    // The scene start writes a new slot index; it cannot land.
    ASSERT_TRUE(t.runUntil([] { return Notice() && Notice()->Showing(); }, 600));
    SaveFailNotice* notice = Notice();
    EXPECT_NE(notice->Message->text.find("存档文件夹不存在"), std::string::npos) << notice->Message->text;
    t.stepSeconds(notice->ShowSeconds + 0.5);
    EXPECT_FALSE(notice->Showing()) << "a short notice";

    // The battle saves at its start: still failing without a success in between, so no second notice...
    t.openScene(SampleScene::kName);
    t.step(30);
    ASSERT_EQ(Notice(), notice) << "the notice is kept across scenes";
    EXPECT_FALSE(notice->Showing());

    // ...until a write succeeds and the next one fails again.
    hx::Paths::overrideForTests(t.dataDir(), hx::Paths::contentDir());
    Globle::Ins()->BeSaveGame();
    t.step(5);
    hx::Paths::overrideForTests(blocker_ + "/data", hx::Paths::contentDir());
    Globle::Ins()->BeSaveGame();
    ASSERT_TRUE(t.runUntil([&] { return notice->Showing(); }, 600));
}

TEST_F(SaveFailNoticeScene, SlowFramesDoNotUseUpItsTimeBeforeItIsSeen) {
    t.openScene(StartScene::kName);
    ASSERT_TRUE(t.runUntil([] { return Notice() && Notice()->Showing(); }, 600));
    SaveFailNotice* notice = Notice();
    // A third of a second a frame (the longest frame the clock counts): its seconds pass in 40 frames.
    const int slowFrames = static_cast<int>(notice->ShowSeconds * 3) + 4;
    ASSERT_LT(slowFrames, notice->ShowFrames);
    t.step(slowFrames, 1.0 / 3.0);
    EXPECT_TRUE(notice->Showing()) << "shown for fewer frames than it stays";
    t.step(notice->ShowFrames - slowFrames);
    EXPECT_FALSE(notice->Showing());
}

// ---- The real game in a window ----

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (::access((dir + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

class SaveFailNoticeWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(hxtest::gamePath()) || !OnPath("xvfb-run")) {
            GTEST_SKIP() << "needs the game and xvfb-run";
        }
        if (::geteuid() == 0 && !OnPath("setpriv")) {
            GTEST_SKIP() << "root ignores a read-only folder, and setpriv is not there to drop that";
        }
        scratch_.emplace("hx-notice");
        dir_ = scratch_->path();
        fs::create_directory(dir_ + "/data");
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_ + "/data", fs::perms::owner_all, ec);
    }

    // The game's last frame of a short run of `scene` in a real window, its data folder read-only or not.
    std::shared_ptr<hx::Image> Frame(const std::string& scene, bool readOnly) {
        const std::string data = dir_ + "/data";
        fs::permissions(data,
                        readOnly ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all);
        const std::string shot = dir_ + "/" + scene + (readOnly ? "-ro.png" : "-rw.png");
        std::vector<std::string> args = {"-a", "-s", "-screen 0 1280x720x24"};
        if (::geteuid() == 0) {
            // Without these root writes anywhere; dropped for the game only.
            for (const char* a :
                 {"setpriv", "--bounding-set=-dac_override,-dac_read_search,-fowner", "--inh-caps=-all"}) {
                args.emplace_back(a);
            }
        }
        for (const std::string& a :
             {hxtest::gamePath(), std::string("--scene"), scene, std::string("--frames"), std::string("90"),
              std::string("--screenshot"), shot}) {
            args.push_back(a);
        }
        const hxtest::Spawned game = hxtest::spawn(
            "/usr/bin/env",
            [&] {
                std::vector<std::string> all = {"xvfb-run"};
                all.insert(all.end(), args.begin(), args.end());
                return all;
            }(),
            {"HEXMARCH_DATA_DIR=" + data}, true);
        said_ = hxtest::readAll(game.outFd);
        EXPECT_EQ(hxtest::exitCode(hxtest::waitFor(game.pid)), 0) << said_;
        return hx::Image::decode(hxtest::diskContent(shot), shot);
    }

    // The share of the band under the top bar that has the notice's dark red.
    static double NoticeShare(const hx::Image& frame) {
        int red = 0;
        int all = 0;
        for (int y = frame.height() * 105 / 720; y < frame.height() * 220 / 720; y += 2) {
            for (int x = frame.width() * 240 / 1280; x < frame.width() * 1040 / 1280; x += 4) {
                const hx::Color c = frame.pixel(x, y);
                red += c.r > 0.25f && c.r < 0.45f && c.g < 0.12f && c.b < 0.12f ? 1 : 0;
                ++all;
            }
        }
        return all ? static_cast<double>(red) / all : 0;
    }

    std::optional<hxtest::ScratchDir> scratch_; // made only when the test runs
    std::string dir_;
    std::string said_;
};

TEST_F(SaveFailNoticeWindow, AReadOnlyDataFolderShowsTheNoticeOnScreen) {
    for (const char* scene : {"Start", "SampleScene"}) {
        SCOPED_TRACE(scene);
        const std::shared_ptr<hx::Image> shown = Frame(scene, true);
        ASSERT_TRUE(shown);
        EXPECT_NE(said_.find("the player is told"), std::string::npos) << said_;
        EXPECT_GT(NoticeShare(*shown), 0.5);

        const std::shared_ptr<hx::Image> plain = Frame(scene, false);
        ASSERT_TRUE(plain);
        EXPECT_EQ(said_.find("the player is told"), std::string::npos) << said_;
        EXPECT_LT(NoticeShare(*plain), 0.05);
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir_ + "/data", ec)) {
            fs::remove_all(entry.path(), ec); // the next read-only run starts from an empty folder
        }
    }
}

} // namespace
