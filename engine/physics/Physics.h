#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace hx {

class Collider;
class Entity;

// One collider hit by a ray. The pointers are good for the frame of the query only; keep a Handle
// to hold on to what was hit.
struct RaycastHit {
    Collider* collider = nullptr;
    Entity* entity = nullptr;
    Vec3 point;
    float distance = 0;
};

// Scene queries over the colliders of the active scene and the kept objects. Layer masks are bits
// (layer 5 is 1u << 5 = 32); objects whose layer is outside 0..31 are never hit.
class Physics {
public:
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr std::uint32_t layerBit(int layer) {
        return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
    }

    // The nearest hit (the first of raycastAll).
    static std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kInfinity,
                                             std::uint32_t layerMask = kAllLayers, bool hitTriggers = true);
    // Every hit, nearest first by distance along the ray; hits at exactly the same distance keep
    // hierarchy order (depth first: the active scene's roots in order, then the kept objects).
    static std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              std::uint32_t layerMask = kAllLayers, bool hitTriggers = true);

    // Colliders taking part in physics now (active object, enabled collider), in hierarchy order.
    static std::vector<Collider*> activeColliders();

    // World units per second squared; (0, -9.81, 0) until set (and after every test reset).
    static Vec3 gravity();
    static void setGravity(Vec3 gravity);
};

} // namespace hx
