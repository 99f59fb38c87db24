/*
 * Checks how animators play clips, fire events, change states and move objects, and how clips and
 * controllers are read from JSON. The fixture tests build a controller from clips, states and
 * transitions, share it as constant data and give it to an Animator on a fresh entity. Time then
 * passes either in engine frames, through the registered AnimationSystem, or by a direct advance.
 * Event calls end up in one global list in the order they were made, while other results are read
 * from the animator, the transforms, fake visuals or the growth of the log counters.
 */
#include "engine/anim/Animator.h"

#include "TestEngine.h"
#include "engine/anim/AnimatedVisual.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using hx::AnimationClip;
using hx::AnimatorController;
using Calls = std::vector<std::string>;

// Shared by all recorders, so the order between two receivers on one object can be compared. SetUp
// empties it, and tests with several parts clear it again between them.
std::vector<std::string> g_calls;

// Records "<id>.<function>[:arg]"; optionally reacts to one function.
struct Recorder : hx::Component, hx::AnimationEventReceiver {
    HX_COMPONENT(Recorder)
public:
    std::string id = "r";
    std::string reactTo;
    std::function<void()> reaction;

    void onAnimationEvent(std::string_view function, std::optional<int> arg) override {
        std::string call = id + "." + std::string(function);
        if (arg) {
            call += ":" + std::to_string(*arg);
        }
        g_calls.push_back(call);
        // The call is already in the list at this point, so it stays on record even when the
        // reaction destroys this recorder or starts another state.
        if (function == reactTo && reaction) {
            reaction();
        }
    }
};

// Keeps the last colour and sprite the tracks wrote, so a test can read them back without any
// rendering.
struct FakeVisual : hx::Component, hx::AnimatedVisual {
    HX_COMPONENT(FakeVisual)
public:
    hx::Color color = hx::Color::white();
    std::string sprite;
    hx::Color animColor() const override { return color; }
    void setAnimColor(hx::Color c) override { color = c; }
    void setAnimSprite(std::string_view name) override { sprite = std::string(name); }
};

// Notes state changes in a list owned by the test. Until a list is bound it stays silent, so an
// enter that came before the binding would be lost.
struct EnterExitLog : hx::StateBehaviour {
    std::vector<std::string>* log = nullptr; // bound by the "game" after creation
    void onStateEnter(hx::Animator&, std::string_view state) override {
        if (log) {
            log->push_back("enter " + std::string(state));
        }
    }
    void onStateExit(hx::Animator&, std::string_view state) override {
        if (log) {
            log->push_back("exit " + std::string(state));
        }
    }
};

// The controller is moved into constant shared data, which lets several animators use one
// controller while none of them can change it.
std::shared_ptr<const AnimatorController> share(AnimatorController c) {
    return std::make_shared<const AnimatorController>(std::move(c));
}

// One state playing `clip`.
std::shared_ptr<const AnimatorController> single(AnimationClip clip) {
    AnimatorController c;
    c.name = "Single";
    // The name is copied before the clip is moved away, because the state added afterwards still
    // needs it.
    std::string name = clip.name;
    c.addClip(std::move(clip));
    c.addState("Main", name);
    // A second state gives the tests somewhere to go. Main is added first and no default is named,
    // so playback begins in Main.
    c.addClip(AnimationClip("IdleClip", 1, true));
    c.addState("Idle", "IdleClip");
    return share(std::move(c));
}

// Idle <-> Walk on IsMoving, any -> Dead on IsDead, Attack -> Idle when its clip ends.
std::shared_ptr<const AnimatorController> unitController() {
    AnimatorController c;
    c.name = "Unit";
    c.addClip(AnimationClip("IdleClip", 1, true));
    c.addClip(AnimationClip("WalkClip", 0.5f, true));
    c.addClip(AnimationClip("DeadClip", 2));
    c.addClip(AnimationClip("AttackClip", 0.5f));
    c.addState("Idle", "IdleClip");
    c.addState("Walk", "WalkClip");
    c.addState("Dead", "DeadClip");
    c.addState("Attack", "AttackClip");
    // BeEnd starts out true, so Attack returns to Idle by itself unless a test sets it to false.
    c.addParameter("IsMoving").addParameter("IsDead").addParameter("BeEnd", true);
    c.addTransition("Idle", "Walk", {{"IsMoving", true}});
    c.addTransition("Walk", "Idle", {{"IsMoving", false}});
    c.addTransition("Any", "Dead", {{"IsDead", true}});
    // The final true makes this transition wait for the clip's end. Both have to hold: the clip
    // has finished and BeEnd is true.
    c.addTransition("Attack", "Idle", {{"BeEnd", true}}, true);
    return share(std::move(c));
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        t.engine().addSystem(&system);
    }

    // Each call makes a new entity and points object at it. An entity from an earlier call stays
    // alive, but components added through object go to the newest one.
    hx::Animator* makeAnimated(std::shared_ptr<const AnimatorController> controller) {
        object = hx::Entity::create("Unit");
        auto* animator = object->addComponent<hx::Animator>();
        animator->setController(std::move(controller));
        return animator;
    }

    hx::AnimationSystem system; // declared before the engine, which calls it until it shuts down
    hxtest::TestEngine t;
    hx::Entity* object = nullptr;
};

// The second frame covers 0.2 to 0.4 s and passes A at 0.25, B at 0.3 and C at 0.38, though C was
// added first. One event reaches all receivers, in the order they were added, before the next
// event is fired. Late at 0.9 is not reached.
TEST_F(AnimatorTest, OneFramePassingSeveralEventsFiresThemInTimeOrderToEveryReceiver) {
    AnimationClip clip("Attack", 1);
    clip.addEvent(0.38f, "C").addEvent(0.25f, "A").addEvent(0.3f, "B", 7).addEvent(0.9f, "Late");
    makeAnimated(single(std::move(clip)));
    object->addComponent<Recorder>()->id = "first";
    object->addComponent<Recorder>()->id = "second";

    t.step(1, 0.2);
    EXPECT_TRUE(g_calls.empty());
    t.step(1, 0.2);
    EXPECT_EQ(g_calls, (Calls{"first.A", "second.A", "first.B:7", "second.B:7", "first.C", "second.C"}));
}

TEST_F(AnimatorTest, EventFiresInTheFrameThatReachesItsTimeAndAnEventAtZeroOnTheFirstAdvance) {
    AnimationClip clip("Attack", 1);
    clip.addEvent(0, "Begin").addEvent(0.5f, "Hit").addEvent(1, "End");
    makeAnimated(single(std::move(clip)));
    object->addComponent<Recorder>();

    t.step(1, 0.25);
    EXPECT_EQ(g_calls, (Calls{"r.Begin"}));
    t.step(1, 0.25); // lands exactly on 0.5
    EXPECT_EQ(g_calls, (Calls{"r.Begin", "r.Hit"}));
    t.step(1, 0.25);
    EXPECT_EQ(g_calls.size(), 2u);
    t.step(3, 0.25); // past the end of a one-shot clip: the end event once, nothing after
    EXPECT_EQ(g_calls, (Calls{"r.Begin", "r.Hit", "r.End"}));
}

// Start falls at 0, 0.5 and 1.0 s and Mid at 0.25 and 0.75 s. The last Start counts because the
// second ends exactly where the third cycle begins, which makes five calls in all.
TEST_F(AnimatorTest, LoopingClipFiresItsEventsAgainOnEveryCycle) {
    AnimationClip clip("Loop", 0.5f, true);
    clip.addEvent(0, "Start").addEvent(0.25f, "Mid");
    hx::Animator* animator = makeAnimated(single(std::move(clip)));
    object->addComponent<Recorder>();

    t.step(8, 0.125); // one second in frames
    Calls perFrame = g_calls;
    EXPECT_EQ(perFrame, (Calls{"r.Start", "r.Mid", "r.Start", "r.Mid", "r.Start"}));

    // The same second passed in one advance fires the same events in the same order.
    g_calls.clear();
    animator->play("Main");
    animator->advance(1.0f);
    EXPECT_EQ(g_calls, perFrame);
    // Normalized time keeps counting over the cycles: 1.0 s of a 0.5 s clip is 2.0, not 0.
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 2.0f);
}

TEST_F(AnimatorTest, StartingAnotherStateBeforeAnEventDropsIt) {
    AnimationClip clip("Attack", 1);
    clip.addEvent(0.5f, "Hit");
    hx::Animator* animator = makeAnimated(single(std::move(clip)));
    object->addComponent<Recorder>();

    // A second attack before the first hit frame: only the second attack hits.
    animator->advance(0.4f);
    // Playing the state that is already running starts it again from 0. The two advances of 0.4 s
    // therefore never reach 0.5, and the following 0.2 s does, at 0.6.
    animator->play("Main");
    animator->advance(0.4f);
    EXPECT_TRUE(g_calls.empty());
    animator->advance(0.2f);
    EXPECT_EQ(g_calls, (Calls{"r.Hit"}));

    // Another state started before the hit: nothing.
    g_calls.clear();
    animator->play("Main");
    animator->advance(0.4f);
    animator->play("Idle");
    animator->advance(1.0f);
    EXPECT_TRUE(g_calls.empty());
}

// The advance of 0.5 s passes both events, but the handler of First moves to Idle. Second belongs
// to the state that was left, so it must not fire although its time has been passed.
TEST_F(AnimatorTest, StateStartedFromAnEventHandlerDropsTheRestOfTheFrame) {
    AnimationClip clip("Attack", 1);
    clip.addEvent(0.1f, "First").addEvent(0.2f, "Second");
    hx::Animator* animator = makeAnimated(single(std::move(clip)));
    auto* r = object->addComponent<Recorder>();
    r->reactTo = "First";
    r->reaction = [animator] { animator->play("Idle"); };

    animator->advance(0.5f);
    EXPECT_EQ(g_calls, (Calls{"r.First"}));
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

// Neither the second receiver nor the later event may be called once the handler has destroyed the
// entity, because the recorders went with it.
TEST_F(AnimatorTest, HandlerThatDestroysTheObjectEndsTheFrameSafely) {
    AnimationClip clip("Death", 1);
    clip.addEvent(0.1f, "Vanish").addEvent(0.2f, "After");
    makeAnimated(single(std::move(clip)));
    auto* r = object->addComponent<Recorder>();
    object->addComponent<Recorder>()->id = "second";
    hx::Entity* doomed = object;
    r->reactTo = "Vanish";
    r->reaction = [doomed] { hx::destroyImmediate(doomed); };
    t.step(1, 0.25);
    EXPECT_EQ(g_calls, (Calls{"r.Vanish"}));
    // One more frame makes the animation system run again after its animator is gone.
    t.step();
}

// No receiver is added here, so the event fires at 0.1, 0.6, 1.1 and 1.6 s with nobody to hear it.
// Four misses give one warning.
TEST_F(AnimatorTest, EventNobodyHandlesIsLoggedOncePerFunction) {
    AnimationClip clip("Loop", 0.5f, true);
    clip.addEvent(0.1f, "SkillAnimation");
    hx::Animator* animator = makeAnimated(single(std::move(clip)));
    // The counter may already hold warnings from before, so the tests compare the growth and not
    // the total.
    int before = hx::Log::count(hx::LogLevel::Warning);
    animator->advance(2.0f); // four cycles
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Warning) - before, 1);
}

TEST_F(AnimatorTest, BoolParametersDriveTransitions) {
    hx::Animator* animator = makeAnimated(unitController());
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FALSE(animator->getBool("IsMoving"));
    EXPECT_TRUE(animator->getBool("BeEnd")); // default from the controller

    animator->setBool("IsMoving", true);
    t.step();
    EXPECT_TRUE(animator->isPlaying("Walk"));
    animator->setBool("IsMoving", false);
    t.step();
    EXPECT_TRUE(animator->isPlaying("Idle"));
}

// The transition from Any has to work from each of the three other states. IsDead stays true
// afterwards, so Dead must not be entered again from itself, or its clip would start over at each
// advance.
TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateAndDoesNotRestartItsTarget) {
    for (const char* from : {"Idle", "Walk", "Attack"}) {
        SCOPED_TRACE(from);
        hx::Animator* animator = makeAnimated(unitController());
        animator->play(from);
        animator->setBool("IsDead", true);
        animator->advance(0.1f);
        EXPECT_EQ(animator->currentStateName(), "Dead");
        animator->advance(0.5f);
        animator->advance(0.5f);
        EXPECT_EQ(animator->currentStateName(), "Dead");
        // The advance of 0.1 s that made the change adds nothing to Dead. The two later advances
        // of 0.5 s make 1 s, half of the 2 s clip.
        EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f); // one second of a two-second clip
    }
}

// The end of the clip alone is not enough: with BeEnd false the animator stays in the finished
// Attack, and it leaves in the frame after the condition comes true. When BeEnd is true from the
// start, it leaves in the frame that ends the clip, here the second of 0.25 s.
TEST_F(AnimatorTest, ExitTimeTransitionWaitsForTheClipToFinishAndItsConditions) {
    hx::Animator* animator = makeAnimated(unitController());
    animator->setBool("BeEnd", false);
    animator->play("Attack");
    t.step(1, 0.25);
    EXPECT_TRUE(animator->isPlaying("Attack"));
    t.step(1, 0.25); // clip finished, but BeEnd is false
    EXPECT_TRUE(animator->isPlaying("Attack"));
    EXPECT_GE(animator->normalizedTime(), 1.0f);
    animator->setBool("BeEnd", true);
    t.step();
    EXPECT_TRUE(animator->isPlaying("Idle"));

    animator->play("Attack");
    t.step(2, 0.25);
    EXPECT_TRUE(animator->isPlaying("Idle"));
}

// Time passed while the animator is disabled or its object inactive is lost, not made up later.
// Neither the pose nor the event at 0 may appear during it.
TEST_F(AnimatorTest, DisabledAnimatorOrInactiveObjectDoesNothing) {
    AnimationClip clip("Move", 1);
    clip.addPosition("", 0, {0, 0, 0}).addPosition("", 1, {10, 0, 0}).addEvent(0, "Begin");
    hx::Animator* animator = makeAnimated(single(std::move(clip)));
    object->addComponent<Recorder>();

    animator->setEnabled(false);
    t.step(5, 0.1);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
    EXPECT_EQ(object->transform().localPosition(), hx::Vec3(0, 0, 0));
    EXPECT_TRUE(g_calls.empty());

    animator->setEnabled(true);
    object->setActive(false);
    t.step(5, 0.1);
    EXPECT_TRUE(g_calls.empty());

    object->setActive(true);
    t.step(2, 0.25);
    EXPECT_EQ(g_calls, (Calls{"r.Begin"}));
    // Two frames of 0.25 s reach the middle of the move from 0 to 10. Any time counted from the
    // pauses would put x further along.
    EXPECT_NEAR(object->transform().localPosition().x, 5.0f, 1e-4f);
}

TEST_F(AnimatorTest, ReEnablingRestartsAtTheDefaultStateWithDefaultParameters) {
    hx::Animator* animator = makeAnimated(unitController());
    animator->setBool("IsMoving", true);
    t.step();
    ASSERT_TRUE(animator->isPlaying("Walk"));
    // No frame runs between the two calls, so the reset has to come from switching the object off
    // and on, not from the next advance.
    object->setActive(false);
    object->setActive(true);
    EXPECT_TRUE(animator->isPlaying("Idle"));
    EXPECT_FALSE(animator->getBool("IsMoving"));
}

// Old and new time together come to 0.6 s, past the Hit at 0.5. That event must still stay silent,
// since the swap drops the old clip with its progress and the new one starts from 0.
TEST_F(AnimatorTest, SwappingTheControllerRestartsAtItsDefaultStateAndDropsPendingEvents) {
    AnimationClip attack("Attack", 1);
    attack.addEvent(0.5f, "Hit");
    hx::Animator* animator = makeAnimated(single(std::move(attack)));
    object->addComponent<Recorder>();
    animator->advance(0.4f);

    AnimationClip other("Other", 3);
    other.addEvent(0.1f, "Other");
    AnimatorController c;
    c.name = "Second";
    c.addClip(std::move(other));
    c.addClip(AnimationClip("Spare", 1));
    c.addState("Spare", "Spare");
    c.addState("Show", "Other");
    // Spare was added first, so Show is reached just because it is named as the default.
    c.defaultState = "Show";
    c.addParameter("Flag", true);
    animator->setController(share(std::move(c)));

    EXPECT_EQ(animator->currentStateName(), "Show");
    EXPECT_FLOAT_EQ(animator->currentClipLength(), 3);
    EXPECT_TRUE(animator->getBool("Flag"));
    animator->advance(0.2f);
    EXPECT_EQ(g_calls, (Calls{"r.Other"}));
}

// The length is that of the clip, while the duration also counts the state's speed: 1.2 s at speed
// 2 lasts 0.6 s. Both answer for the new state straight after play, with no advance between.
TEST_F(AnimatorTest, ClipLengthAndDurationFollowTheStateAtOnce) {
    AnimatorController c;
    c.name = "Cards";
    c.addClip(AnimationClip("ShowDeckClip", 0.8f));
    c.addClip(AnimationClip("HideDeckClip", 1.2f));
    c.addState("ShowDeck", "ShowDeckClip");
    c.addState("HideDeck", "HideDeckClip", 2.0f);
    hx::Animator* animator = makeAnimated(share(std::move(c)));
    EXPECT_FLOAT_EQ(animator->currentClipLength(), 0.8f);
    animator->play("HideDeck");
    EXPECT_FLOAT_EQ(animator->currentClipLength(), 1.2f);
    EXPECT_FLOAT_EQ(animator->currentStateDuration(), 0.6f);
    animator->advance(0.3f); // at speed 2: half the clip
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
    // The second argument is a normalized start, so the clip begins halfway, whatever its length.
    animator->play("ShowDeck", 0.5f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, UnknownStatesAndParametersAreLoggedOnceAndChangeNothing) {
    hx::Animator* animator = makeAnimated(unitController());
    animator->play("Walk");
    int before = hx::Log::count(hx::LogLevel::Warning);
    animator->play("ChessChoice");
    animator->play("ChessChoice");
    animator->setBool("IsLevitating", true);
    EXPECT_FALSE(animator->getBool("IsLevitating"));
    // Two plays of the unknown state give one warning, and setting and then reading the unknown
    // parameter give the other.
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Warning) - before, 2);
    EXPECT_EQ(animator->currentStateName(), "Walk");
}

// Each track names its target by a path from the animated object, such as Body/Arm, and an empty
// path means the object itself. Number tracks blend between their keys, while active and sprite
// tracks switch at a key.
TEST_F(AnimatorTest, TracksDriveChildrenByPath) {
    AnimationClip clip("Show", 1);
    clip.addPosition("Body/Arm", 0, {0, 0, 0}).addPosition("Body/Arm", 1, {2, 4, 0});
    clip.addActive("Fx", 0, false).addActive("Fx", 0.5f, true);
    clip.addColor("Body", 0, hx::Color::red()).addColor("Body", 1, hx::Color::blue());
    clip.addAlpha("Fx", 0, 1).addAlpha("Fx", 1, 0);
    clip.addSprite("Body", 0, "frame0").addSprite("Body", 0.5f, "frame1");
    clip.addScale("", 0, {1, 1, 1}).addScale("", 1, {3, 3, 1});
    clip.addRotationZ("Body", 0, 0).addRotationZ("Body", 1, 90);
    makeAnimated(single(std::move(clip)));
    // The children are made after the controller was set, so the paths have to be looked up later
    // than that, by the first frame.
    hx::Entity* body = object->createChild("Body");
    hx::Entity* arm = body->createChild("Arm");
    hx::Entity* fx = object->createChild("Fx");
    auto* bodyVisual = body->addComponent<FakeVisual>();
    auto* fxVisual = fx->addComponent<FakeVisual>();
    // The alpha track drives just the alpha of this colour, so the odd red, green and blue values
    // show whether it touches the rest.
    fxVisual->color = {0.2f, 0.4f, 0.6f, 1};

    t.step(1, 0.25);
    hx::Vec3 p = arm->transform().localPosition();
    // A quarter of the way, each blended value is a quarter of its change: x is 0.5 of 2, y is 1
    // of 4, scale goes from 1 to 1.5 on the way to 3, and the angle is 22.5 of 90 degrees.
    EXPECT_NEAR(p.x, 0.5f, 1e-5f);
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_NEAR(bodyVisual->color.r, 0.75f, 1e-5f);
    EXPECT_NEAR(bodyVisual->color.b, 0.25f, 1e-5f);
    EXPECT_EQ(bodyVisual->sprite, "frame0");
    EXPECT_NEAR(object->transform().localScale().x, 1.5f, 1e-5f);
    EXPECT_NEAR(body->transform().localEulerAngles().z, 22.5f, 1e-3f);

    t.step(1, 0.25);
    EXPECT_TRUE(fx->activeSelf()); // a step track switches at its key, inactive children included
    EXPECT_EQ(bodyVisual->sprite, "frame1");
    EXPECT_NEAR(fxVisual->color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(fxVisual->color.g, 0.4f, 1e-5f); // alpha leaves the colour alone

    t.step(4, 0.25); // a finished one-shot clip holds its last pose
    EXPECT_NEAR(arm->transform().localPosition().y, 4.0f, 1e-5f);
    EXPECT_NEAR(fxVisual->color.a, 0.0f, 1e-5f);
}

// The track lacks its target in all ten frames, but the warning must not be repeated with each of
// them.
TEST_F(AnimatorTest, MissingTrackTargetIsLoggedOnce) {
    AnimationClip clip("Show", 1, true);
    clip.addPosition("Nowhere", 0, {1, 1, 1});
    makeAnimated(single(std::move(clip)));
    int before = hx::Log::count(hx::LogLevel::Warning);
    t.step(10);
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Warning) - before, 1);
}

// The controller holds factories, not behaviours, so two animators that share it get an object
// each and binding one log does not reach the other. The behaviours already exist when
// setController returns.
TEST_F(AnimatorTest, StateBehavioursAreBoundPerAnimatorAndHearEnterAndExit) {
    AnimatorController c;
    c.name = "Unit";
    c.addClip(AnimationClip("IdleClip", 1, true));
    c.addClip(AnimationClip("AttackClip", 0.5f));
    c.addState("Idle", "IdleClip");
    c.addState("Attack", "AttackClip").factories.push_back([] { return std::make_unique<EnterExitLog>(); });
    // With no conditions listed, the end of the clip is all this transition waits for.
    c.addTransition("Attack", "Idle", {}, true);
    auto shared = share(std::move(c));

    hx::Animator* first = makeAnimated(shared);
    hx::Animator* second = hx::Entity::create("Other")->addComponent<hx::Animator>();
    second->setController(shared);
    ASSERT_EQ(first->behaviours<EnterExitLog>().size(), 1u);
    ASSERT_NE(first->behaviours<EnterExitLog>()[0], second->behaviours<EnterExitLog>()[0]);

    std::vector<std::string> log;
    first->behaviours<EnterExitLog>()[0]->log = &log; // bound at scene start
    first->play("Attack");
    // The enter call comes from within play, before any time has passed. The exit follows when the
    // 0.5 s clip ends after two frames.
    EXPECT_EQ(log, (Calls{"enter Attack"}));
    t.step(2, 0.25);
    EXPECT_EQ(log, (Calls{"enter Attack", "exit Attack"}));
    EXPECT_TRUE(first->isPlaying("Idle"));
}

// Entering the default state waits for the first advance, which gives the owner time to bind its
// log after setController. An enter made during setController would find no log and go unrecorded.
TEST_F(AnimatorTest, DefaultStateIsEnteredAtTheFirstAdvanceAfterBinding) {
    AnimatorController c;
    c.name = "Badge";
    c.addClip(AnimationClip("Pulse", 1, true));
    c.addState("Pulse", "Pulse").factories.push_back([] { return std::make_unique<EnterExitLog>(); });
    hx::Animator* animator = makeAnimated(share(std::move(c)));
    std::vector<std::string> log;
    animator->behaviours<EnterExitLog>()[0]->log = &log;
    EXPECT_TRUE(log.empty());
    t.step();
    EXPECT_EQ(log, (Calls{"enter Pulse"}));
}

TEST(AnimationDataTest, ClipAndControllerLoadFromJson) {
    // The type is registered under the name that the state's behaviours list uses, so that the
    // animator can create it from the text alone.
    hx::StateBehaviour::registerType("EnterExitLog", [] { return std::make_unique<EnterExitLog>(); });
    std::string error;
    // Keys and events are written out of time order on purpose of the checks below, which read
    // them back sorted.
    auto controller = AnimatorController::fromJson(R"({
        "name": "Unit", "defaultState": "Idle",
        "clips": [
          {"name": "IdleClip", "length": 1, "loop": true},
          {"name": "AttackFrontAn", "length": 0.5,
           "tracks": [{"path": "Body", "property": "Position",
                       "keys": [{"time": 0.5, "value": [1, 0, 0]}, {"time": 0, "value": [0, 0, 0]}]},
                      {"path": "Body", "property": "Sprite",
                       "keys": [{"time": 0, "sprite": "a"}, {"time": 0.25, "sprite": "b"}]}],
           "events": [{"time": 0.3, "function": "AttackAnimation", "intArg": 2},
                      {"time": 0.1, "function": "AddAnimation"}]}],
        "parameters": [{"name": "IsDead"}],
        "states": [{"name": "Idle", "clip": "IdleClip"},
                   {"name": "Attack", "clip": "AttackFrontAn", "speed": 2, "behaviours": ["EnterExitLog"]}],
        "transitions": [{"from": "Any", "to": "Idle", "conditions": [{"parameter": "IsDead", "value": true}]}]
    })",
                                                   &error);
    ASSERT_TRUE(controller) << error;
    const hx::AnimationClip* clip = controller->findClip("AttackFrontAn");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->events[0].function, "AddAnimation"); // sorted by time
    EXPECT_EQ(clip->events[1].intArg, std::optional<int>(2));
    EXPECT_FLOAT_EQ(clip->tracks[0].keys[0].time, 0); // keys sorted too
    // The keys lie at 0 and 0.5, so 0.25 is halfway and gives 0.5 of the x value 1. A sprite track
    // does not blend: at 0.3 it holds the key at 0.25.
    EXPECT_EQ(clip->tracks[0].sample(0.25f), (std::vector<float>{0.5f, 0, 0}));
    EXPECT_EQ(clip->tracks[1].sampleSprite(0.3f), "b");
    EXPECT_FLOAT_EQ(controller->findState("Attack")->speed, 2);

    hxtest::TestEngine t;
    auto* animator = hx::Entity::create("Unit")->addComponent<hx::Animator>();
    animator->setController(std::make_shared<const AnimatorController>(std::move(*controller)));
    EXPECT_EQ(animator->behaviours<EnterExitLog>().size(), 1u);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

// Each text breaks a rule of the format. Loading must give nothing back, and the error must
// contain the expected piece of text, so that the author of the data can find the faulty entry.
TEST(AnimationDataTest, BrokenDataIsRejectedWithTheReason) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"name": "A", "length": 1, "tracks": [{"property": "Position", "keys": [{"time": 0, "value": [1, 2]}]}]})",
         "key 0 has 2 values, expected 3"},
        {R"({"name": "A", "length": 1, "events": [{"time": 2, "function": "Hit"}]})", "outside the clip"},
        {R"({"name": "A", "length": -1})", "length"},
        {R"({"name": "A", "length": 1, "tracks": [{"property": "Wobble"}]})", "Wobble"},
        {R"({"name": "A", "length": 1,)", "offset"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimationClip::fromJson(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
    }

    // These clips are valid and the links between parts are broken: a state without its clip, a
    // transition to a missing state, a condition on an undeclared parameter and a default that
    // does not exist.
    const Case controllers[] = {
        {R"({"name": "U", "states": [{"name": "Idle", "clip": "Gone"}]})", "unknown clip \"Gone\""},
        {R"({"name": "U", "clips": [{"name": "C", "length": 1}], "states": [{"name": "Idle", "clip": "C"}],
             "transitions": [{"from": "Idle", "to": "Run"}]})",
         "unknown state"},
        {R"({"name": "U", "clips": [{"name": "C", "length": 1}], "states": [{"name": "Idle", "clip": "C"}],
             "transitions": [{"from": "Any", "to": "Idle", "conditions": [{"parameter": "IsDead"}]}]})",
         "unknown parameter \"IsDead\""},
        {R"({"name": "U", "defaultState": "Run"})", "default state"},
    };
    for (const Case& c : controllers) {
        std::string error;
        EXPECT_FALSE(AnimatorController::fromJson(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
    }
}

// A load that fails returns null, both for an asset that cannot be found and for a name without
// the colon that separates its parts.
TEST(AnimationDataTest, MissingControllerAssetIsLoggedAndGivesNothing) {
    hxtest::TestEngine t;
    int before = hx::Log::count(hx::LogLevel::Error);
    EXPECT_EQ(AnimatorController::load("AB/none.anim:Unit.json"), nullptr);
    EXPECT_EQ(AnimatorController::load("AB/none.anim:Unit.json"), nullptr);
    EXPECT_EQ(AnimatorController::load("no-colon"), nullptr);
    // The same missing asset is asked for twice, so the bound holds whether its error is logged
    // once or both times.
    EXPECT_GE(hx::Log::count(hx::LogLevel::Error) - before, 2);
    auto* animator = hx::Entity::create("Unit")->addComponent<hx::Animator>();
    // An animator without a controller accepts play and advance without effect and reports an
    // empty state name.
    animator->setController(nullptr);
    animator->play("Idle");
    animator->advance(1);
    EXPECT_EQ(animator->currentStateName(), "");
}

} // namespace
