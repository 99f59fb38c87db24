// The loading screen in a headless scene with the real content pack: the archives in order with the
// status line and the bar of each step, the one-time upgrade gate, the minimum display time, the hand-over
// to "Start" with the one kept Globle, and a picture of the screen half way.

#include "game/data/LoadingScene.h"

#include "TestEngine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Archives.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RecordJson.h"
#include "engine/platform/Settings.h"
#include "game/GameScenes.h"
#include "game/SceneNames.h"
#include "game/data/Globle.h"
#include "game/data/LoadAllAB.h"
#include "game/data/Save.h"
#include "game/data/SaveNew.h"
#include "game/data/SaveUpgrade.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Form = SaveUpgrade::Form;

// Each archive as it starts: its name, the status line shown (TalkDate entry) and the bar.
struct Step {
    const char* archive;
    // Index into TalkDate; the largest one used is 7, which is why the first test insists on at
    // least eight entries.
    int talk;
    float bar;
};
// Row n is what the screen shows while LoadedCount() is n. The bar stays at 0 for five rows, reads
// 0.05 on the sixth and grows by 0.04 per row from there: the last row is 0.05 + 22 * 0.04 = 0.93,
// and 0.97 follows once it has opened.
constexpr Step kSteps[] = {
    {"AB/country.tu", 0, 0.00f},
    {"AB/bgm.tu", 0, 0.00f},
    {"AB/winlose.tu", 0, 0.00f},
    {"AB/teach.tu", 0, 0.00f},
    {"AB/cardtu.tu", 1, 0.00f},
    {"AB/herotu.tu", 1, 0.05f},
    {"AB/skill.tu", 1, 0.09f},
    {"AB/states.wenjian", 2, 0.13f},
    {"AB/shieldhealth.wenjian", 2, 0.17f},
    {"AB/ridercharge.wenjian", 2, 0.21f},
    {"AB/oneshot.wenjian", 3, 0.25f},
    {"AB/havetarget.wenjian", 3, 0.29f},
    {"AB/attacktype.wenjian", 3, 0.33f},
    {"AB/eff01.wenjian", 3, 0.37f},
    {"AB/eff02.wenjian", 3, 0.41f},
    {"AB/item.tu", 4, 0.45f},
    {"AB/bigmap.tu", 5, 0.49f},
    {"AB/build.wenjian", 5, 0.53f},
    {"AB/citytu.tu", 6, 0.57f},
    {"AB/event.tu", 6, 0.61f},
    {"AB/mapicon.tu", 6, 0.65f},
    {"AB/flag.tu", 6, 0.69f},
    {"AB/anic.tu", 6, 0.73f},
    {"AB/anit.tu", 6, 0.77f},
    {"AB/aniz.tu", 6, 0.81f},
    {"AB/tides.wenjian", 7, 0.85f},
    {"AB/bg.tu", 7, 0.89f},
    {"AB/chess.wenjian", 7, 0.93f},
};
// Only the length is compared here, so an archive added to ArchiveOrder without a row stops the
// build; a changed order shows up at run time, in the comparison with Opening().
static_assert(std::size(kSteps) == LoadAllAB::ArchiveOrder.size());

std::string screenshotDir() {
    const char* d = std::getenv("HEXMARCH_SCREENSHOT_DIR");
    return d && *d ? d : (std::filesystem::temp_directory_path() / "hexmarch-screenshots").string();
}

// Serialises a Save, not a SaveNew, so that detectSave() reports Form::Old for the text; the
// upgrade cases write it as the campaign file.
std::string oldSaveJson() {
    Save old;
    old.Money = 321;
    old.DeckForSave = {Globle::CardForSave{5, 1, 1, 10, 8, 3, 2, 0, 1}};
    return hx::toJson(old);
}

class LoadingSceneTest : public ::testing::Test {
protected:
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};

    void SetUp() override { hexmarch::registerGameScenes(t.scenes()); }

    // Can return null, hence the assertion after each call. The tests no longer use the pointer
    // once Start is active.
    LoadAllAB* open() {
        t.openScene(LoadingScene::kName);
        return t.findComponent<LoadAllAB>();
    }

    static std::string campaignBytes() {
        return hx::Files::read(hx::Paths::dataPath(SaveNew::CampaignFile)).value_or("<missing>");
    }

    // Globle components alive in the active and the kept scene.
    int globles() {
        int n = 0;
        // Both scenes are counted, since a kept Globle and a second one made later could sit in
        // different scenes.
        for (hx::Scene* s : {&t.scenes().activeScene(), &t.scenes().keptScene()}) {
            for (std::size_t i = 0; i < s->rootCount(); ++i) {
                n += static_cast<int>(s->root(i)->getComponentsInChildren<Globle>().size());
            }
        }
        return n;
    }
};

TEST_F(LoadingSceneTest, OpensTheArchivesInOrderWithTheLineAndBarOfEachStep) {
    LoadAllAB* load = open();
    ASSERT_NE(load, nullptr);
    ASSERT_TRUE(load->Talk && load->Scrollbar);
    ASSERT_GE(load->TalkDate.size(), 8u);
    EXPECT_EQ(load->Talk->text, load->TalkDate[0]);
    EXPECT_EQ(load->Scrollbar->size(), 0.0f);

    std::vector<std::string> seen;
    for (int frame = 0; frame < 600 && load->LoadedCount() < 28; ++frame) {
        t.step();
        ASSERT_EQ(t.scenes().activeName(), LoadingScene::kName) << "left before the last archive";
        // The number of opened archives is also the index of the one in flight: with done at 4,
        // entries 0 to 3 must be open, entries 5 to 27 must not, and entry 4 is left unjudged
        // since it may be either.
        const int done = load->LoadedCount();
        // Everything before the one in flight is open; nothing after it has been asked for.
        for (int j = 0; j < 28; ++j) {
            const bool open =
                hx::Archives::get(LoadAllAB::ArchiveOrder[static_cast<std::size_t>(j)]) != nullptr;
            if (j < done) {
                EXPECT_TRUE(open) << LoadAllAB::ArchiveOrder[static_cast<std::size_t>(j)];
            } else if (j > done) {
                EXPECT_FALSE(open) << LoadAllAB::ArchiveOrder[static_cast<std::size_t>(j)] << " before "
                                   << LoadAllAB::ArchiveOrder[static_cast<std::size_t>(done)];
            }
        }
        // Nothing is in flight any more, and kSteps[28] would be one past the end.
        if (done == 28) {
            break;
        }
        const Step& step = kSteps[static_cast<std::size_t>(done)];
        ASSERT_STREQ(load->Opening(), step.archive);
        // An archive can stay in flight for several frames, so a name is added only when it
        // changes. If two archives opened within one step, the final size would fall short of 28.
        if (seen.empty() || seen.back() != load->Opening()) {
            seen.emplace_back(load->Opening());
        }
        EXPECT_EQ(load->Talk->text, load->TalkDate[static_cast<std::size_t>(step.talk)]) << step.archive;
        EXPECT_NEAR(load->Scrollbar->size(), step.bar, 1e-4f) << step.archive;
    }
    ASSERT_EQ(load->LoadedCount(), 28);
    EXPECT_EQ(seen.size(), 28u) << "every archive was seen in flight";
    EXPECT_EQ(load->Talk->text, load->TalkDate[7]);
    EXPECT_NEAR(load->Scrollbar->size(), 0.97f, 1e-4f);
    EXPECT_EQ(t.scenes().activeName(), LoadingScene::kName); // the three seconds are not over yet
}

TEST_F(LoadingSceneTest, UpgradesOldFilesOnlyWhenTheVersionIsMissingOrOld) {
    struct Case {
        const char* name;
        std::optional<float> version;
        bool converted;
        float after;
    };
    // The cases lie on both sides of 0.1 and on it: 0.05 is converted and raised to 0.1, 0.1
    // itself is left alone, and 0.2 must not be lowered.
    const Case cases[] = {
        {"no version", std::nullopt, true, 0.1f},
        {"older version", 0.05f, true, 0.1f},
        {"current version", 0.1f, false, 0.1f},
        {"later version", 0.2f, false, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hxtest::TestEngine::resetStatics();
        hx::Files::writeSync(hx::Paths::dataPath(SaveNew::CampaignFile), oldSaveJson());
        hx::Settings::remove("Version");
        if (c.version) {
            hx::Settings::setFloat("Version", *c.version);
        }
        LoadAllAB* load = open();
        ASSERT_NE(load, nullptr);
        // Nothing is touched before the fourth archive has loaded.
        for (int frame = 0; load->LoadedCount() < 4; ++frame) {
            ASSERT_LT(frame, 600);
            EXPECT_EQ(SaveUpgrade::detectSave(campaignBytes()), Form::Old);
            EXPECT_EQ(hx::Settings::has("Version"), c.version.has_value());
            t.step();
        }
        ASSERT_TRUE(t.runUntil([&] { return load->LoadedCount() == 28; }));
        hx::Files::flush();
        // The file starts in the old form in every case, so an unconverted result shows that the
        // stored version decides and not the contents of the file.
        EXPECT_EQ(SaveUpgrade::detectSave(campaignBytes()), c.converted ? Form::Current : Form::Old);
        EXPECT_FLOAT_EQ(hx::Settings::getFloat("Version"), c.after);
        t.scenes().unloadAll();
    }
}

TEST_F(LoadingSceneTest, StaysThreeSecondsThenHandsOverToStartWithOneGlobleKept) {
    const double begin = hx::Time::unscaledTimeAsDouble();
    LoadAllAB* load = open();
    ASSERT_NE(load, nullptr);
    Globle* first = Globle::Ins();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetMoneyAu && first->GetFoodAu);
    ASSERT_NE(first->entity()->findChild("BGM"), nullptr);

    ASSERT_TRUE(t.runUntil([&] { return load->LoadedCount() == 28; }, 400));
    const double loaded = hx::Time::unscaledTimeAsDouble() - begin;
    // If loading alone took longer than the minimum, the lower bound further down would hold
    // without any waiting and prove nothing.
    ASSERT_LT(loaded, LoadAllAB::MinimumSeconds) << "this case is the fast start";
    ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::Start; }, 400));
    const double shown = hx::Time::unscaledTimeAsDouble() - begin;
    EXPECT_GE(shown, LoadAllAB::MinimumSeconds);
    EXPECT_LT(shown, LoadAllAB::MinimumSeconds + 0.1); // and not much longer once everything is open

    t.step(2);
    // The same pointer rules out a replaced Globle, the count a second one beside it.
    EXPECT_EQ(Globle::Ins(), first);
    EXPECT_EQ(globles(), 1);
    EXPECT_NE(t.find("Canvas/BG"), nullptr);
}

TEST_F(LoadingSceneTest, ASlowStartOpensStartRightAfterTheLastArchive) {
    // Quarter-second frames: every archive takes at least one, so loading outlasts the three seconds.
    constexpr double kSlowFrame = 0.25;
    const double begin = hx::Time::unscaledTimeAsDouble();
    LoadAllAB* load = open();
    ASSERT_NE(load, nullptr);
    // At one frame or more for each archive, loading takes at least 28 * 0.25 = 7 seconds, well
    // past the three-second minimum.
    ASSERT_TRUE(t.runUntil([&] { return load->LoadedCount() == 28; }, 400, kSlowFrame));
    const double loaded = hx::Time::unscaledTimeAsDouble() - begin;
    ASSERT_GT(loaded, LoadAllAB::MinimumSeconds);
    EXPECT_FALSE(load->Waitting);
    ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::Start; }, 400, kSlowFrame));
    // Two slow frames, 0.5 seconds, are allowed for the change of scene; a new three-second wait
    // begun after loading would exceed that.
    EXPECT_LE(hx::Time::unscaledTimeAsDouble() - begin - loaded, 2 * kSlowFrame + 1e-9)
        << "no extra wait once the three seconds are over";
}

TEST_F(LoadingSceneTest, ScreenshotHalfWay) {
    LoadAllAB* load = open();
    ASSERT_NE(load, nullptr);
    ASSERT_TRUE(t.runUntil([&] { return load->LoadedCount() >= 14; }));
    t.step();
    const std::string path = screenshotDir() + "/loading.png";
    std::filesystem::create_directories(screenshotDir());
    ASSERT_TRUE(t.backend().captureFrame(path));

    // 1920 x 1080 scaled to 1280 x 720: the bar's inner area runs from x 323 to 957 around y 64.
    const float size = load->Scrollbar->size();
    // With the bar at 0.41, for example, the fill ends at 323 + 0.41 * 634 = 582.94, so the
    // samples fall at x 574, just inside, and x 594, just outside. The margins keep both clear of
    // the edge.
    ASSERT_GT(size, 0.3f);
    // Blue has to stay low so that white, high in all three channels, does not pass as gold.
    auto gold = [](hx::Color c) { return c.r > 0.6f && c.g > 0.4f && c.b < 0.45f; };
    EXPECT_TRUE(gold(t.backend().pixel(330, 64)));
    EXPECT_TRUE(gold(t.backend().pixel(static_cast<int>(323 + size * 634 - 8), 64)));
    EXPECT_FALSE(gold(t.backend().pixel(static_cast<int>(323 + size * 634 + 12), 64)));
    EXPECT_FALSE(gold(t.backend().pixel(950, 64)));

    // The picture behind (the gold emblem in the middle, dark corners) and a lit status line.
    EXPECT_TRUE(gold(t.backend().pixel(640, 400)));
    EXPECT_LT(t.backend().pixel(20, 700).r, 0.3f);
    int lit = 0;
    for (int x = 480; x < 800; ++x) {
        for (int y = 88; y < 108; ++y) {
            // The comparison adds 0 or 1, so this counts the bright pixels among the 6400 of the
            // box.
            lit += t.backend().pixel(x, y).r > 0.7f;
        }
    }
    EXPECT_GT(lit, 50) << "no status line";
}

} // namespace
