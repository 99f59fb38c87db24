#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <span>
#include <string>

namespace hx {

class Camera;
class DrawList;
class SpriteMask;

// What a renderer is told when it draws: the camera whose view the list has, and the enabled masks.
struct RenderContext {
    const Camera* camera = nullptr;
    std::span<SpriteMask* const> masks;
};

// Base of everything in the scene that draws (sprites, lines, text, particles). Sorted by layer, then
// order, then hierarchy order; see RenderSystem.
class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    HX_FIELDS(sortingLayerName, sortingOrder)

    int sortingLayerId() const;
    // Adds this renderer's geometry to `list` (already set to the camera's view).
    virtual void emit(DrawList& list, const RenderContext& context) = 0;

private:
    mutable std::string cachedLayerName_;
    mutable int cachedLayerId_ = 0;
    mutable std::uint32_t cachedLayerVersion_ = 0;
};

// The world placement of one object, read once per draw instead of once per corner.
struct WorldPlacement {
    Vec3 origin;
    Vec3 axisX, axisY, axisZ; // rotated and scaled local axes

    explicit WorldPlacement(const Transform& t);
    Vec3 apply(Vec3 local) const { return origin + axisX * local.x + axisY * local.y + axisZ * local.z; }
    Vec3 apply(float x, float y) const { return origin + axisX * x + axisY * y; }
};

} // namespace hx
