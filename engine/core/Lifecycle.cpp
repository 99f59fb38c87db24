/*
 * Drives components from attachment to destruction. A component enters live_ with a sequence
 * number, activate takes it through awake and onEnable and queues its start, and the update phases
 * walk live_ for those started and enabled. Destruction is normally queued until endOfFrame, which
 * runs the callbacks, closes the gaps in live_ and frees the memory. User callbacks can destroy or
 * switch objects in the middle of these walks, so the code holds handles and tests them again.
 * markUpdatePhase has to come before runUpdates and runLateUpdates, which both compare against its
 * mark.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace hx {

namespace {

// Preorder list of an object and its descendants, as handles: callbacks may reshape the tree while
// we walk it.
void collect(Entity& e, std::vector<Handle<Entity>>& out) {
    out.emplace_back(&e);
    for (std::size_t i = 0; i < e.childCount(); ++i) {
        collect(*e.child(i), out);
    }
}

// Takes a snapshot, because callbacks may add or remove components while the caller loops. Removed
// ones read empty in the list and added ones are not in it.
std::vector<Handle<Component>> componentsOf(const Entity& e) {
    std::vector<Handle<Component>> out;
    out.reserve(e.components().size());
    for (const auto& c : e.components()) {
        out.emplace_back(c.get());
    }
    return out;
}

} // namespace

Lifecycle::Lifecycle(Scheduler& scheduler) : scheduler_(scheduler) {}

Lifecycle::~Lifecycle() {
    componentGraveyard_.clear();
    entityGraveyard_.clear();
}

// Skips the null slots that retire leaves in live_ until compact runs.
std::size_t Lifecycle::liveComponentCount() const {
    return static_cast<std::size_t>(std::count_if(live_.begin(), live_.end(), [](Component* c) { return c; }));
}

// The component's entity_ must already be set, as its active state decides whether callbacks run
// now.
void Lifecycle::componentAttached(Component& c) {
    c.seq_ = nextSeq_++;
    c.liveIndex_ = live_.size();
    live_.push_back(&c);
    if (c.entity_->activeInHierarchy()) {
        activate(c);
    }
}

void Lifecycle::registerDetached(Component& c) {
    c.seq_ = nextSeq_++;
    c.liveIndex_ = live_.size();
    live_.push_back(&c);
}

// Runs awake once in a component's life, then onEnable if it is not yet notified, then queues the
// start. Switching a component off and on before its start queues it twice; ensureStarted ignores
// the second entry.
void Lifecycle::activate(Component& c) {
    if (c.destroyed_) {
        return;
    }
    Handle<Component> keep(&c);
    if (!c.awoken_) {
        // Set before the call, so that a nested activation from inside awake does not run awake
        // again.
        c.awoken_ = true;
        c.awake();
        // If awake switched the object off, onEnable waits for the next activation.
        if (!keep || !c.entity_->activeInHierarchy()) {
            return;
        }
    }
    if (c.enabled_ && !c.enableNotified_) {
        c.enableNotified_ = true;
        c.enableEpoch_ = epoch_;
        c.onEnable();
        if (!keep) {
            return;
        }
    }
    if (c.enabled_ && !c.started_) {
        pendingStart_.push_back(keep);
    }
}

// Balances onEnable with onDisable, and clears the flag first so a nested call cannot notify
// twice. Scheduler work owned by the component is stopped even if it was already disabled.
void Lifecycle::deactivate(Component& c) {
    Handle<Component> keep(&c);
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.onDisable();
    }
    if (keep) {
        scheduler_.stopOwnedBy(&c, true);
    }
}

void Lifecycle::refreshActive(Entity& root) {
    std::vector<Handle<Entity>> subtree;
    collect(root, subtree);
    // First settle the flags of the whole subtree, then run the callbacks of those that changed.
    std::vector<Handle<Entity>> changed;
    for (auto& h : subtree) {
        Entity* e = h.get();
        // Parents come first in the list, so a parent's flag is already settled when its child is
        // computed. No callback runs in this loop, so the handles are still filled.
        bool now = e->active_ && e->parentActiveInHierarchy() && !e->isTemplate_;
        if (now != e->activeInHierarchy_) {
            e->activeInHierarchy_ = now;
            changed.push_back(h);
        }
    }
    for (auto& h : changed) {
        Entity* e = h.get();
        if (!e) {
            continue;
        }
        bool active = e->activeInHierarchy_;
        for (auto& ch : componentsOf(*e)) {
            Component* c = ch.get();
            // A callback may have flipped the object again; only act while the state still holds.
            if (!c || !h || e->activeInHierarchy_ != active) {
                continue;
            }
            if (active) {
                activate(*c);
            } else {
                deactivate(*c);
            }
        }
    }
}

void Lifecycle::componentEnabledChanged(Component& c) {
    if (!c.entity_->activeInHierarchy() || c.destroyed_) {
        return;
    }
    if (c.enabled_) {
        activate(c);
    } else if (c.enableNotified_) {
        // Disabling just the component does not stop its scheduler work here, unlike deactivate.
        c.enableNotified_ = false;
        c.onDisable();
    }
}

void Lifecycle::runStarts() {
    // Starts run in creation order. Components created by a start callback start in the same phase.
    for (int round = 0; round < 64 && !pendingStart_.empty(); ++round) {
        std::vector<Handle<Component>> batch;
        // The swap leaves pendingStart_ empty to collect what these starts create, which the next
        // round takes. The limit of 64 rounds keeps a start that always creates another component
        // from hanging the frame; the remainder waits for the next call.
        batch.swap(pendingStart_);
        std::stable_sort(batch.begin(), batch.end(), [](const auto& a, const auto& b) {
            // Live sequence numbers begin at 1, so dead handles sort to the front as 0. Components
            // activated in the order 3, 1 still start as 1, 3.
            std::uint64_t sa = a ? a->seq_ : 0;
            std::uint64_t sb = b ? b->seq_ : 0;
            return sa < sb;
        });
        for (auto& h : batch) {
            if (Component* c = h.get()) {
                ensureStarted(*c);
            }
        }
    }
}

// A queued component that has since been disabled is dropped here; its next activation queues it
// again.
void Lifecycle::ensureStarted(Component& c) {
    if (c.started_ || !c.isActiveAndEnabled() || !c.awoken_) {
        return;
    }
    c.started_ = true;
    c.start();
}

// Retired slots become null and are not erased, so indexes stay valid during the walk.
template <class F> void Lifecycle::forEachLive(F&& f) {
    // Index loop: components added meanwhile are appended (and skipped by the callers' rules).
    for (std::size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c && c->started_ && c->enableNotified_ && !c->destroyed_) {
            f(*c);
        }
    }
}

// Lets a frame's updates skip components enabled after this point. If epoch_ goes from 1 to 2, the
// mark is 2: a component enabled earlier carries 1 and is updated, while one enabled during the
// updates carries 2 and waits for the next mark.
void Lifecycle::markUpdatePhase() { updateMark_ = ++epoch_; }

// There is no epoch test, so a started component enabled during this walk is still called if its
// slot lies ahead.
void Lifecycle::runFixedUpdates() {
    forEachLive([](Component& c) { c.fixedUpdate(); });
}

void Lifecycle::runUpdates() {
    std::uint64_t mark = updateMark_;
    forEachLive([mark](Component& c) {
        if (c.enableEpoch_ < mark) {
            c.update();
        }
    });
}

void Lifecycle::runLateUpdates() {
    std::uint64_t mark = updateMark_;
    forEachLive([mark](Component& c) {
        if (c.enableEpoch_ < mark) {
            c.lateUpdate();
        }
    });
}

// destroyPending_ keeps an object from being queued twice. A delayed request does not set it; when
// due, it passes through here again with a delay of 0.
void Lifecycle::destroy(Entity* e, float delay) {
    if (!e || e->isTemplate_) {
        return;
    }
    if (delay > 0) {
        delayed_.push_back({Handle<Entity>(e), {}, Time::timeAsDouble() + delay});
        return;
    }
    if (!e->destroyPending_) {
        e->destroyPending_ = true;
        destroyQueue_.emplace_back(e);
    }
}

void Lifecycle::destroy(Component* c, float delay) {
    if (!c || !c->entity_ || c->entity_->isTemplate_) {
        return;
    }
    if (delay > 0) {
        delayed_.push_back({{}, Handle<Component>(c), Time::timeAsDouble() + delay});
        return;
    }
    if (!c->destroyPending_) {
        c->destroyPending_ = true;
        destroyComponentQueue_.emplace_back(c);
    }
}

// onDestroy runs only for components that had awake, and at most once, because destroyed_ is set
// before the call.
void Lifecycle::retire(Component& c) {
    Handle<Component> keep(&c);
    if (c.awoken_ && !c.destroyed_) {
        c.destroyed_ = true;
        c.onDestroy();
    }
    c.destroyed_ = true;
    if (keep) {
        scheduler_.stopOwnedBy(&c, false);
        c.clearAnchor();
    }
    // The slot is compared with the component so that a stale index cannot clear another
    // component's entry.
    if (c.liveIndex_ < live_.size() && live_[c.liveIndex_] == &c) {
        live_[c.liveIndex_] = nullptr;
        needsCompact_ = true;
    }
}

void Lifecycle::destroyNow(Entity* e) {
    if (!e || e->destroying_ || e->isTemplate_) {
        return;
    }
    Handle<Entity> self(e);
    std::vector<Handle<Entity>> subtree;
    collect(*e, subtree);
    // The whole branch is marked before any callback, so a callback that destroys part of it
    // returns at the guard above.
    for (auto& h : subtree) {
        h->destroying_ = true;
    }
    // Parents before children: first every disable, then every destroy.
    for (auto& h : subtree) {
        if (Entity* x = h.get(); x && x->activeInHierarchy_) {
            for (auto& ch : componentsOf(*x)) {
                if (Component* c = ch.get()) {
                    deactivate(*c);
                }
            }
        }
    }
    for (auto& h : subtree) {
        if (Entity* x = h.get()) {
            for (auto& ch : componentsOf(*x)) {
                if (Component* c = ch.get()) {
                    retire(*c);
                }
            }
        }
    }
    // A callback may already have taken the whole branch down with an ancestor.
    if (Entity* x = self.get()) {
        std::unique_ptr<Entity> owned = x->detach();
        // The objects' handles are emptied only after the callbacks, which could therefore still
        // reach them.
        for (auto& h : subtree) {
            if (Entity* gone = h.get()) {
                gone->clearAnchor();
            }
        }
        if (owned) {
            entityGraveyard_.push_back(std::move(owned));
        }
    }
}

void Lifecycle::destroyNow(Component* c) {
    if (!c || c->destroyed_ || !c->entity_) {
        return;
    }
    Entity* owner = c->entity_;
    deactivate(*c);
    retire(*c);
    auto& list = owner->components_;
    // Searched for after the callbacks, since they may have changed the list or already moved this
    // component out.
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        componentGraveyard_.push_back(std::move(*it));
        list.erase(it);
    }
}

void Lifecycle::destroyScene(Scene& scene) {
    // Root 0 is read afresh on each pass because callbacks may add or remove roots.
    while (scene.rootCount() > 0) {
        Entity* root = scene.root(0);
        if (root->destroying_) {
            // Already on its way out (destroyed from a callback of another root): drop it.
            if (auto owned = root->detach()) {
                entityGraveyard_.push_back(std::move(owned));
            }
            continue;
        }
        destroyNow(root);
    }
}

void Lifecycle::endOfFrame() {
    double now = Time::timeAsDouble();
    for (std::size_t i = 0; i < delayed_.size();) {
        if (delayed_[i].due <= now) {
            // Copied out before the erase destroys the entry. The index stays put, as the next
            // entry slides into this position.
            Delayed d = delayed_[i];
            delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
            if (d.entity) {
                destroy(d.entity.get(), 0);
            } else if (d.component) {
                destroy(d.component.get(), 0);
            }
        } else {
            ++i;
        }
    }
    // onDestroy callbacks may destroy more; those go in the same frame.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        // Moved out first, so requests made by callbacks land in an emptied queue and are handled
        // on the next pass.
        auto comps = std::move(destroyComponentQueue_);
        destroyComponentQueue_.clear();
        for (auto& h : comps) {
            destroyNow(h.get());
        }
        auto ents = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& h : ents) {
            destroyNow(h.get());
        }
    }
    // Drops waiting requests whose target has already been destroyed some other way.
    std::erase_if(delayed_, [](const Delayed& d) { return !d.entity && !d.component; });
    compact();
    componentGraveyard_.clear();
    entityGraveyard_.clear();
}

// Closes gaps without changing the order: {A, null, B} becomes {A, B}, and B's liveIndex_ goes
// from 2 to 1.
void Lifecycle::compact() {
    if (!needsCompact_) {
        return;
    }
    needsCompact_ = false;
    std::size_t out = 0;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        if (Component* c = live_[i]) {
            c->liveIndex_ = out;
            live_[out++] = c;
        }
    }
    live_.resize(out);
}

void Lifecycle::applicationQuit() {
    for (std::size_t i = 0; i < live_.size(); ++i) {
        // Only awake counts here, so disabled and unstarted components are told as well.
        if (Component* c = live_[i]; c && c->awoken_ && !c->destroyed_) {
            c->onApplicationQuit();
        }
    }
}

// ---- free functions ------------------------------------------------------------------------------

void destroy(Entity* e, float delay) {
    // With no engine running, these free functions do nothing.
    if (Engine* engine = Engine::current()) {
        engine->lifecycle().destroy(e, delay);
    }
}

void destroy(Component* c, float delay) {
    if (Engine* engine = Engine::current()) {
        engine->lifecycle().destroy(c, delay);
    }
}

void destroyImmediate(Entity* e) {
    if (Engine* engine = Engine::current()) {
        engine->lifecycle().destroyNow(e);
    }
}

void destroyImmediate(Component* c) {
    if (Engine* engine = Engine::current()) {
        engine->lifecycle().destroyNow(c);
    }
}

} // namespace hx
