/*
 * Replays a grow-and-fade on each enable: onEnable resets the clock and the look, update advances
 * both and deactivates the entity at full progress, so the next activation starts over.
 */
#include "game/hero/effects/BurstFade.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

void BurstFade::onEnable() {
    // Apply overwrites scale and alpha, so taking them again on a later show would pick up the
    // faded values, alpha 0 among them.
    if (!taken_) {
        taken_ = true;
        scale_ = transform().localScale();
        if (const auto* sprite = entity()->getComponent<hx::SpriteRenderer>()) {
            alpha_ = sprite->color.a;
        }
    }
    elapsed_ = 0;
    Apply(0);
}

void BurstFade::update() {
    elapsed_ += hx::Time::deltaTime();
    const float p = Progress(elapsed_, time);
    Apply(p);
    if (p >= 1) {
        entity()->setActive(false);
    }
}

float BurstFade::Progress(float elapsed, float time) {
    return time > 0 ? std::clamp(elapsed / time, 0.0f, 1.0f) : 1.0f;
}

void BurstFade::Apply(float progress) {
    // With the defaults, progress 0.5 gives 0.6 + 0.55 x 0.5 = 0.875 of the authored size.
    const float s = fromScale + (toScale - fromScale) * progress;
    transform().setLocalScale({scale_.x * s, scale_.y * s, scale_.z});
    if (auto* sprite = entity()->getComponent<hx::SpriteRenderer>()) {
        sprite->color.a = alpha_ * (1 - progress);
    }
}
