/*
 * Keeps the list of enabled cameras and turns a camera's settings and transform into the
 * projection that maps between world space and target pixels. onEnable and onDisable maintain the
 * list, which main() and all() read. The point, pixel and ray conversions go through
 * viewProjection(), which asks RenderTarget for the current size on each call, so nothing is
 * cached between them.
 */
#include "engine/render/Camera.h"

#include "engine/core/Entity.h"
#include "engine/core/StaticState.h"
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cmath>

namespace hx {

namespace {
std::vector<Camera*>& enabledCameras() {
    static std::vector<Camera*> cameras;
    // An engine torn down without disabling its cameras must not leave them listed for the next one.
    static const StaticReset reset(&cameras, [] { cameras.clear(); });
    return cameras;
}
} // namespace

void Camera::onEnable() {
    auto& cams = enabledCameras();
    // Enabling twice without a disable in between must not list a camera twice. Appending keeps
    // the enabling order that main() falls back on.
    if (std::find(cams.begin(), cams.end(), this) == cams.end()) {
        cams.push_back(this);
    }
}

void Camera::onDisable() {
    std::erase(enabledCameras(), this);
}

const std::vector<Camera*>& Camera::all() {
    return enabledCameras();
}

Camera* Camera::main() {
    const auto& cams = enabledCameras();
    for (Camera* c : cams) {
        if (c->entity() && c->entity()->compareTag("MainCamera")) {
            return c;
        }
    }
    return cams.empty() ? nullptr : cams.front();
}

ViewProjection Camera::viewProjection() const {
    int w = 0, h = 0;
    RenderTarget::currentSize(w, h);
    return viewProjection(w, h);
}

float Camera::aspect() const {
    int w = 0, h = 0;
    RenderTarget::currentSize(w, h);
    float vh = viewport.h * static_cast<float>(h);
    // A viewport without height has no ratio, so it reports 1 instead of dividing by zero.
    return vh > 0 ? viewport.w * static_cast<float>(w) / vh : 1.0f;
}

ViewProjection Camera::viewProjection(int targetWidth, int targetHeight) const {
    ViewProjection vp;
    const Transform& t = transform();
    vp.eye = t.position();
    Quat q = t.rotation();
    vp.right = q * Vec3::right();
    vp.up = q * Vec3::up();
    vp.forward = q * Vec3::forward();
    vp.orthographic = orthographic;
    const float vw = viewport.w * static_cast<float>(targetWidth);
    // At least one pixel high, so pixelsPerUnit stays above zero even on an empty target.
    const float vh = std::max(1.0f, viewport.h * static_cast<float>(targetHeight));
    vp.centre = {viewport.x * static_cast<float>(targetWidth) + vw * 0.5f,
                 viewport.y * static_cast<float>(targetHeight) + vh * 0.5f};
    if (orthographic) {
        vp.pixelsPerUnit = vh * 0.5f / std::max(1e-4f, orthographicSize);
    } else {
        float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
        // The clamp keeps the half angle between 0.005 and 89.5 degrees, where the tangent is
        // positive and finite. At 60 degrees on a 1080-pixel-high view this is 540 / tan(30°),
        // about 935.
        vp.pixelsPerUnit = vh * 0.5f / std::tan(fov * 0.5f * kDegToRad);
    }
    vp.nearClip = nearClipPlane;
    vp.farClip = farClipPlane;
    return vp;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    return viewProjection().toScreen(world);
}

Vec3 Camera::screenToWorldPoint(Vec3 pixelAndDepth) const {
    return viewProjection().toWorld(pixelAndDepth);
}

Ray Camera::screenPointToRay(Vec2 pixel) const {
    return viewProjection().ray(pixel);
}

} // namespace hx
