/*
 * Moves the bodies each fixed step, then recomputes all trigger overlaps and compares them with
 * pairs_, the contacts left from the step before. The difference becomes exit, enter and stay
 * calls, which notify() sends to both sides through sendTo(). Between and during steps,
 * colliderLeaving() takes contacts out of the same list. The list is always changed before
 * callbacks run, because a callback may disable a collider and so change it again.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerReceiver.h"

#include <algorithm>

namespace hx {

namespace {

PhysicsSystem*& currentSlot() {
    static PhysicsSystem* current = nullptr;
    static const StaticReset reset(&current, [] { current = nullptr; });
    return current;
}

std::vector<Rigidbody*> activeBodies() {
    std::vector<Rigidbody*> out;
    Engine* engine = Engine::current();
    if (!engine) {
        return out;
    }
    // Walks the scenes in the same order as Physics::activeColliders: active scene first, then
    // kept objects.
    for (Scene* scene : {&engine->scenes().activeScene(), &engine->scenes().keptScene()}) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            for (Rigidbody* b : scene->root(i)->getComponentsInChildren<Rigidbody>()) {
                if (b->isActiveAndEnabled()) {
                    out.push_back(b);
                }
            }
        }
    }
    return out;
}

// Receivers are gathered as handles first: a callback may destroy or add components.
void sendTo(Entity* target, Collider& other, void (TriggerReceiver::*callback)(Collider&)) {
    if (!target) {
        return;
    }
    std::vector<Handle<Component>> receivers;
    for (const auto& c : target->components()) {
        if (dynamic_cast<TriggerReceiver*>(c.get()) && c->isActiveAndEnabled()) {
            receivers.emplace_back(c.get());
        }
    }
    Handle<Collider> otherHandle(&other);
    for (auto& h : receivers) {
        Component* c = h.get();
        // A callback may destroy the other collider; the receivers after it are then skipped, as
        // they would be handed a dead reference.
        if (!c || !c->isActiveAndEnabled() || !otherHandle) {
            continue;
        }
        if (Engine* engine = Engine::current()) {
            engine->lifecycle().ensureStarted(*c);
        }
        // Starting the component may have destroyed or disabled it, so it is looked up again.
        if ((c = h.get()) && c->isActiveAndEnabled()) {
            (dynamic_cast<TriggerReceiver*>(c)->*callback)(other);
        }
    }
}

} // namespace

PhysicsSystem::PhysicsSystem() {
    currentSlot() = this;
}

PhysicsSystem::~PhysicsSystem() {
    // Only the system in the slot clears it, so destroying an older one leaves a newer one
    // current.
    if (currentSlot() == this) {
        currentSlot() = nullptr;
    }
}

PhysicsSystem* PhysicsSystem::current() {
    return currentSlot();
}

bool PhysicsSystem::Pair::same(const Pair& o) const {
    auto id = [](const Handle<Collider>& h) { return h.anchor().get(); };
    // Order does not matter: (A, B) equals (B, A). Pairs are built in hierarchy order, so a
    // rearranged hierarchy may swap the sides of a lasting contact, which must not read as a new
    // one.
    return (id(a) == id(o.a) && id(b) == id(o.b)) || (id(a) == id(o.b) && id(b) == id(o.a));
}

bool PhysicsSystem::Pair::involves(const Collider& c) const {
    return a.get() == &c || b.get() == &c;
}

bool PhysicsSystem::contains(const Pair& p) const {
    return std::any_of(pairs_.begin(), pairs_.end(), [&](const Pair& q) { return q.same(p); });
}

void PhysicsSystem::fixedStep() {
    // Bodies go first so that the overlaps reflect where this step has put them.
    stepBodies();
    updateTriggers();
}

void PhysicsSystem::shutdown() {
    // Contacts are dropped without exit callbacks.
    pairs_.clear();
}

void PhysicsSystem::stepBodies() {
    const float dt = Time::fixedDeltaTime();
    const Vec3 g = Physics::gravity();
    std::vector<Handle<Rigidbody>> bodies;
    for (Rigidbody* b : activeBodies()) {
        // Held as handles so that a body destroyed while an earlier one steps is skipped.
        bodies.emplace_back(b);
    }
    for (auto& h : bodies) {
        if (Rigidbody* b = h.get(); b && b->isActiveAndEnabled()) {
            b->step(dt, g);
        }
    }
}

std::vector<PhysicsSystem::Pair> PhysicsSystem::overlappingPairs() const {
    struct Entry {
        Collider* collider;
        Rigidbody* body;
        Shape2D shape;
    };
    std::vector<Entry> entries;
    for (Collider* c : Physics::activeColliders()) {
        // The body lookup and world shape are computed once per collider, then reused in each of
        // its pair tests. Four colliders make four entries and six pairs.
        entries.push_back({c, c->attachedRigidbody(), c->worldShape2D()});
    }
    std::vector<Pair> out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            const Entry& a = entries[i];
            const Entry& b = entries[j];
            // A trigger with a body pairs with a collider that has none, since the bodies differ.
            // Two colliders without any body, under the same body, or on the same object are left
            // out. These cheap tests run before the shape overlap.
            bool candidate = (a.collider->isTrigger || b.collider->isTrigger) && (a.body || b.body) &&
                             a.body != b.body && a.collider->entity() != b.collider->entity();
            if (candidate && Shape2D::overlap(a.shape, b.shape)) {
                out.push_back({Handle<Collider>(a.collider), Handle<Collider>(b.collider)});
            }
        }
    }
    return out;
}

void PhysicsSystem::updateTriggers() {
    std::vector<Pair> now = overlappingPairs();
    std::vector<Pair> ended;
    for (const Pair& old : pairs_) {
        bool still = std::any_of(now.begin(), now.end(), [&](const Pair& p) { return p.same(old); });
        if (!still) {
            ended.push_back(old);
        }
    }
    std::vector<std::pair<Pair, Phase>> events;
    for (const Pair& p : now) {
        // Must be decided while pairs_ still holds the previous step; after the assignment below
        // every pair would read as Stay. With AB and BC before, and BC and CD now, AB ends, BC is
        // Stay and CD is Enter.
        events.emplace_back(p, contains(p) ? Phase::Stay : Phase::Enter);
    }
    // Replaced before any callback, so a collider disabled by one is removed from the new list and
    // the check in the last loop sees it. Ended pairs are already gone from it, so they cannot get
    // a second exit.
    pairs_ = now;

    // Exits are sent before enters and stays. Both loops run over local lists, which callbacks
    // cannot change.
    for (const Pair& p : ended) {
        notify(p, Phase::Exit);
    }
    for (const auto& [p, phase] : events) {
        // A callback may have ended this contact already (a collider disabled or destroyed).
        if (contains(p)) {
            notify(p, phase);
        }
    }
}

void PhysicsSystem::notify(const Pair& p, Phase phase) {
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    // With either side destroyed there is no valid `other` to pass, so neither side is told.
    if (!a || !b) {
        return;
    }
    auto callback = phase == Phase::Enter  ? &TriggerReceiver::onTriggerEnter
                    : phase == Phase::Stay ? &TriggerReceiver::onTriggerStay
                                           : &TriggerReceiver::onTriggerExit;
    Handle<Collider> hb = p.b;
    sendTo(a->entity(), *b, callback);
    // The first side's callbacks may have destroyed either collider, so both handles are read
    // again before the second side is told.
    if ((a = p.a.get()) && (b = hb.get())) {
        sendTo(b->entity(), *a, callback);
    }
}

void PhysicsSystem::colliderLeaving(Collider& c) {
    std::vector<Pair> ended;
    // Pairs leave the list before anyone is notified. An exit callback that disables another
    // collider re-enters this method, and would find already ended pairs still listed if they were
    // removed afterwards.
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.involves(c)) {
            ended.push_back(p);
            return true;
        }
        return false;
    });
    for (const Pair& p : ended) {
        notify(p, Phase::Exit);
    }
}

} // namespace hx
