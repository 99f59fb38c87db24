/*
 * Caches each renderer's sorting layer id, and turns a Transform into an origin and three axes for
 * placing points.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/render/SortingLayers.h"

namespace hx {

int Renderer::sortingLayerId() const {
    // The name is compared too, since sortingLayerName is public and can change without the
    // version moving.
    if (cachedLayerVersion_ != SortingLayers::version() || cachedLayerName_ != sortingLayerName) {
        cachedLayerName_ = sortingLayerName;
        cachedLayerId_ = SortingLayers::id(sortingLayerName);
        cachedLayerVersion_ = SortingLayers::version();
    }
    return cachedLayerId_;
}

WorldPlacement::WorldPlacement(const Transform& t) {
    origin = t.position();
    Quat q = t.rotation();
    Vec3 s = t.lossyScale();
    // Scaling comes before rotation, so it stretches along the object's own axes: with s.x = 2,
    // local x = 3 lands 6 along the rotated x.
    axisX = q * Vec3(s.x, 0, 0);
    axisY = q * Vec3(0, s.y, 0);
    axisZ = q * Vec3(0, 0, s.z);
}

} // namespace hx
