/*
 * Converts directions to a quaternion and a quaternion to Euler angles. lookRotation builds three
 * perpendicular axes and reads the quaternion from their matrix; eulerAngles undoes the order used
 * by Quat::euler.
 */
#include "engine/core/Math.h"

namespace hx {

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.length() < 1e-6f) {
        return {};
    }
    Vec3 r = Vec3::cross(up, f).normalized();
    if (r.length() < 1e-6f) {
        // Forward is parallel to up: any right axis perpendicular to forward will do.
        r = Vec3::cross(Vec3::forward(), f).normalized();
        // Reached when forward and up both lie along z.
        if (r.length() < 1e-6f) {
            r = Vec3::right();
        }
    }
    Vec3 u = Vec3::cross(f, r);
    // Rotation matrix columns: r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch takes the root of a sum that is well above zero, which keeps the divisions
    // accurate. For the identity matrix the trace is 3, so s = 4 and w = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): q = Ry * Rx * Rz.
    float sinX = 2.0f * (w * x - y * z);
    float ex;
    // Rounding can push the sine past 1, where asin would return NaN.
    if (std::fabs(sinX) >= 1.0f) {
        ex = std::copysign(kPi / 2, sinX);
    } else {
        ex = std::asin(sinX);
    }
    float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    auto wrap = [](float deg) {
        // fmod keeps the sign, so -90 stays -90 and then becomes 270.
        deg = std::fmod(deg, 360.0f);
        return deg < 0 ? deg + 360.0f : deg;
    };
    return {wrap(ex * kRadToDeg), wrap(ey * kRadToDeg), wrap(ez * kRadToDeg)};
}

} // namespace hx
