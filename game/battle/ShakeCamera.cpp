#include "game/battle/ShakeCamera.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"

namespace {

// Frame times add up with rounding, so a shake 0.1 s old has 0.19999 s left rather than 0.2. The
// length checks ignore that much, or a hit exactly 0.1 s into a strong shake would cut it short.
constexpr float kTimerSlack = 1e-4f;

bool below(float seconds, float limit) {
    return seconds < limit - kTimerSlack;
}

} // namespace

void ShakeCamera::awake() {
    if (!selfCamera) {
        selfCamera = entity()->getComponent<hx::Camera>();
    }
}

void ShakeCamera::start() {
    resetTimers();
}

void ShakeCamera::resetTimers() {
    fps = shakeFps;
    shakeTime = setShakeTime;
    frameTime = 0.03f;
    shakeDelta = 0.005f;
}

void ShakeCamera::shake(bool IsBig) {
    if (IsBig) {
        if (below(shakeTime, 0.3f)) {
            setShakeTime = 0.3f;
        }
        if (shakeLevel < 4) {
            shakeLevel = 4;
        }
    } else {
        if (below(shakeTime, 0.2f)) {
            setShakeTime = 0.2f;
        }
        if (!isshakeCamera) {
            shakeLevel = 3;
        }
    }
    isshakeCamera = true;
    shakeTime = setShakeTime;
}

void ShakeCamera::update() {
    if (!isshakeCamera || shakeTime <= 0) {
        return;
    }
    const float dt = hx::Time::deltaTime();
    shakeTime -= dt;
    if (shakeTime <= 0) {
        setLeftBottom(0, 0);
        applyRect();
        isshakeCamera = false;
        resetTimers();
        return;
    }
    frameTime += dt;
    if (frameTime > 1.0f / fps) {
        frameTime = 0;
        const float left = shakeDelta * (shakeLevel * hx::Random::value() - 1);
        const float bottom = shakeDelta * (shakeLevel * hx::Random::value() - 1);
        setLeftBottom(left, bottom);
        applyRect();
    }
}

// Moves the left and bottom edges; the right and top edges stay where they are.
void ShakeCamera::setLeftBottom(float left, float bottom) {
    const float right = changeRect.x + changeRect.w;
    const float top = changeRect.y + changeRect.h;
    changeRect.x = left;
    changeRect.y = bottom;
    changeRect.w = right - left;
    changeRect.h = top - bottom;
}

void ShakeCamera::applyRect() {
    if (selfCamera) {
        selfCamera->viewport = changeRect;
    }
}
