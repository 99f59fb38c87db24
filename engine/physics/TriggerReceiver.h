#pragma once

namespace hx {

class Collider;

// Implemented by components that want to hear when their object's colliders start, keep and stop
// overlapping a trigger (see PhysicsSystem). `other` is the collider on the other object.
class TriggerReceiver {
public:
    virtual ~TriggerReceiver() = default;
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
};

} // namespace hx
