#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"

#include <vector>

namespace hx {

class Collider;

// Steps the rigid bodies and reports trigger contacts, once per fixed step (0.02 s).
//
// Bodies are stepped in hierarchy order. Then every pair of active colliders where at least one is a
// trigger and at least one has an attached body (on its object or an ancestor; two colliders of the
// same body never pair) is tested for overlap in world xy. Components implementing TriggerReceiver on
// both objects hear onTriggerEnter the step a pair starts overlapping, onTriggerStay every later step
// it still does, and onTriggerExit the step it stops. A collider that is disabled, deactivated or
// destroyed ends its contacts at that moment (both colliders still exist, so `other` is valid).
// Callbacks go only to receivers that are active and enabled; each is started first if need be.
//
// One physics system at a time: the newest one constructed is current().
class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    static PhysicsSystem* current();

    void fixedStep() override;
    void shutdown() override;

    // Trigger pairs overlapping as of the last step.
    std::size_t contactCount() const { return pairs_.size(); }

    // Engine side: `c` leaves the simulation now.
    void colliderLeaving(Collider& c);

private:
    struct Pair {
        Handle<Collider> a, b;
        bool same(const Pair& o) const;
        bool involves(const Collider& c) const;
    };
    enum class Phase { Enter, Stay, Exit };

    void stepBodies();
    void updateTriggers();
    std::vector<Pair> overlappingPairs() const;
    bool contains(const Pair& p) const;
    static void notify(const Pair& p, Phase phase);

    std::vector<Pair> pairs_;
};

} // namespace hx
