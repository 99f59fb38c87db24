/*
 * Passes control between coroutine frames and records in TaskState what a suspended task waits
 * for. A nested task shares its parent's state, and leaf moves to the child when it starts and
 * back when it returns. The wait types only fill in the record; deciding when a wait is over is
 * left to the scheduler.
 */
#include "engine/core/Task.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace hx {

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        if (h_) {
            h_.destroy();
        }
        // The source gives up its handle, or both destructors would destroy the same frame.
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Task::~Task() {
    if (h_) {
        h_.destroy();
    }
}

void Task::promise_type::unhandled_exception() noexcept {
    Log::error("a task threw an exception; game code must not throw");
    std::terminate();
}

// Returning a handle resumes that frame directly; the noop coroutine hands control back to whoever
// resumed the task. Only a frame without a continuation marks the state completed.
std::coroutine_handle<> Task::FinalAwaiter::await_suspend(CoHandle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // A nested task returns into the frame that awaited it.
        if (p.state) {
            p.state->leaf = p.continuation;
        }
        return p.continuation;
    }
    if (p.state) {
        p.state->completed = true;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Task::InlineAwaiter::await_suspend(CoHandle parent) noexcept {
    TaskState* state = parent.promise().state;
    child.promise().state = state;
    child.promise().continuation = parent;
    if (state) {
        state->leaf = child;
    }
    return child;
}

bool TaskHandle::done() const {
    auto s = state_.lock();
    return !s || s->ended;
}

void TaskHandle::stop() const {
    // The locked pointer keeps the state alive during the scheduler call.
    auto s = state_.lock();
    if (s && !s->ended) {
        if (Engine* e = Engine::current()) {
            e->scheduler().stop(s);
        }
    }
}

namespace {
// The coroutine must already have a state, so a wait can only be reached in a started task.
TaskState& stateOf(Task::CoHandle h) { return *h.promise().state; }

void beginWait(TaskState& s, TaskWait kind) {
    s.wait = kind;
    s.waitFrame = Time::frameCount();
}
} // namespace

void TaskHandle::Awaiter::await_suspend(Task::CoHandle h) noexcept {
    TaskState& s = stateOf(h);
    beginWait(s, TaskWait::TaskEnd);
    if (Engine* e = Engine::current()) {
        e->scheduler().noteAwaiting(s, target);
    }
}

void WaitSeconds::await_suspend(Task::CoHandle h) noexcept {
    TaskState& s = stateOf(h);
    beginWait(s, realtime ? TaskWait::RealSeconds : TaskWait::Seconds);
    s.until = (realtime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble()) + seconds;
}

void WaitFrames::await_suspend(Task::CoHandle h) noexcept {
    TaskState& s = stateOf(h);
    beginWait(s, TaskWait::Frames);
    // Waiting 3 frames from frame 10 gives target frame 13.
    s.targetFrame = s.waitFrame + frames;
}

void WaitFixedStep::await_suspend(Task::CoHandle h) noexcept {
    TaskState& s = stateOf(h);
    beginWait(s, TaskWait::FixedStep);
    if (Engine* e = Engine::current()) {
        s.fixedStepsAtWait = e->scheduler().fixedStepCount();
    }
}

void WaitUntil::await_suspend(Task::CoHandle h) noexcept {
    TaskState& s = stateOf(h);
    beginWait(s, TaskWait::Until);
    s.condition = condition;
}

} // namespace hx
