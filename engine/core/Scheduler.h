#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Task.h"

namespace hx {

class Component;

// Runs the resumable tasks. One per engine; all on the main thread.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Starts `task` owned by `owner` and runs it at once up to its first wait. Refused (empty handle,
    // warning) when the owner's object is missing or inactive. `survivesDeactivation` is for delayed
    // calls, which like the engine we stand in for keep running while their object is hidden.
    TaskHandle start(Task task, Component* owner, std::string name = {}, bool survivesDeactivation = false);

    void stop(const std::shared_ptr<TaskState>& state);
    // Stops the tasks owned by `owner`: all of them, or when `deactivation` only those that die with
    // their object's deactivation.
    void stopOwnedBy(const Component* owner, bool deactivation);
    void stopNamed(const Component* owner, std::string_view name);
    bool hasNamed(const Component* owner, std::string_view name) const;

    // The frame's task phase: every due task resumes, in start order.
    void resumeDue();
    // Called after each fixed step: tasks waiting for one resume, in start order.
    void afterFixedStep();

    // Stops everything (engine shutdown).
    void clear();

    std::size_t activeCount() const;
    std::uint64_t fixedStepCount() const { return fixedSteps_; }

    // Called by the awaiters while a task suspends.
    void noteAwaiting(TaskState& waiter, const std::shared_ptr<TaskState>& target);

private:
    friend struct Task::FinalAwaiter;

    void resumeOne(const std::shared_ptr<TaskState>& state);
    void finish(TaskState& state);
    bool isDue(const TaskState& state) const;
    void drainReady();
    void compact();

    std::vector<std::shared_ptr<TaskState>> tasks_;
    std::vector<std::shared_ptr<TaskState>> ready_;
    std::uint64_t nextSeq_ = 1;
    std::uint64_t fixedSteps_ = 0;
    int phaseDepth_ = 0;
    bool dirty_ = false;
};

} // namespace hx
