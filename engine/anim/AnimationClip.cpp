/*
 * Holds keyframe data for animations: it is built in code or read from JSON, checked, and sampled
 * at a given time. The add calls lead into addKey, which finds or makes the track for a path and
 * property and inserts the key in time order, while fromJson parses, validates and then sorts.
 * Sampling uses a binary search that relies on this order, so code that fills the public vectors
 * by hand has to call sortByTime before it samples.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/platform/RecordJson.h"

#include <algorithm>
#include <cmath>

namespace hx {

// validate demands exactly this many floats per key, and the animator's applyTrack uses it as the
// minimum before it indexes a value, so a new property needs its count here.
int animValueCount(AnimProperty property) {
    switch (property) {
    case AnimProperty::Position:
    case AnimProperty::Scale:
    case AnimProperty::Rotation:
        return 3;
    case AnimProperty::Color:
        return 4;
    case AnimProperty::RotationZ:
    case AnimProperty::Alpha:
    case AnimProperty::Active:
        return 1;
    case AnimProperty::Sprite:
        return 0;
    }
    // Reached for a value outside the enumerators; the switch has no default, so a compiler can
    // warn when a new one is left out.
    return 0;
}

bool animIsStepped(AnimProperty property) {
    return property == AnimProperty::Active || property == AnimProperty::Sprite;
}

namespace {

// Index of the last key at or before `time` (0 before the first key).
std::size_t keyAtOrBefore(const std::vector<AnimationKey>& keys, float time) {
    // upper_bound gives the first key later than the time, so the one before it is wanted. With
    // keys at 0, 1, 1 and 2 and time 1 it gives index 3 and the result is 2: of equal times the
    // last key wins.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey& k) { return t < k.time; });
    // Callers must rule out an empty list, for which 0 is not a valid index.
    return it == keys.begin() ? 0 : static_cast<std::size_t>(it - keys.begin()) - 1;
}

std::string describeTrack(std::size_t index, const AnimationTrack& track) {
    return "track " + std::to_string(index) + " (" + std::string(enumName(track.property).value_or("?")) +
           " at \"" + track.path + "\")";
}

bool finite(float v) {
    return std::isfinite(v);
}

} // namespace

std::vector<float> AnimationTrack::sample(float time) const {
    if (keys.empty()) {
        return {};
    }
    std::size_t i = keyAtOrBefore(keys, time);
    const AnimationKey& a = keys[i];
    // No blending for stepped properties, up to the first key, or from the last key on; the last
    // test also keeps keys[i + 1] in range.
    if (animIsStepped(property) || time <= a.time || i + 1 >= keys.size()) {
        return a.value;
    }
    const AnimationKey& b = keys[i + 1];
    float span = b.time - a.time;
    // With sorted keys the time lies between a and b, so span is above 0; the test guards the
    // division. Keys of 10 at time 1 and 20 at time 3, sampled at 1.5, give t = 0.25 and the value
    // 12.5.
    float t = span > 0 ? (time - a.time) / span : 1.0f;
    std::vector<float> out(a.value.size());
    // Hand-built keys can differ in length: the loop stops at the shorter one and the remaining
    // components stay 0.
    for (std::size_t c = 0; c < out.size() && c < b.value.size(); ++c) {
        out[c] = a.value[c] + (b.value[c] - a.value[c]) * t;
    }
    return out;
}

const std::string& AnimationTrack::sampleSprite(float time) const {
    // Static, so that the returned reference outlives the call; with keys it points into them and
    // holds until they change.
    static const std::string none;
    return keys.empty() ? none : keys[keyAtOrBefore(keys, time)].sprite;
}

AnimationTrack& AnimationClip::trackFor(const std::string& path, AnimProperty property) {
    for (auto& t : tracks) {
        if (t.path == path && t.property == property) {
            return t;
        }
    }
    // Growing the vector can move the tracks, so a reference from an earlier trackFor call must
    // not be kept across this one.
    tracks.push_back({path, property, {}});
    return tracks.back();
}

AnimationClip& AnimationClip::addKey(const std::string& path, AnimProperty property, float time,
                                     std::vector<float> value, std::string sprite) {
    auto& keys = trackFor(path, property).keys;
    // Inserts behind keys of the same time, so the key added last is the one keyAtOrBefore picks
    // at that instant.
    auto at = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey& k) { return t < k.time; });
    keys.insert(at, AnimationKey{time, std::move(value), std::move(sprite)});
    return *this;
}

AnimationClip& AnimationClip::addPosition(const std::string& path, float time, Vec3 v) {
    return addKey(path, AnimProperty::Position, time, {v.x, v.y, v.z});
}
AnimationClip& AnimationClip::addScale(const std::string& path, float time, Vec3 v) {
    return addKey(path, AnimProperty::Scale, time, {v.x, v.y, v.z});
}
AnimationClip& AnimationClip::addRotationZ(const std::string& path, float time, float degrees) {
    return addKey(path, AnimProperty::RotationZ, time, {degrees});
}
AnimationClip& AnimationClip::addRotation(const std::string& path, float time, Vec3 v) {
    return addKey(path, AnimProperty::Rotation, time, {v.x, v.y, v.z});
}
AnimationClip& AnimationClip::addColor(const std::string& path, float time, Color c) {
    return addKey(path, AnimProperty::Color, time, {c.r, c.g, c.b, c.a});
}
AnimationClip& AnimationClip::addAlpha(const std::string& path, float time, float alpha) {
    return addKey(path, AnimProperty::Alpha, time, {alpha});
}
AnimationClip& AnimationClip::addSprite(const std::string& path, float time, std::string sprite) {
    return addKey(path, AnimProperty::Sprite, time, {}, std::move(sprite));
}
AnimationClip& AnimationClip::addActive(const std::string& path, float time, bool active) {
    return addKey(path, AnimProperty::Active, time, {active ? 1.0f : 0.0f});
}

AnimationClip& AnimationClip::addEvent(float time, std::string function, std::optional<int> arg) {
    // Events of equal time stay in the order they were added, which is the order the animator
    // fires them in.
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, AnimationEvent{time, std::move(function), arg});
    return *this;
}

std::string AnimationClip::validate() const {
    if (!finite(length) || length < 0) {
        return "length must be a finite number >= 0";
    }
    for (std::size_t ti = 0; ti < tracks.size(); ++ti) {
        const AnimationTrack& track = tracks[ti];
        std::size_t want = static_cast<std::size_t>(animValueCount(track.property));
        // Key times must be finite but, unlike event times, may lie outside 0..length.
        for (std::size_t ki = 0; ki < track.keys.size(); ++ki) {
            const AnimationKey& key = track.keys[ki];
            std::string where = describeTrack(ti, track) + ": key " + std::to_string(ki);
            if (!finite(key.time)) {
                return where + " has no finite time";
            }
            if (key.value.size() != want) {
                return where + " has " + std::to_string(key.value.size()) + " values, expected " +
                       std::to_string(want);
            }
            if (!std::all_of(key.value.begin(), key.value.end(), finite)) {
                return where + " has a value that is not a finite number";
            }
        }
    }
    for (std::size_t ei = 0; ei < events.size(); ++ei) {
        const AnimationEvent& e = events[ei];
        std::string where = "event " + std::to_string(ei) + " (\"" + e.function + "\")";
        if (e.function.empty()) {
            return where + " has no function name";
        }
        // Both ends count as inside, so an event may sit exactly at length.
        if (!finite(e.time) || e.time < 0 || e.time > length) {
            return where + " at " + std::to_string(e.time) + " lies outside the clip (0.." +
                   std::to_string(length) + ")";
        }
    }
    return {};
}

void AnimationClip::sortByTime() {
    for (auto& track : tracks) {
        // Stable, because the order of keys with equal times decides which one is sampled.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

std::optional<AnimationClip> AnimationClip::fromJson(std::string_view text, std::string* error) {
    std::string reason;
    auto clip = parseRecord<AnimationClip>(text, {}, &reason);
    if (clip) {
        // Validate first: sorting needs finite times.
        reason = clip->validate();
        if (reason.empty()) {
            clip->sortByTime();
            return clip;
        }
        reason = "clip \"" + clip->name + "\": " + reason;
    }
    if (error) {
        *error = std::move(reason);
    }
    return std::nullopt;
}

} // namespace hx
