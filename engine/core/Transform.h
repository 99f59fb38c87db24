#pragma once

#include "engine/core/Math.h"

namespace hx {

class Entity;

// Placement of a scene object: local position, rotation and scale relative to its parent, and the
// world values derived from the chain of parents (computed on demand, never cached).
class Transform {
public:
    explicit Transform(Entity& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = q.normalized(); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { localRotation_ = Quat::euler(deg); }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    // The world scale as a per-axis product of the scales up the chain (exact without rotations).
    Vec3 lossyScale() const;

    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 forward() const { return rotation() * Vec3::forward(); }

    // Local point to world point and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

    void translate(Vec3 delta, bool worldSpace = false);
    // Rotates about one of this object's own axes (or a world axis) by `degrees`.
    void rotate(Vec3 axis, float degrees, bool worldSpace = false);
    void rotate(Vec3 eulerDegrees, bool worldSpace = false);
    // Turns the object so its forward axis points at `target` (world position).
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());

    void copyFrom(const Transform& other);
    Entity& entity() const { return *owner_; }

private:
    const Transform* parentTransform() const;

    Entity* owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
};

} // namespace hx
