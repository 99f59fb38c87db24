#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ViewProjection.h"

#include <cstdint>
#include <vector>

namespace hx {

// Part of the render target a camera draws into, in fractions of it from the bottom left. The game
// shakes a camera by nudging x and y.
struct ViewportRect {
    float x = 0, y = 0, w = 1, h = 1;
    HX_FIELDS(x, y, w, h)
};

// Looks along its object's forward (+z) axis with the object's +y up.
//
// World units: at orthographic size 5.4 on a 1080-pixel-high view one unit is 100 pixels, so the
// 1920 x 1080 reference view is 19.2 x 10.8 units (and a sprite at 100 pixels per unit shows at its
// own pixel size). Orthographic size is half the view height in units; field of view is the vertical
// angle in degrees. Pixel positions count from the bottom left of the target (window or headless
// surface), whose size is read at the time of the call.
class Camera : public Component {
    HX_COMPONENT(Camera)
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.4f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    ViewportRect viewport;
    Color clearColor{0.1f, 0.1f, 0.12f, 1.0f};
    // Objects whose layer bit is clear are not drawn by this camera.
    std::uint32_t cullingMask = 0xffffffffu;
    // Cameras draw in increasing depth; the first one clears the target.
    float depth = 0;
    HX_FIELDS(orthographic, fieldOfView, orthographicSize, nearClipPlane, farClipPlane, viewport, clearColor,
              cullingMask, depth)

    // Pixels from the bottom left, z = distance in front of the camera.
    Vec3 worldToScreenPoint(Vec3 world) const;
    // The inverse: pixel x, y and a distance in front of the camera.
    Vec3 screenToWorldPoint(Vec3 pixelAndDepth) const;
    Ray screenPointToRay(Vec2 pixel) const;

    // Width over height of the viewport in pixels.
    float aspect() const;
    ViewProjection viewProjection() const;
    ViewProjection viewProjection(int targetWidth, int targetHeight) const;
    bool drawsLayer(int layer) const { return layer < 0 || layer > 31 || (cullingMask >> layer) & 1u; }

    // The enabled camera tagged "MainCamera", else the first enabled camera, else nullptr.
    static Camera* main();
    // Enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& all();

    void onEnable() override;
    void onDisable() override;
};

} // namespace hx
