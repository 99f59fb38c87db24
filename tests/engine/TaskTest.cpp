/*
 * Runs coroutine tasks on a test engine and checks when their bodies run, in what order due waits
 * resume and what ends them. Small coroutines append marks to a log or bump a counter; the tests
 * start them on a component, step the engine by frames or by seconds, and compare what was
 * recorded. A guard object inside some coroutine frames shows whether stopped tasks release
 * theirs. The fixture gives each test its own engine, host and log, and a parameterised suite
 * built on it puts one task through several fates of its owner. The last tests turn to named
 * delayed calls and to engine shutdown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace {

using hx::Task;
using hx::TaskHandle;

struct Host : hx::Component {
    HX_COMPONENT(Host)
};

// Counts live coroutine frames so tests can see that stopped tasks really release theirs.
struct FrameGuard {
    // Static, so it carries over from test to test; SetUp sets it back to zero before a test
    // counts.
    static inline int live = 0;
    FrameGuard() { ++live; }
    // A copy would not pass through the counting constructor but would still count down when
    // destroyed.
    FrameGuard(const FrameGuard&) = delete;
    ~FrameGuard() { --live; }
};

// The mark is taken by value so that the coroutine frame owns it: a string made from a literal at
// the call is gone by the time the wait ends. The log is only pointed to and must outlive the
// task.
Task waitThenMark(double secs, std::vector<std::string>* log, std::string mark) {
    // Lives in the frame across the wait, so the count falls both when the body ends and when a
    // suspended frame is destroyed.
    FrameGuard guard;
    co_await hx::seconds(secs);
    log->push_back(mark);
}

Task markAroundWait(std::vector<std::string>* log) {
    log->push_back("before");
    co_await hx::nextFrame();
    log->push_back("after");
}

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameGuard::live = 0;
        host = hx::Entity::create("Host")->addComponent<Host>();
    }
    // Declared before the log, so it is built first and destroyed after it.
    hxtest::TestEngine t;
    Host* host = nullptr;
    std::vector<std::string> log;
};

TEST_F(TaskTest, StartRunsTheBodyUpToItsFirstWaitInsideTheCall) {
    host->startTask(markAroundWait(&log));
    // No step has been taken yet, so "before" can only have been written inside startTask.
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
    t.step();
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
}

// Awaits a handle, so the other task has a life of its own. Compare nestedParent, which awaits the
// Task object itself and takes the child down with it.
Task awaitOther(TaskHandle other, std::vector<std::string>* log) {
    co_await other;
    log->push_back("resumed");
}

TEST_F(TaskTest, AwaitingATaskThatIsStoppedResumesTheWaiter) {
    // The 100 s wait is not meant to run out here; what wakes the waiter is the stop() below.
    TaskHandle longOne = host->startTask(waitThenMark(100, &log, "long"));
    host->startTask(awaitOther(longOne, &log));
    t.step(3);
    EXPECT_TRUE(log.empty());
    longOne.stop();
    t.step();
    EXPECT_EQ(log, (std::vector<std::string>{"resumed"}));
    // Of the two coroutines only waitThenMark holds a guard, so zero means the stopped task's
    // frame is gone.
    EXPECT_EQ(FrameGuard::live, 0);
}

TEST_F(TaskTest, StoppingTheWaiterLeavesTheAwaitedTaskRunning) {
    TaskHandle inner = host->startTask(waitThenMark(0.1, &log, "inner"));
    TaskHandle outer = host->startTask(awaitOther(inner, &log));
    // The outer task is suspended on the inner handle at this point. Stopping it removes the
    // waiter alone: "inner" is still logged later and "resumed" is not.
    outer.stop();
    EXPECT_TRUE(outer.done());
    t.stepSeconds(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
}

TEST_F(TaskTest, AwaitingAFinishedTaskDoesNotWait) {
    TaskHandle quick = host->startTask(markAroundWait(&log));
    t.step();
    ASSERT_TRUE(quick.done());
    host->startTask(awaitOther(quick, &log));
    // There is no step after startTask: awaiting a finished handle runs straight on within the
    // same call.
    EXPECT_EQ(log.back(), "resumed");
}

TEST_F(TaskTest, AWaiterResumesInTheFrameTheAwaitedTaskEnds) {
    TaskHandle inner = host->startTask(waitThenMark(0.05, &log, "inner"));
    host->startTask(awaitOther(inner, &log));
    // Stops at the first frame that leaves anything in the log. If the waiter resumed one frame
    // later, only "inner" would be there.
    ASSERT_TRUE(t.runUntil([&] { return !log.empty(); }));
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "resumed"}));
}

Task nestedParent(std::vector<std::string>* log) {
    FrameGuard guard;
    log->push_back("parent");
    // Awaited without startTask, so the child runs as part of this task. Its Task object is a
    // temporary held in this frame until the await is over.
    co_await waitThenMark(1.0, log, "child done");
    log->push_back("parent done");
}

TEST_F(TaskTest, AnInlineNestedTaskDiesWithItsTask) {
    TaskHandle h = host->startTask(nestedParent(&log));
    // One guard in the parent and one in the child, whose body has already run up to its wait
    // inside startTask.
    EXPECT_EQ(FrameGuard::live, 2);
    t.stepSeconds(0.5);
    h.stop();
    EXPECT_EQ(FrameGuard::live, 0);
    // Goes past the child's 1 s wait to show that nothing is left to fire after the stop.
    t.stepSeconds(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"parent"}));
}

TEST_F(TaskTest, AnInlineNestedTaskReturnsIntoItsParent) {
    host->startTask(nestedParent(&log));
    t.stepSeconds(1.1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child done", "parent done"}));
}

TEST_F(TaskTest, TasksDueInTheSameFrameResumeInStartOrder) {
    // Long frames put every one of these waits due in the same frame.
    host->startTask(waitThenMark(0.30, &log, "a"));
    // Started second but due first. Waking by due time would give b, c, d, a, so the expected a,
    // b, c, d proves that start order decides within a frame.
    host->startTask(waitThenMark(0.10, &log, "b"));
    host->startTask(waitThenMark(0.20, &log, "c"));
    host->startTask(waitThenMark(0.25, &log, "d"));
    t.step(1, 0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
}

// The order must match the names array in fateName, which is indexed by the numeric value.
enum class OwnerFate { Destroyed, DestroyedImmediately, Deactivated, ParentDeactivated, ComponentDisabled };

struct FateCase {
    OwnerFate fate;
    bool taskSurvives;
};

// googletest finds this overload by argument-dependent lookup and uses it to print the parameter
// of a failing case.
void PrintTo(const FateCase& c, std::ostream* os) { *os << "fate " << static_cast<int>(c.fate); }

// Supplies the last part of each test's name. googletest wants these to be unique and made of
// letters, digits and underscores.
std::string fateName(const ::testing::TestParamInfo<FateCase>& info) {
    static const char* names[] = {"Destroyed", "DestroyedImmediately", "Deactivated", "ParentDeactivated",
                                  "ComponentDisabled"};
    return names[static_cast<int>(info.param.fate)];
}

class TaskOwnerTest : public TaskTest, public ::testing::WithParamInterface<FateCase> {};

TEST_P(TaskOwnerTest, ATaskDiesWithItsOwnersObject) {
    hx::Entity* parent = hx::Entity::create("Parent");
    hx::Entity* child = parent->createChild("Child");
    Host* owner = child->addComponent<Host>();
    owner->startTask(waitThenMark(0.5, &log, "fired"));
    // At 0.2 s the 0.5 s wait is still pending, so the owner's fate meets a suspended task.
    t.stepSeconds(0.2);
    switch (GetParam().fate) {
    case OwnerFate::Destroyed: hx::destroy(child); break;
    case OwnerFate::DestroyedImmediately: hx::destroyImmediate(child); break;
    case OwnerFate::Deactivated: child->setActive(false); break;
    case OwnerFate::ParentDeactivated: parent->setActive(false); break;
    case OwnerFate::ComponentDisabled: owner->setEnabled(false); break;
    }
    // Brings the total to 1.2 s, well past the 0.5 s wait, so a surviving task has had time to
    // log.
    t.stepSeconds(1.0);
    EXPECT_EQ(log.size(), GetParam().taskSurvives ? 1u : 0u);
    if (!GetParam().taskSurvives) {
        EXPECT_EQ(FrameGuard::live, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Fates, TaskOwnerTest,
                         ::testing::Values(FateCase{OwnerFate::Destroyed, false},
                                           FateCase{OwnerFate::DestroyedImmediately, false},
                                           FateCase{OwnerFate::Deactivated, false},
                                           FateCase{OwnerFate::ParentDeactivated, false},
                                           // Like the engine we stand in for, disabling only the
                                           // component leaves its tasks running.
                                           FateCase{OwnerFate::ComponentDisabled, true}),
                         fateName);

TEST_F(TaskTest, TheOwnerMayDifferFromTheObjectWhoseCodeRuns) {
    Host* other = hx::Entity::create("Other")->addComponent<Host>();
    // The body "belongs" to nobody in particular; the owner is what decides its life.
    other->startTask(waitThenMark(0.5, &log, "ran"));
    // Removes the fixture's own host, while the task was started on the other one. The host
    // pointer is not used again in this test.
    hx::destroy(host->entity());
    t.stepSeconds(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"ran"}));
}

TEST_F(TaskTest, StartingOnAnInactiveOwnerIsRefused) {
    host->entity()->setActive(false);
    // The body does not even run to its first wait: the handle comes back done and "before" is not
    // logged.
    TaskHandle h = host->startTask(markAroundWait(&log));
    EXPECT_TRUE(h.done());
    EXPECT_TRUE(log.empty());
}

struct SelfStopper : hx::Component {
    HX_COMPONENT(SelfStopper)
public:
    // Assigned when startTask returns, which is after the body has reached its first wait. The
    // body may therefore use it only from its second step on.
    TaskHandle self;
    std::vector<std::string> log;
    Task body() {
        log.push_back("first");
        co_await hx::nextFrame();
        // The task is running while it is stopped, so the current step continues as far as the
        // next co_await, and that wait does not resume.
        self.stop();
        log.push_back("rest of this step");
        co_await hx::nextFrame();
        log.push_back("never");
    }
};

TEST_F(TaskTest, ATaskStoppingItselfEndsAtItsNextWait) {
    auto* s = hx::Entity::create("S")->addComponent<SelfStopper>();
    s->self = s->startTask(s->body());
    t.step(3);
    EXPECT_EQ(s->log, (std::vector<std::string>{"first", "rest of this step"}));
    EXPECT_TRUE(s->self.done());
}

struct DestroysItself : hx::Component {
    HX_COMPONENT(DestroysItself)
public:
    std::vector<std::string>* log = nullptr;
    Task body() {
        co_await hx::nextFrame();
        hx::destroyImmediate(entity());
        log->push_back("same step goes on");
        co_await hx::nextFrame();
        log->push_back("never");
    }
};

TEST_F(TaskTest, ATaskWhoseOwnerIsDestroyedMidStepFinishesOnlyThatStep) {
    auto* d = hx::Entity::create("D")->addComponent<DestroysItself>();
    d->log = &log;
    d->startTask(d->body());
    t.step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"same step goes on"}));
}

Task countFixedSteps(int* count, int until) {
    while (*count < until) {
        co_await hx::fixedStep();
        ++*count;
    }
}

TEST_F(TaskTest, AFixedStepWaitResumesOncePerFixedStep) {
    int count = 0;
    // The limit of 100 is far above what one frame can reach, so the count shows the number of
    // fixed steps and not the end of the loop.
    host->startTask(countFixedSteps(&count, 100));
    // 0.1 s holds five fixed steps of 0.02 s.
    t.step(1, 0.1);
    EXPECT_EQ(count, 5);
}

Task waitFrames(int n, std::int64_t* resumedAt) {
    co_await hx::frames(n);
    *resumedAt = hx::Time::frameCount();
}

TEST_F(TaskTest, FrameWaitsCountFrames) {
    std::int64_t at = -1;
    std::int64_t startFrame = hx::Time::frameCount();
    host->startTask(waitFrames(3, &at));
    // Two more steps than the wait needs: a late resume would record a higher frame number, and
    // none at all would leave -1.
    t.step(5);
    EXPECT_EQ(at, startFrame + 3);
}

Task waitScaled(double secs, bool real, double* resumedAt) {
    // Both helpers yield a WaitSeconds, so the clock can be chosen before the await.
    hx::WaitSeconds wait = real ? hx::realSeconds(secs) : hx::seconds(secs);
    co_await wait;
    *resumedAt = hx::Time::unscaledTimeAsDouble();
}

TEST_F(TaskTest, SecondsFollowTheTimeScaleAndRealSecondsDoNot) {
    double scaled = -1, real = -1;
    // At half speed one scaled second lasts two real ones. Both tasks record the unscaled clock as
    // an absolute reading, so the expected 1.0 and 2.0 rely on starting at time zero.
    hx::Time::setTimeScale(0.5f);
    host->startTask(waitScaled(1.0, false, &scaled));
    host->startTask(waitScaled(1.0, true, &real));
    t.stepSeconds(3.0);
    EXPECT_NEAR(real, 1.0, 0.02);
    EXPECT_NEAR(scaled, 2.0, 0.02);
}

Task pollFlag(const bool* flag, int* polls, std::vector<std::string>* log) {
    co_await hx::until([flag, polls] {
        ++*polls;
        return *flag;
    });
    log->push_back("flag seen");
}

TEST_F(TaskTest, UntilIsTestedAtOnceThenOnceAFrame) {
    bool flag = false;
    int polls = 0;
    host->startTask(pollFlag(&flag, &polls, &log));
    EXPECT_EQ(polls, 1);
    t.step(4);
    // One test of the condition inside startTask and one in each of the four steps.
    EXPECT_EQ(polls, 5);
    flag = true;
    t.step();
    EXPECT_EQ(log, (std::vector<std::string>{"flag seen"}));

    bool already = true;
    int polls2 = 0;
    host->startTask(pollFlag(&already, &polls2, &log));
    EXPECT_EQ(log.size(), 2u) << "a condition that already holds costs no frame";
}

TEST_F(TaskTest, DelayedCallsByNameCanBeCancelled) {
    // The 1.2 s delay lies within the 1.5 s stepped below, so a cancel that did nothing would show
    // up in the log.
    host->invoke("HeroRefresh", 1.2f, [this] { log.push_back("refresh"); });
    host->invoke("Other", 0.5f, [this] { log.push_back("other"); });
    EXPECT_TRUE(host->isInvoking("HeroRefresh"));
    host->cancelInvoke("HeroRefresh");
    EXPECT_FALSE(host->isInvoking("HeroRefresh"));
    t.stepSeconds(1.5);
    EXPECT_EQ(log, (std::vector<std::string>{"other"}));
    // A call that has fired no longer counts as pending.
    EXPECT_FALSE(host->isInvoking("Other"));
}

TEST_F(TaskTest, DelayedCallsSurviveDeactivationButNotDestruction) {
    host->invoke("a", 0.3f, [this] { log.push_back("a"); });
    // The same deactivation ends a task, as the Deactivated case above expects, but the delayed
    // call still fires.
    host->entity()->setActive(false);
    t.stepSeconds(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    host->invoke("b", 0.3f, [this] { log.push_back("b"); });
    hx::destroy(host->entity());
    t.stepSeconds(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(TaskTest, ShutdownReleasesEveryFrame) {
    host->startTask(nestedParent(&log));
    host->startTask(waitThenMark(5, &log, "x"));
    // Two frames from nestedParent and its child, and one from the plain wait.
    ASSERT_EQ(FrameGuard::live, 3);
    t.engine().shutdown();
    EXPECT_EQ(FrameGuard::live, 0);
}

} // namespace
