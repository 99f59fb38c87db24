#pragma once

// Shakes the battle view when a hit lands by nudging the camera's viewport: a light shake (level 3,
// 0.2 s) for ordinary hits, a strong one (level 4, 0.3 s) for big ones. Sits on the main camera.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

class ShakeCamera : public hx::Component {
    HX_COMPONENT(ShakeCamera)

public:
    bool isshakeCamera = false;  // a shake is running
    float shakeLevel = 3;
    float setShakeTime = 0.2f;   // how long the next shake lasts, seconds
    float shakeFps = 45;         // offsets a second
    float fps = 0;
    float shakeTime = 0;         // seconds left
    float frameTime = 0;         // seconds since the last offset
    float shakeDelta = 0.005f;
    hx::Handle<hx::Camera> selfCamera;
    hx::ViewportRect changeRect{0, 0, 1, 1};
    HX_FIELDS(isshakeCamera, shakeLevel, setShakeTime, shakeFps, fps, shakeTime, frameTime, shakeDelta, selfCamera,
              changeRect)

    void awake() override;
    void start() override;
    void update() override;

    // Starts a shake, or restarts the running one from setShakeTime; a big one raises the level to 4.
    void shake(bool IsBig);

private:
    void resetTimers();
    void setLeftBottom(float left, float bottom);
    void applyRect();
};
