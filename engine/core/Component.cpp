/*
 * Connects a component to its entity and to the running engine. Changes of the enabled flag are
 * reported to the lifecycle, while tasks and named delayed calls go to the scheduler with the
 * component as their owner. Without a current engine, nothing is scheduled and queries give empty
 * results.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"

namespace hx {

namespace {
std::string kNoName;

// Adapts a plain callback into a task that fires once after a delay.
Task delayedCall(double delay, std::function<void()> fn) {
    // fn is a by-value parameter, so it lives in the coroutine frame and survives this wait.
    co_await seconds(delay);
    fn();
}
} // namespace

// The entity link is not taken from the source.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const { return entity_->transform(); }

const std::string& Component::name() const { return entity_ ? entity_->name() : kNoName; }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // The flag has changed by now in any case; templates only store it, without telling the
    // lifecycle.
    if (Engine* e = Engine::current(); e && entity_ && !entity_->isTemplate()) {
        e->lifecycle().componentEnabledChanged(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && entity_ && entity_->activeInHierarchy() && !destroyed_;
}

TaskHandle Component::startTask(Task task) {
    Engine* e = Engine::current();
    return e ? e->scheduler().start(std::move(task), this) : TaskHandle{};
}

void Component::stopTask(const TaskHandle& handle) {
    if (Engine* e = Engine::current()) {
        e->scheduler().stop(handle.lock());
    }
}

void Component::stopAllTasks() {
    if (Engine* e = Engine::current()) {
        e->scheduler().stopOwnedBy(this, false);
    }
}

void Component::invoke(std::string name, float delay, std::function<void()> fn) {
    if (Engine* e = Engine::current()) {
        // The name is what cancelInvoke and isInvoking search by, together with the owner.
        e->scheduler().start(delayedCall(delay, std::move(fn)), this, std::move(name), true);
    }
}

void Component::cancelInvoke(std::string_view name) {
    if (Engine* e = Engine::current()) {
        e->scheduler().stopNamed(this, name);
    }
}

bool Component::isInvoking(std::string_view name) const {
    Engine* e = Engine::current();
    return e && e->scheduler().hasNamed(this, name);
}

} // namespace hx
