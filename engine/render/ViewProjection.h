#pragma once

#include "engine/core/Math.h"

namespace hx {

// A camera's mapping between world space and pixels of its render target, frozen for one frame (or one
// query). Pixels count from the bottom left of the target; z on the screen side is the distance in
// front of the camera along its forward axis.
struct ViewProjection {
    Vec3 eye;
    Vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    bool orthographic = false;
    float pixelsPerUnit = 1; // perspective: pixels per unit of x/z; orthographic: per world unit
    Vec2 centre;             // pixel centre of the viewport
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    Vec3 toCamera(Vec3 world) const {
        Vec3 d = world - eye;
        return {Vec3::dot(d, right), Vec3::dot(d, up), Vec3::dot(d, forward)};
    }
    Vec3 toScreen(Vec3 world) const {
        Vec3 c = toCamera(world);
        float s = orthographic ? pixelsPerUnit : (c.z != 0 ? pixelsPerUnit / c.z : 0.0f);
        return {centre.x + c.x * s, centre.y + c.y * s, c.z};
    }
    Vec3 toWorld(Vec3 screen) const {
        float k = orthographic ? 1.0f / pixelsPerUnit : screen.z / pixelsPerUnit;
        float x = (screen.x - centre.x) * k;
        float y = (screen.y - centre.y) * k;
        return eye + right * x + up * y + forward * screen.z;
    }
    Ray ray(Vec2 pixel) const {
        float x = (pixel.x - centre.x) / pixelsPerUnit;
        float y = (pixel.y - centre.y) / pixelsPerUnit;
        if (orthographic) {
            return {eye + right * x + up * y, forward};
        }
        return {eye, (right * x + up * y + forward).normalized()};
    }
    // World units per pixel at `depth` in front of the camera (sizes of screen-aligned things).
    float unitsPerPixel(float depth) const {
        return orthographic ? 1.0f / pixelsPerUnit : depth / pixelsPerUnit;
    }
};

} // namespace hx
