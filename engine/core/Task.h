#pragma once

// Resumable tasks on C++20 coroutines. A task is a function returning hx::Task:
//
//     hx::Task Blink(Sprite* s) {
//         for (int i = 0; i < 3; ++i) {
//             s->hide();
//             co_await hx::seconds(0.2f);
//             s->show();
//             co_await hx::nextFrame();
//         }
//     }
//     TaskHandle h = component->startTask(Blink(sprite));
//
// Rules (see docs/architecture.md): starting runs the body at once up to its first wait; tasks due in
// the same frame resume in the order they were started; `co_await OtherTask()` runs a nested task
// inline as part of this one (it dies with it); `co_await handle` waits for a separately started task
// to finish or be stopped, and stopping the waiter leaves that task running; a task dies with its
// owner component's object (destroyed or deactivated); stopping a task that is running right now
// (itself, or a task up the current call chain) lets its current step run to its next wait.
//
// GCC 12 cautions: never write a coroutine lambda with captures (the captures die before the body
// runs); pass what the body needs as parameters of a named function. Avoid co_await inside
// conditional expressions or large temporaries.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace hx {

class Component;
class Scheduler;
struct TaskState;

class Task {
public:
    struct promise_type;
    using CoHandle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(CoHandle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        TaskState* state = nullptr;
        // The frame that awaits this one inline, resumed when this one returns.
        std::coroutine_handle<> continuation;

        Task get_return_object() { return Task(CoHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        [[noreturn]] void unhandled_exception() noexcept;
    };

    struct InlineAwaiter {
        CoHandle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(CoHandle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Task() = default;
    Task(Task&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    explicit operator bool() const { return static_cast<bool>(h_); }

    // Awaiting a task object runs it inline, as part of the awaiting task.
    InlineAwaiter operator co_await() && noexcept { return InlineAwaiter{h_}; }

    // Hands the coroutine frame over to the scheduler.
    CoHandle release() {
        CoHandle h = h_;
        h_ = {};
        return h;
    }

private:
    explicit Task(CoHandle h) : h_(h) {}
    CoHandle h_;
};

enum class TaskWait : std::uint8_t { None, Seconds, RealSeconds, Frames, FixedStep, Until, TaskEnd, Ready };

// The scheduler's record of one started task.
struct TaskState : std::enable_shared_from_this<TaskState> {
    std::uint64_t seq = 0;
    Handle<Component> owner;
    std::string name;
    Task::CoHandle root;
    std::coroutine_handle<> leaf;

    TaskWait wait = TaskWait::None;
    double until = 0;
    std::int64_t waitFrame = 0;
    std::int64_t targetFrame = 0;
    std::uint64_t fixedStepsAtWait = 0;
    std::function<bool()> condition;
    std::weak_ptr<TaskState> awaited;
    std::vector<std::weak_ptr<TaskState>> awaiters;

    bool running = false;
    bool completed = false;
    bool stopRequested = false;
    bool ended = false;
    bool survivesDeactivation = false;
};

// A reference to a started task. Empty when the start was refused.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskState> s) : state_(std::move(s)) {}

    // True once the task has finished or was stopped (and for an empty handle).
    bool done() const;
    // True while the task is still running or waiting.
    explicit operator bool() const { return !done(); }
    void stop() const;

    std::shared_ptr<TaskState> lock() const { return state_.lock(); }

    struct Awaiter {
        std::shared_ptr<TaskState> target;
        bool await_ready() const noexcept { return !target || target->ended; }
        void await_suspend(Task::CoHandle h) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return Awaiter{state_.lock()}; }

    friend bool operator==(const TaskHandle& a, const TaskHandle& b) {
        return a.state_.lock() == b.state_.lock();
    }

private:
    std::weak_ptr<TaskState> state_;
};

// ---- Waits -----------------------------------------------------------------------------------------

struct WaitSeconds {
    double seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::CoHandle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitFrames {
    int frames;
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(Task::CoHandle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::CoHandle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    // Tested at once: a condition that already holds does not cost a frame.
    bool await_ready() const { return condition(); }
    void await_suspend(Task::CoHandle h) noexcept;
    void await_resume() const noexcept {}
};

// Scaled game seconds; resumes in the first later frame whose game time has reached the target.
inline WaitSeconds seconds(double s) { return WaitSeconds{s, false}; }
// Unscaled seconds (ignores the time scale).
inline WaitSeconds realSeconds(double s) { return WaitSeconds{s, true}; }
inline WaitFrames nextFrame() { return WaitFrames{1}; }
inline WaitFrames frames(int n) { return WaitFrames{n}; }
// Resumes right after the next fixed step (0.02 s of game time).
inline WaitFixedStep fixedStep() { return WaitFixedStep{}; }
// Polled once a frame until it holds.
inline WaitUntil until(std::function<bool()> condition) { return WaitUntil{std::move(condition)}; }
inline WaitUntil whileTrue(std::function<bool()> condition) {
    return WaitUntil{[c = std::move(condition)] { return !c(); }};
}

} // namespace hx
