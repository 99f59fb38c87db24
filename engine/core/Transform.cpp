/*
 * Derives world position, rotation and scale from local values by recursing up the parent chain.
 * Nothing is cached, so a parent's change shows at once and the cost grows with depth. The world
 * setters convert back into the parent's space and store only local values.
 */
#include "engine/core/Transform.h"

#include "engine/core/Entity.h"

namespace hx {

const Transform* Transform::parentTransform() const {
    Entity* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// Scales, then rotates, then moves, and passes the result to the parent. With scale 2, no rotation
// and position (1, 0, 0), the point (3, 0, 0) becomes (7, 0, 0).
Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 p = localRotation_ * Vec3::scale(localScale_, local) + localPosition_;
    const Transform* parent = parentTransform();
    return parent ? parent->transformPoint(p) : p;
}

// Undoes the outermost parent first, then the steps of transformPoint in reverse. An axis with
// zero scale yields 0 instead of a division by zero.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Transform* parent = parentTransform();
    Vec3 p = parent ? parent->inverseTransformPoint(world) : world;
    Vec3 r = localRotation_.inverse() * (p - localPosition_);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(r.x, localScale_.x), safeDiv(r.y, localScale_.y), safeDiv(r.z, localScale_.z)};
}

Vec3 Transform::position() const {
    const Transform* parent = parentTransform();
    return parent ? parent->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    const Transform* parent = parentTransform();
    localPosition_ = parent ? parent->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Transform* parent = parentTransform();
    return parent ? parent->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat world) {
    const Transform* parent = parentTransform();
    localRotation_ = (parent ? parent->rotation().inverse() * world : world).normalized();
}

// Multiplies scales per axis and leaves rotations out of account.
Vec3 Transform::lossyScale() const {
    const Transform* parent = parentTransform();
    return parent ? Vec3::scale(parent->lossyScale(), localScale_) : localScale_;
}

void Transform::translate(Vec3 delta, bool worldSpace) {
    if (worldSpace) {
        setPosition(position() + delta);
    } else {
        // The delta is turned by the world rotation but not scaled, so its length is in world
        // units.
        setPosition(position() + rotation() * delta);
    }
}

void Transform::rotate(Vec3 axis, float degrees, bool worldSpace) {
    if (worldSpace) {
        setRotation(Quat::angleAxis(degrees, axis) * rotation());
    } else {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's. Normalizing keeps rounding errors from building up.
        localRotation_ = (localRotation_ * Quat::angleAxis(degrees, axis)).normalized();
    }
}

void Transform::rotate(Vec3 eulerDegrees, bool worldSpace) {
    Quat q = Quat::euler(eulerDegrees);
    if (worldSpace) {
        setRotation(q * rotation());
    } else {
        localRotation_ = (localRotation_ * q).normalized();
    }
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (dir.length() < 1e-6f) {
        return;
    }
    setRotation(Quat::lookRotation(dir, worldUp));
}

void Transform::copyFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
}

} // namespace hx
