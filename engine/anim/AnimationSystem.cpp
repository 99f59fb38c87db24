#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"

#include <vector>

namespace hx {

void AnimationSystem::animationPhase() {
    // Handlers may enable, disable or destroy animators while we walk: walk a snapshot of handles.
    std::vector<Handle<Animator>> snapshot(Animator::active().begin(), Animator::active().end());
    float scaled = Time::deltaTime();
    float unscaled = Time::unscaledDeltaTime();
    for (const auto& handle : snapshot) {
        Animator* animator = handle.get();
        if (!animator || !animator->isActiveAndEnabled()) {
            continue;
        }
        float dt = animator->unscaledTime ? unscaled : scaled;
        if (dt > 0) {
            animator->advance(dt);
        }
    }
}

} // namespace hx
