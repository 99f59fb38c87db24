/*
 * Stores math values as plain JSON number arrays through JsonCodec specialisations. Each codec
 * copies its fields into or out of a small float array, while the shared helpers walk the JSON
 * array and check its length. A read assigns its target only after the whole array was accepted,
 * so a failed read leaves the caller's value as it was.
 */
#pragma once

// Vectors and colours in content files: [x, y], [x, y, z], [r, g, b, a] (alpha may be left out: 1).

#include "engine/core/Math.h"
#include "engine/platform/RecordJson.h"

namespace hx {

namespace json_detail {
// Reads up to `n` floats of an array into `out`; at least `least` must be there.
inline bool readFloats(JsonReader& in, float* out, std::size_t least, std::size_t n) {
    if (!in.beginArray()) {
        return false;
    }
    const std::size_t start = in.valueOffset();
    std::size_t count = 0;
    while (in.nextElement()) {
        if (count == n || !in.readFloat(out[count])) {
            // An element too many leaves the reader without an error, so one is set here: for a
            // Color, a fifth element arrives with count at 4. An error the reader already holds is
            // kept, not replaced.
            return in.ok() ? in.failAt(start, "expected " + std::to_string(n) + " numbers") : false;
        }
        ++count;
    }
    if (in.ok() && count < least) {
        return in.failAt(start,
                         "expected " + std::to_string(least) + " numbers, found " + std::to_string(count));
    }
    return in.ok();
}
inline void writeFloats(JsonWriter& out, const float* v, std::size_t n) {
    out.beginArray();
    for (std::size_t i = 0; i < n; ++i) {
        out.number(v[i]);
    }
    out.endArray();
}
} // namespace json_detail

template <> struct JsonCodec<Vec2> {
    static void write(JsonWriter& out, const Vec2& v, const JsonOptions&) {
        const float f[2] = {v.x, v.y};
        json_detail::writeFloats(out, f, 2);
    }
    static bool read(JsonReader& in, Vec2& v, const JsonOptions&) {
        float f[2] = {v.x, v.y};
        if (!json_detail::readFloats(in, f, 2, 2)) {
            return false;
        }
        v = {f[0], f[1]};
        return true;
    }
};

template <> struct JsonCodec<Vec3> {
    static void write(JsonWriter& out, const Vec3& v, const JsonOptions&) {
        const float f[3] = {v.x, v.y, v.z};
        json_detail::writeFloats(out, f, 3);
    }
    static bool read(JsonReader& in, Vec3& v, const JsonOptions&) {
        float f[3] = {v.x, v.y, v.z};
        if (!json_detail::readFloats(in, f, 3, 3)) {
            return false;
        }
        v = {f[0], f[1], f[2]};
        return true;
    }
};

template <> struct JsonCodec<Color> {
    static void write(JsonWriter& out, const Color& c, const JsonOptions&) {
        const float f[4] = {c.r, c.g, c.b, c.a};
        json_detail::writeFloats(out, f, 4);
    }
    static bool read(JsonReader& in, Color& c, const JsonOptions&) {
        // Alpha starts at 1 and only a fourth number overwrites it: [0.5, 0, 0] ends with count 3,
        // which meets the minimum, and gives (0.5, 0, 0, 1).
        float f[4] = {0, 0, 0, 1};
        if (!json_detail::readFloats(in, f, 3, 4)) {
            return false;
        }
        c = {f[0], f[1], f[2], f[3]};
        return true;
    }
};

} // namespace hx
