/*
 * Places a flat collider in the world and intersects rays with it, leaving the shape itself to the
 * subclass. intersect() uses the axes from frame() to bring the hit point back to local
 * coordinates, where containsLocal() decides.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Entity.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace hx {

ColliderFrame Collider::frame() const {
    const Transform& t = transform();
    ColliderFrame f;
    f.centre = t.transformPoint(Vec3(offset));
    // Subtracting the transformed centre removes the translation and leaves a pure direction with
    // its scale.
    f.axisX = t.transformPoint(Vec3(offset + Vec2{1, 0})) - f.centre;
    f.axisY = t.transformPoint(Vec3(offset + Vec2{0, 1})) - f.centre;
    return f;
}

std::optional<float> Collider::intersect(const Ray& ray) const {
    ColliderFrame f = frame();
    Vec3 normal = Vec3::cross(f.axisX, f.axisY);
    float denom = Vec3::dot(ray.direction, normal);
    if (std::fabs(denom) < 1e-9f) {
        return std::nullopt; // parallel to the plane, or a shape scaled to nothing
    }
    // Counted in lengths of ray.direction, so it is a world distance only for a unit direction,
    // which raycastAll passes.
    float distance = Vec3::dot(f.centre - ray.origin, normal) / denom;
    if (!(distance >= 0)) {
        return std::nullopt; // behind the origin (or not a number)
    }
    // Solve d = u * axisX + v * axisY in the plane (Gram system, exact for any affine transform).
    Vec3 d = ray.at(distance) - f.centre;
    float xx = Vec3::dot(f.axisX, f.axisX), xy = Vec3::dot(f.axisX, f.axisY),
          yy = Vec3::dot(f.axisY, f.axisY);
    float det = xx * yy - xy * xy;
    if (std::fabs(det) < 1e-12f) {
        return std::nullopt;
    }
    float dx = Vec3::dot(d, f.axisX), dy = Vec3::dot(d, f.axisY);
    // With axisX (2,0,0), axisY (0,1,0) and d (1,0.5,0): xx is 4, yy 1, det 4, dx 2 and dy 0.5, so
    // local is {0.5, 0.5}.
    Vec2 local{(dx * yy - dy * xy) / det, (dy * xx - dx * xy) / det};
    if (!containsLocal(local)) {
        return std::nullopt;
    }
    return distance;
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Entity* e = entity(); e; e = e->parent()) {
        // An inactive or disabled body is passed over and the search goes on to the parent.
        if (auto* body = e->getComponent<Rigidbody>(); body && body->isActiveAndEnabled()) {
            return body;
        }
    }
    return nullptr;
}

bool Collider::inLayerMask(std::uint32_t mask) const {
    int layer = entity() ? entity()->layer() : -1;
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

void Collider::onDisable() {
    if (PhysicsSystem* physics = PhysicsSystem::current()) {
        physics->colliderLeaving(*this);
    }
}

} // namespace hx
