/*
 * Checks when and in what order the engine calls component callbacks, and how entities are
 * created, copied, reparented and destroyed. Probe components append their callbacks to the shared
 * g_log; the tests drive frames through t.step() and compare the log with an expected sequence.
 * The log outlives a single test, so the fixture empties it in SetUp, and several tests clear it
 * again after their own preparation to leave only the part under test. Awake and enable show up
 * inside the creating or activating call, while start and deferred destruction need a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"

namespace {

// Shared by all probes instead of kept in each, so it preserves the order between them and still
// holds the entries of components that are already destroyed.
std::vector<std::string> g_log;

// Records every callback it gets as "<name>.<callback>".
struct Probe : hx::Component {
    HX_COMPONENT(Probe)
public:
    std::string id = "probe";
    int value = 0;
    // -1 means awake has not run; 0 would look the same as having seen the default of value.
    int valueSeenInAwake = -1;
    int updates = 0;
    // Off by default, so that logs compared as whole lists do not gain an entry for every frame.
    bool logUpdates = false;
    // The instantiate test expects both fields listed here to be in the copy before its awake
    // runs.
    HX_FIELDS(id, value)

    void awake() override {
        valueSeenInAwake = value;
        g_log.push_back(id + ".awake");
    }
    void onEnable() override { g_log.push_back(id + ".enable"); }
    void start() override { g_log.push_back(id + ".start"); }
    void update() override {
        ++updates;
        if (logUpdates) {
            g_log.push_back(id + ".update");
        }
    }
    void fixedUpdate() override {
        if (logUpdates) {
            g_log.push_back(id + ".fixed");
        }
    }
    void onDisable() override { g_log.push_back(id + ".disable"); }
    void onDestroy() override { g_log.push_back(id + ".destroy"); }
};

// On an active entity awake and enable run inside addComponent, so those two entries still carry
// the default id "probe", and the given id shows from start on. On an inactive entity or in a
// template they have not run yet and will use the given id.
Probe* probe(hx::Entity* e, std::string id) {
    auto* p = e->addComponent<Probe>();
    p->id = std::move(id);
    return p;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    hxtest::TestEngine t;
};

using Log = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeRunsInsideTheCreatingCallBeforeTheCreatorWritesFields) {
    hx::Entity* e = hx::Entity::create("E");
    auto* p = e->addComponent<Probe>();
    p->value = 7;
    // The 7 was written after addComponent returned, so awake saw the default 0. Start waits for
    // the step and therefore comes after the creator's writes.
    EXPECT_EQ(p->valueSeenInAwake, 0);
    EXPECT_EQ(g_log, (Log{"probe.awake", "probe.enable"}));
    t.step();
    EXPECT_EQ(g_log.back(), "probe.start");
}

TEST_F(LifecycleTest, ObjectsCreatedInactiveWakeAtTheirFirstActivation) {
    hx::Entity* parent = hx::Entity::create("Parent");
    parent->setActive(false);
    hx::Entity* child = parent->createChild("Child");
    probe(child, "c");
    // The child is active itself, but its parent is not, and that alone holds back awake through
    // two whole frames.
    t.step(2);
    EXPECT_TRUE(g_log.empty());
    parent->setActive(true);
    EXPECT_EQ(g_log, (Log{"c.awake", "c.enable"}));
    t.step();
    EXPECT_EQ(g_log.back(), "c.start");
}

// The hidden probe is added first but wakes last, so the awakes come as second, first while the
// starts must come as first, second. Clearing the log before the step leaves only the starts.
TEST_F(LifecycleTest, StartsRunInCreationOrderNotActivationOrder) {
    hx::Entity* hidden = hx::Entity::create("Hidden");
    hidden->setActive(false);
    probe(hidden, "first");
    probe(hx::Entity::create("Shown"), "second");
    hidden->setActive(true);
    g_log.clear();
    t.step();
    EXPECT_EQ(g_log, (Log{"first.start", "second.start"}));
}

// Creates a component from its update, so the new one exists before the next frame's fixed step.
struct Spawner : hx::Component {
    HX_COMPONENT(Spawner)
public:
    // Limits the spawner to one probe; otherwise each further frame would add another and mix its
    // entries into the log.
    bool done = false;
    void update() override {
        if (!done) {
            done = true;
            probe(hx::Entity::create("Spawned"), "spawned")->logUpdates = true;
        }
    }
};

TEST_F(LifecycleTest, StartComesBeforeTheFirstFixedStep) {
    hx::Entity::create("S")->addComponent<Spawner>();
    t.step();
    g_log.clear();
    t.step(1, 0.05); // two fixed steps in this frame
    // One start plus two fixed steps make three entries. ASSERT ends the test here if they are
    // missing, before the indexing below could run past the end.
    ASSERT_GE(g_log.size(), 3u);
    EXPECT_EQ(g_log[0], "spawned.start");
    EXPECT_EQ(g_log[1], "spawned.fixed");
}

// A pointer-phase system standing in for a button: a click opens a panel.
struct ClickOpensPanel : hx::EngineSystem {
    // Not owned. It has to be set before a click arrives, because pointerPhase uses it without a
    // check.
    hx::Entity* panel = nullptr;
    void pointerPhase() override {
        if (hx::Input::getMouseButtonDown(0)) {
            panel->setActive(true);
        }
    }
};

struct AnyKeyReader : hx::Component {
    HX_COMPONENT(AnyKeyReader)
public:
    // A running count and not a flag for the last frame, so one stray read stays visible after
    // later updates.
    int sawAnyKey = 0;
    int updates = 0;
    void update() override {
        ++updates;
        sawAnyKey += hx::Input::anyKeyDown() ? 1 : 0;
    }
};

TEST_F(LifecycleTest, APanelOpenedByAClickDoesNotReadThatClick) {
    hx::Entity* panel = hx::Entity::create("Panel");
    auto* reader = panel->addComponent<AnyKeyReader>();
    // Lets the reader start and update once while visible, so that what follows tests re-enabling
    // and not a first activation.
    t.step();
    panel->setActive(false);
    ClickOpensPanel button;
    button.panel = panel;
    t.engine().addSystem(&button);
    int before = reader->updates;
    t.click(100, 100);
    t.step();
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(reader->updates, before) << "enabled during pointer dispatch: first update next frame";
    t.step();
    EXPECT_EQ(reader->updates, before + 1);
    EXPECT_EQ(reader->sawAnyKey, 0);
    // The button lives on this function's stack while the engine belongs to the fixture and
    // outlives it, so it must be unregistered before the test returns.
    t.engine().removeSystem(&button);
}

struct EnablesOther : hx::Component {
    HX_COMPONENT(EnablesOther)
public:
    // A handle goes empty when its target is destroyed, so the test in update covers that case as
    // well as an unset field.
    hx::Handle<hx::Component> other;
    void update() override {
        if (other) {
            other->setEnabled(true);
        }
    }
};

TEST_F(LifecycleTest, AComponentEnabledDuringUpdatesIsUpdatedFromTheNextFrame) {
    hx::Entity* e = hx::Entity::create("E");
    auto* enabler = e->addComponent<EnablesOther>();
    auto* p = probe(e, "late");
    t.step();
    p->setEnabled(false);
    t.step();
    int before = p->updates;
    // The enabler was added before the probe, so the same update pass could still reach the probe
    // after enabling it. The count must stay at before in this frame and be before + 1 after the
    // next.
    enabler->other = p;
    t.step();
    EXPECT_EQ(p->updates, before);
    t.step();
    EXPECT_EQ(p->updates, before + 1);
}

TEST_F(LifecycleTest, DeferredDestroyKeepsTheObjectUntilTheEndOfTheFrame) {
    hx::Entity* parent = hx::Entity::create("Parent");
    hx::Entity* child = parent->createChild("Child");
    probe(child, "c");
    hx::Handle<hx::Entity> handle(child);
    t.step();
    g_log.clear();

    hx::destroy(child);
    // Using child is valid here because the entity lives until the frame ends. After the step only
    // the handle may be asked, as the raw pointer then refers to a destroyed object.
    EXPECT_TRUE(handle);
    EXPECT_TRUE(child->destroyPending());
    EXPECT_EQ(parent->childCount(), 1u) << "still counted until the frame ends";
    t.step();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle.expired());
    EXPECT_EQ(parent->childCount(), 0u);
    EXPECT_EQ(g_log, (Log{"c.disable", "c.destroy"}));
}

TEST_F(LifecycleTest, ImmediateDestroyRemovesTheChildAtOnce) {
    hx::Entity* parent = hx::Entity::create("Parent");
    hx::Entity* a = parent->createChild("A");
    parent->createChild("B");
    hx::destroyImmediate(a);
    EXPECT_EQ(parent->childCount(), 1u);
    // Removal closes the gap at once: B moves from index 1 to index 0 without a step.
    EXPECT_EQ(parent->child(0)->name(), "B");
}

TEST_F(LifecycleTest, DelayedDestroyWaitsItsGameTime) {
    hx::Handle<hx::Entity> e(hx::Entity::create("E"));
    hx::destroy(e.get(), 0.5f);
    // The checks fall at 0.4 s and 0.6 s, on either side of the 0.5 s delay, so the exact frame in
    // which it ends does not matter.
    t.stepSeconds(0.4);
    EXPECT_TRUE(e);
    t.stepSeconds(0.2);
    EXPECT_FALSE(e);
}

TEST_F(LifecycleTest, DestroyCallbacksRunOnceParentsFirstAndOnlyForWokenComponents) {
    hx::Entity* parent = hx::Entity::create("Parent");
    probe(parent, "p");
    hx::Entity* child = parent->createChild("Child");
    probe(child, "c");
    hx::Entity* sleeper = parent->createChild("Sleeper");
    sleeper->setActive(false);
    probe(sleeper, "never-woken");
    t.step();
    g_log.clear();
    hx::destroy(parent);
    hx::destroy(child); // also queued: must not run twice
    t.step();
    // The whole subtree is disabled first and destroyed second, with the parent ahead of the child
    // in both passes. The sleeper adds nothing, since its awake never ran.
    EXPECT_EQ(g_log, (Log{"p.disable", "c.disable", "p.destroy", "c.destroy"}));
}

TEST_F(LifecycleTest, HandlesToAComponentGoEmptyWhenOnlyItIsDestroyed) {
    hx::Entity* e = hx::Entity::create("E");
    hx::Handle<Probe> h(probe(e, "x"));
    hx::destroy(h.get());
    EXPECT_TRUE(h);
    t.step();
    EXPECT_FALSE(h);
    // The entity itself survives the loss of its component, so it can still be asked.
    EXPECT_EQ(e->getComponent<Probe>(), nullptr);
}

// A component whose handle fields point inside its own template.
struct Panel : hx::Component {
    HX_COMPONENT(Panel)
public:
    hx::Handle<hx::Entity> text;
    hx::Handle<Probe> probeRef;
    // Checks that handles nested in a container are remapped as well as plain handle fields.
    std::vector<hx::Handle<hx::Entity>> rows;
    // The exception: the test points it at an entity of the live scene, which the copy must share.
    hx::Handle<hx::Entity> outside;
    int size = 1;
    HX_FIELDS(text, probeRef, rows, outside, size)
};

TEST_F(LifecycleTest, InstantiateCopiesTheTreeAndRemapsInnerHandles) {
    auto tpl = hx::Template::create("PanelTpl");
    hx::Entity& root = tpl->root();
    root.setTag("Top");
    auto* panel = root.addComponent<Panel>();
    hx::Entity* text = root.createChild("Text");
    hx::Entity* row1 = root.createChild("Row1");
    hx::Entity* row2 = root.createChild("Row2");
    row2->setActive(false);
    auto* p = probe(text, "tpl-probe");
    p->value = 42;
    hx::Entity* scenery = hx::Entity::create("Scenery");
    panel->text = text;
    panel->probeRef = p;
    panel->rows = {row1, row2};
    panel->outside = scenery;
    panel->size = 5;

    EXPECT_TRUE(g_log.empty()) << "template components are inert";
    EXPECT_EQ(tpl->getComponent<Panel>()->size, 5) << "readable before any copy exists";

    hx::Entity* copy = hx::instantiate(*tpl, hx::Vec3{1, 2, 3});
    ASSERT_NE(copy, nullptr);
    auto* cp = copy->getComponent<Panel>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->size, 5);
    // Compared with the copy's own child, because a handle copied without remapping would still
    // point at the template's Text.
    EXPECT_EQ(cp->text.get(), copy->findChild("Text"));
    EXPECT_EQ(cp->probeRef.get(), copy->findChild("Text")->getComponent<Probe>());
    ASSERT_EQ(cp->rows.size(), 2u);
    EXPECT_EQ(cp->rows[1].get(), copy->findChild("Row2"));
    EXPECT_EQ(cp->outside.get(), scenery) << "handles outside the tree stay as they are";
    // findChild reaches Row2 although it is inactive, and the copy takes over that state.
    EXPECT_FALSE(copy->findChild("Row2")->activeSelf());
    EXPECT_EQ(copy->tag(), "Top");
    EXPECT_EQ(copy->transform().position(), (hx::Vec3{1, 2, 3}));
    EXPECT_EQ(cp->probeRef->valueSeenInAwake, 42) << "awake sees the template's values";
    EXPECT_EQ(g_log, (Log{"tpl-probe.awake", "tpl-probe.enable"})) << "creation runs inside instantiate";
    EXPECT_EQ(panel->text.get(), text) << "the template itself is untouched";
}

TEST_F(LifecycleTest, InstantiateUnderAParentKeepsLocalPlacementAndChildOrder) {
    auto tpl = hx::Template::create("T");
    tpl->root().transform().setLocalPosition({0.5f, 0, 0});
    for (const char* n : {"a", "b", "c"}) {
        tpl->root().createChild(n);
    }
    hx::Entity* parent = hx::Entity::create("P");
    parent->transform().setPosition({10, 0, 0});
    hx::Entity* copy = hx::instantiate(*tpl, parent);
    EXPECT_EQ(copy->parent(), parent);
    // The local offset of 0.5 is kept under a parent at 10, giving 10.5; keeping the world
    // position would give 0.5.
    EXPECT_FLOAT_EQ(copy->transform().position().x, 10.5f);
    ASSERT_EQ(copy->childCount(), 3u);
    EXPECT_EQ(copy->child(2)->name(), "c");
}

TEST_F(LifecycleTest, FindByTagSeesOnlyActiveObjectsIncludingKeptOnes) {
    hx::Entity* shown = hx::Entity::create("Shown");
    shown->setTag("Top");
    hx::Entity* hidden = hx::Entity::create("Hidden");
    hidden->setTag("Teach");
    hidden->setActive(false);
    hx::Entity* kept = hx::Entity::create("Kept");
    kept->setTag("Kept");
    kept->dontDestroyOnLoad();
    EXPECT_EQ(hx::Entity::findWithTag("Top"), shown);
    EXPECT_EQ(hx::Entity::findWithTag("Teach"), nullptr);
    EXPECT_EQ(hx::Entity::findWithTag("Kept"), kept);
    // Only the active state changes here, which shows that the null above came from it and not
    // from the tag.
    hidden->setActive(true);
    EXPECT_EQ(hx::Entity::findWithTag("Teach"), hidden);
}

TEST_F(LifecycleTest, HierarchyEditsKeepOrderAndWorldPlacement) {
    hx::Entity* a = hx::Entity::create("A");
    a->transform().setPosition({5, 0, 0});
    a->transform().setLocalScale({2, 2, 2});
    hx::Entity* b = hx::Entity::create("B");
    b->transform().setPosition({7, 1, 0});
    // By default the world placement is kept. Under a parent at x 5 with scale 2, world x 7
    // becomes local x (7 - 5) / 2 = 1, and the world scale stays 1.
    b->setParent(a);
    EXPECT_FLOAT_EQ(b->transform().position().x, 7);
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, 1);
    EXPECT_FLOAT_EQ(b->transform().lossyScale().x, 1);

    hx::Entity* c = a->createChild("C");
    hx::Entity* d = a->createChild("D");
    // The children are B, C, D before this call and D, B, C after it; moving B last then gives D,
    // C, B.
    d->setSiblingIndex(0);
    EXPECT_EQ(a->child(0), d);
    EXPECT_EQ(d->siblingIndex(), 0);
    b->setAsLastSibling();
    EXPECT_EQ(a->child(2), b);
    EXPECT_EQ(a->findChild("C"), c);
    c->createChild("Deep")->createChild("Deeper");
    // findChild takes a path relative to the entity, while Entity::find starts with the name of a
    // root.
    EXPECT_EQ(a->findChild("C/Deep/Deeper")->name(), "Deeper");
    EXPECT_EQ(hx::Entity::find("A/C/Deep")->name(), "Deep");
    EXPECT_EQ(a->findChild("C/Missing"), nullptr);

    b->setParent(nullptr, false);
    EXPECT_EQ(b->parent(), nullptr);
    // The local x of 1 worked out above now counts as world x, so b jumps from 7 to 1.
    EXPECT_FLOAT_EQ(b->transform().position().x, 1) << "without keepWorld the local values stay";
}

TEST_F(LifecycleTest, ReparentingUnderAHiddenParentDeactivates) {
    hx::Entity* hiddenParent = hx::Entity::create("HP");
    hiddenParent->setActive(false);
    hx::Entity* e = hx::Entity::create("E");
    probe(e, "e");
    t.step();
    g_log.clear();
    e->setParent(hiddenParent);
    EXPECT_FALSE(e->activeInHierarchy());
    // The disable arrives inside setParent, as no step runs between the call and this check.
    EXPECT_EQ(g_log, (Log{"e.disable"}));
}

TEST_F(LifecycleTest, ApplicationQuitReachesEveryComponentBeforeTheyAreDestroyed) {
    struct Quitter : hx::Component {
        HX_COMPONENT(Quitter)
    public:
        void onApplicationQuit() override { g_log.push_back("quit"); }
        void onDestroy() override { g_log.push_back("destroy"); }
    };
    hx::Entity::create("Q")->addComponent<Quitter>();
    // No step has run, so the component is awake but not started, and it still gets both
    // callbacks.
    t.engine().shutdown();
    EXPECT_EQ(g_log, (Log{"quit", "destroy"}));
}

} // namespace
