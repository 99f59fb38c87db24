#pragma once

namespace hx {

// An engine service that takes part in the frame (pointer dispatch, physics, animation, drawing,
// sound). Systems are called in the order they were added, at their phase of the frame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void beginFrame() {}
    virtual void fixedStep() {}
    virtual void pointerPhase() {}
    virtual void animationPhase() {}
    virtual void afterSceneChange() {}
    virtual void draw() {}
    virtual void audio() {}
    virtual void shutdown() {}
};

} // namespace hx
