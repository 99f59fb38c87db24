#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace hx {

class Animator;

// Code run when an animator state starts or ends (a unit raising its sorting order as its attack
// begins). Each animator has its own instances, made from its controller when the controller is set;
// game code finds them with Animator::behaviours<T>() and binds them to its components.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void onStateEnter(Animator& /*animator*/, std::string_view /*state*/) {}
    virtual void onStateExit(Animator& /*animator*/, std::string_view /*state*/) {}

    using Factory = std::function<std::unique_ptr<StateBehaviour>()>;

    // Behaviour types named in controller data ("behaviours": ["UnitAttackOrder"]) are made through
    // factories registered here, usually once at start-up.
    static void registerType(std::string name, Factory factory);
    // nullptr when no such type was registered.
    static std::unique_ptr<StateBehaviour> create(std::string_view name);
};

} // namespace hx
