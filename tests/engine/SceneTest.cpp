/*
 * Checks how scenes are switched: when a load takes effect, which objects survive it, what is
 * logged, and how a held-back asynchronous load behaves. The fixture registers three small scenes
 * whose builders note their name in a shared list and create one root with a Marker. Tests open a
 * scene, ask for another and step the engine, since the switch happens within a step and not
 * inside the load call. The last test uses the same stepping to check scaled and unscaled time.
 */
#include "TestEngine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Scene names in the order their builders ran. It outlives each fixture, so SetUp empties it.
std::vector<std::string> g_built;

struct Marker : hx::Component {
    HX_COMPONENT(Marker)
public:
    // Counts wake-ups, so a second awake on a surviving object would show.
    int awakes = 0;
    void awake() override { ++awakes; }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_built.clear();
        // The first element spells out std::pair so that the braced ones after it can take their
        // type from it.
        for (auto [name, index] : {std::pair{"Loading", 0}, {"Start", 1}, {"BigMap", 2}}) {
            std::string n = name;
            // The builder keeps its own copy of the name, because it runs long after this loop
            // iteration has ended.
            t.registerScene(n, index, [n](hx::Scene& s) {
                g_built.push_back(n);
                s.createRoot(n + "Root")->addComponent<Marker>();
            });
        }
    }
    hxtest::TestEngine t;
};

TEST_F(SceneTest, ALoadTakesEffectAtTheEndOfTheFrame) {
    t.openScene("Loading");
    EXPECT_EQ(t.scenes().activeName(), "Loading");
    EXPECT_EQ(t.scenes().activeBuildIndex(), 0);

    struct LoadsStart : hx::Component {
        HX_COMPONENT(LoadsStart)
    public:
        std::string sceneDuringUpdate;
        void update() override {
            // The load is asked for in the middle of an update, while this component is still
            // running; it must not be destroyed under its own feet.
            hx::SceneManager::current().load("Start");
            sceneDuringUpdate = hx::SceneManager::current().activeName();
        }
    };
    auto* loader = t.find("LoadingRoot")->addComponent<LoadsStart>();
    // The handle can be tested after its target is destroyed, which the raw pointer could not.
    hx::Handle<LoadsStart> h(loader);
    t.step();
    EXPECT_FALSE(h) << "the old scene's objects are gone";
    EXPECT_EQ(t.scenes().activeName(), "Start");
    EXPECT_NE(t.find("StartRoot"), nullptr);
    EXPECT_EQ(t.find("LoadingRoot"), nullptr);
}

TEST_F(SceneTest, KeptObjectsSurviveLoadsWithoutWakingAgain) {
    t.openScene("Loading");
    hx::Entity* kept = hx::Entity::create("Globals");
    auto* marker = kept->addComponent<Marker>();
    kept->createChild("Music");
    // Only the root is marked. The child Music must survive with it, while the unmarked Local must
    // not.
    kept->dontDestroyOnLoad();
    hx::Handle<hx::Entity> local(hx::Entity::create("Local"));

    t.scenes().load(1);
    t.step();
    EXPECT_FALSE(local);
    ASSERT_EQ(t.find("Globals"), kept);
    EXPECT_EQ(kept->findChild("Music")->name(), "Music");
    // The one awake dates from when the component was added; the switch to Start must not add
    // another.
    EXPECT_EQ(marker->awakes, 1);
    EXPECT_EQ(g_built, (std::vector<std::string>{"Loading", "Start"}));
}

TEST_F(SceneTest, EverySwitchIsLoggedWithThePlaceThatAskedForIt) {
    const char* dataDir = std::getenv("HEXMARCH_DATA_DIR");
    ASSERT_NE(dataDir, nullptr) << "CTest must give every test a data folder";
    const std::string path = std::string(dataDir) + "/scene-log.txt";
    t.openScene("Loading");
    ASSERT_TRUE(hx::Log::attachFile(path));
    // Holds the number of the line directly below, and the asynchronous load is expected at two
    // more than that. Inserting or removing lines between here and that call breaks the expected
    // log texts.
    const int line = __LINE__ + 1;
    t.scenes().load("Start");
    t.step();
    auto op = t.scenes().loadAsync(2);
    t.step();
    hx::Log::detachFile();
    ASSERT_TRUE(op && op->isDone());

    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string log = text.str();
    // The asking place: the last two parts of this file's path, the line and the function.
    const std::string asked = "engine/SceneTest.cpp:" + std::to_string(line) + " (";
    const std::string askedAsync = "engine/SceneTest.cpp:" + std::to_string(line + 2) + " (";
    EXPECT_NE(log.find("scene 'Start' asked for in 'Loading' by " + asked), std::string::npos) << log;
    EXPECT_NE(log.find("scene 'Start' (1) active, after 'Loading', asked by " + asked), std::string::npos)
        << log;
    EXPECT_NE(log.find("scene 'BigMap' prepared in 'Start' by " + askedAsync), std::string::npos) << log;
    EXPECT_NE(log.find("scene 'BigMap' (2) active, after 'Start', asked by " + askedAsync), std::string::npos)
        << log;
}

TEST_F(SceneTest, UnknownScenesAreLoggedAndIgnored) {
    t.openScene("Loading");
    // The count is taken first and compared as a difference, as errors may have been logged
    // earlier in the same process.
    int errors = hx::Log::count(hx::LogLevel::Error);
    t.scenes().load("Nowhere");
    t.scenes().load(42);
    EXPECT_EQ(t.scenes().loadAsync("Nowhere"), nullptr);
    t.step();
    EXPECT_EQ(t.scenes().activeName(), "Loading");
    // One error for each of the three requests: unknown name, unknown index and unknown
    // asynchronous name.
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Error), errors + 3);
}

TEST_F(SceneTest, AnAsyncLoadHeldBackWaitsAtNinetyPercentUntilAllowed) {
    t.openScene("Start");
    auto op = t.scenes().loadAsync("BigMap");
    ASSERT_NE(op, nullptr);
    // This has to come before any step, since a single step is enough to finish a load that is
    // allowed to activate.
    op->setAllowActivation(false);
    t.step(100);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(t.scenes().activeName(), "Start");

    op->setAllowActivation(true);
    t.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(t.scenes().activeName(), "BigMap");
    EXPECT_EQ(t.scenes().activeBuildIndex(), 2);
}

TEST_F(SceneTest, TimeAdvancesWithScaleAndCountsFrames) {
    std::int64_t f0 = hx::Time::frameCount();
    t.step(10, 0.1);
    EXPECT_EQ(hx::Time::frameCount(), f0 + 10);
    // Ten frames of 0.1 s add up to 1.0 s; the tolerance absorbs rounding in the sum.
    EXPECT_NEAR(hx::Time::time(), 1.0, 1e-5);
    // With scale 0 the scaled clock must stay at 1.0 while the unscaled one goes on to 2.0, and
    // frames still advance.
    hx::Time::setTimeScale(0);
    t.step(10, 0.1);
    EXPECT_NEAR(hx::Time::time(), 1.0, 1e-5);
    EXPECT_NEAR(hx::Time::unscaledTime(), 2.0, 1e-5);
    EXPECT_FLOAT_EQ(hx::Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(hx::Time::unscaledDeltaTime(), 0.1f);
    // The scale goes back to 1 so that the 5 s frame below gives a non-zero delta that can reach
    // the cap.
    hx::Time::setTimeScale(1);
    t.step(1, 5.0);
    EXPECT_FLOAT_EQ(hx::Time::deltaTime(), hx::Time::maximumDeltaTime()) << "a stall counts as the cap";
}

} // namespace
