/*
 * Runs coroutine tasks on behalf of components and decides when each one resumes. start() runs a
 * task up to its first wait; after that resumeDue() handles frame, time and condition waits, and
 * afterFixedStep() handles fixed-step waits. A finished task moves its awaiters to ready_, which
 * drainReady() empties within the same phase. tasks_ owns the states in start order and components
 * hold weak references, so ended entries may stay in tasks_ until compact() runs outside every
 * phase.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace hx {

Scheduler::~Scheduler() { clear(); }

TaskHandle Scheduler::start(Task task, Component* owner, std::string name, bool survivesDeactivation) {
    if (!task) {
        return {};
    }
    if (!owner || !owner->entity() || owner->entity()->isTemplate() || owner->destroyed_ ||
        (!owner->entity()->activeInHierarchy() && !survivesDeactivation)) {
        Log::warning("task '%s' not started: its owner is missing or inactive", name.c_str());
        return {};
    }
    auto state = std::make_shared<TaskState>();
    state->seq = nextSeq_++;
    state->owner = owner;
    state->name = std::move(name);
    state->survivesDeactivation = survivesDeactivation;
    state->root = task.release();
    state->root.promise().state = state.get();
    state->leaf = state->root;
    tasks_.push_back(state);
    // Entries expire when their task state is freed. Pruning from 16 entries on keeps the list
    // short for an owner that starts many brief tasks.
    if (owner->tasks_.size() >= 16) {
        std::erase_if(owner->tasks_, [](const auto& w) { return w.expired(); });
    }
    owner->tasks_.push_back(state);
    // Both lists know the task before its first step, so code in that step can already find or
    // stop it by owner. A task that never waits has ended before the handle is returned.
    resumeOne(state);
    return TaskHandle(state);
}

// Pass a local shared_ptr, not an element of tasks_: the step may start tasks and reallocate that
// vector.
void Scheduler::resumeOne(const std::shared_ptr<TaskState>& keep) {
    TaskState& s = *keep;
    // Reset before resuming, so that what remains afterwards is the wait chosen during this step.
    s.wait = TaskWait::None;
    s.condition = nullptr;
    s.running = true;
    ++phaseDepth_;
    s.leaf.resume();
    --phaseDepth_;
    s.running = false;
    if (s.completed || s.stopRequested) {
        finish(s);
    }
}

void Scheduler::finish(TaskState& s) {
    if (s.ended) {
        return;
    }
    // Set before the frame is destroyed: destructors in it may call stop(), which must find the
    // task already ended. The handles are emptied first for the same reason.
    s.ended = true;
    dirty_ = true;
    // Destroying the root frame also destroys any nested frame it was awaiting inline.
    if (s.root) {
        Task::CoHandle root = s.root;
        s.root = {};
        s.leaf = {};
        root.destroy();
    }
    s.condition = nullptr;
    for (auto& w : s.awaiters) {
        if (auto waiter = w.lock(); waiter && !waiter->ended && waiter->wait == TaskWait::TaskEnd) {
            waiter->wait = TaskWait::Ready;
            ready_.push_back(waiter);
        }
    }
    s.awaiters.clear();
}

void Scheduler::stop(const std::shared_ptr<TaskState>& state) {
    if (!state || state->ended) {
        return;
    }
    if (state->running) {
        // It is on the call stack right now: let this step run to its next wait, then end it.
        state->stopRequested = true;
        return;
    }
    finish(*state);
}

void Scheduler::stopOwnedBy(const Component* owner, bool deactivation) {
    if (!owner) {
        return;
    }
    // Copy: stopping runs destructors of task frames, which may start or stop other tasks.
    auto owned = owner->tasks_;
    for (auto& w : owned) {
        if (auto s = w.lock(); s && !s->ended && !(deactivation && s->survivesDeactivation)) {
            stop(s);
        }
    }
}

void Scheduler::stopNamed(const Component* owner, std::string_view name) {
    if (!owner) {
        return;
    }
    auto owned = owner->tasks_;
    for (auto& w : owned) {
        if (auto s = w.lock(); s && !s->ended && s->name == name) {
            stop(s);
        }
    }
}

bool Scheduler::hasNamed(const Component* owner, std::string_view name) const {
    if (!owner) {
        return false;
    }
    for (auto& w : owner->tasks_) {
        // A running task that was told to stop counts as gone, although its step has not finished
        // yet.
        if (auto s = w.lock(); s && !s->ended && !s->stopRequested && s->name == name) {
            return true;
        }
    }
    return false;
}

void Scheduler::noteAwaiting(TaskState& waiter, const std::shared_ptr<TaskState>& target) {
    if (!target || target->ended) {
        waiter.wait = TaskWait::Ready;
        return;
    }
    // The links are weak both ways, so waiting keeps neither task alive.
    waiter.awaited = target;
    target->awaiters.push_back(waiter.weak_from_this());
}

bool Scheduler::isDue(const TaskState& s) const {
    const std::int64_t frame = Time::frameCount();
    switch (s.wait) {
    // Waits that compare with waitFrame need a later frame even if their condition already holds:
    // with waitFrame 100 the earliest is 101. Frames waits compare with >=, so targetFrame 103 is
    // due in frame 103.
    case TaskWait::None: return frame > s.waitFrame;
    case TaskWait::Seconds: return frame > s.waitFrame && Time::timeAsDouble() >= s.until;
    case TaskWait::RealSeconds: return frame > s.waitFrame && Time::unscaledTimeAsDouble() >= s.until;
    case TaskWait::Frames: return frame >= s.targetFrame;
    // Resumed by afterFixedStep() instead.
    case TaskWait::FixedStep: return false;
    case TaskWait::Until: return frame > s.waitFrame && s.condition && s.condition();
    case TaskWait::TaskEnd: {
        auto target = s.awaited.lock();
        return !target || target->ended;
    }
    case TaskWait::Ready: return true;
    }
    return false;
}

void Scheduler::drainReady() {
    // Waiters of a task that just ended go on right away, in their start order.
    while (!ready_.empty()) {
        auto it = std::min_element(ready_.begin(), ready_.end(),
                                   [](const auto& a, const auto& b) { return a->seq < b->seq; });
        auto s = *it;
        ready_.erase(it);
        if (!s->ended && !s->running && s->wait == TaskWait::Ready) {
            resumeOne(s);
        }
    }
}

void Scheduler::resumeDue() {
    // Entries queued outside a phase can be dropped, because their wait is still Ready and isDue()
    // accepts that in the scan below.
    ready_.clear();
    ++phaseDepth_;
    // Index loop: tasks started during the phase are appended and checked in the same pass (their
    // waits are not due before a later frame, except an awaited task that already ended).
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        std::shared_ptr<TaskState> s = tasks_[i];
        if (!s->ended && !s->running && isDue(*s)) {
            resumeOne(s);
        }
        drainReady();
    }
    --phaseDepth_;
    compact();
}

void Scheduler::afterFixedStep() {
    ++fixedSteps_;
    ready_.clear();
    ++phaseDepth_;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        std::shared_ptr<TaskState> s = tasks_[i];
        if (!s->ended && !s->running && s->wait == TaskWait::FixedStep && fixedSteps_ > s->fixedStepsAtWait) {
            resumeOne(s);
        }
        drainReady();
    }
    --phaseDepth_;
}

void Scheduler::compact() {
    // Removing entries during a phase would shift tasks_ under the index loops and skip tasks, so
    // this waits until the outermost phase is over.
    if (!dirty_ || phaseDepth_ > 0) {
        return;
    }
    dirty_ = false;
    std::erase_if(tasks_, [](const auto& s) { return s->ended; });
}

void Scheduler::clear() {
    // Frames are destroyed newest first so a task's nested frames never outlive their parents.
    while (!tasks_.empty()) {
        // Popped before its frame is destroyed, and the loop tests tasks_ afresh, so tasks added
        // by destructors are cleared too. Awaiters are dropped, not woken.
        auto s = tasks_.back();
        tasks_.pop_back();
        s->awaiters.clear();
        if (!s->ended) {
            s->ended = true;
            if (s->root) {
                Task::CoHandle root = s->root;
                s->root = {};
                root.destroy();
            }
        }
    }
    ready_.clear();
}

std::size_t Scheduler::activeCount() const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& s) { return !s->ended; }));
}

} // namespace hx
