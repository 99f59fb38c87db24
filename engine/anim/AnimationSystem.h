#pragma once

#include "engine/core/EngineSystem.h"

namespace hx {

// Advances every enabled Animator on an active object in the animation phase of the frame, by the
// frame's delta time (scaled, or unscaled for animators that ask) times the state speed. A frame with
// no time passing (paused game) advances nothing.
class AnimationSystem : public EngineSystem {
public:
    void animationPhase() override;
};

} // namespace hx
