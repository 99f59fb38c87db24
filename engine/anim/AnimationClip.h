#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hx {

// What a track drives on its target object. Transform values are local.
enum class AnimProperty { Position, Scale, RotationZ, Rotation, Color, Alpha, Sprite, Active };
HX_ENUM_NAMES(AnimProperty, Position, Scale, RotationZ, Rotation, Color, Alpha, Sprite, Active)

// Number of floats a key of `property` carries (Position 3, Color 4, Active 1 as 0/1, Sprite 0).
int animValueCount(AnimProperty property);
// Active and Sprite hold their value until the next key; the rest interpolate linearly.
bool animIsStepped(AnimProperty property);

struct AnimationKey {
    float time = 0;
    std::vector<float> value;
    std::string sprite;
    HX_FIELDS(time, value, sprite)
};

struct AnimationTrack {
    // Child path from the animated object ("Body/Shadow"); "" is the object itself.
    std::string path;
    AnimProperty property = AnimProperty::Position;
    // Sorted by time.
    std::vector<AnimationKey> keys;
    HX_FIELDS(path, property, keys)

    // The value at `time` (holding the first and last key outside them); empty without keys.
    std::vector<float> sample(float time) const;
    // The sprite of the last key at or before `time` (the first key's before it).
    const std::string& sampleSprite(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    std::optional<int> intArg;
    HX_FIELDS(time, function, intArg)
};

// A named, timed animation: keyframed tracks and events. Built in code with the add* calls (keys and
// events may come in any order) or read from JSON with fromJson.
struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    // Sorted by time.
    std::vector<AnimationEvent> events;
    HX_FIELDS(name, length, loop, tracks, events)

    AnimationClip() = default;
    AnimationClip(std::string clipName, float clipLength, bool looping = false)
        : name(std::move(clipName)), length(clipLength), loop(looping) {}

    AnimationClip& addPosition(const std::string& path, float time, Vec3 value);
    AnimationClip& addScale(const std::string& path, float time, Vec3 value);
    AnimationClip& addRotationZ(const std::string& path, float time, float degrees);
    AnimationClip& addRotation(const std::string& path, float time, Vec3 eulerDegrees);
    AnimationClip& addColor(const std::string& path, float time, Color value);
    AnimationClip& addAlpha(const std::string& path, float time, float alpha);
    AnimationClip& addSprite(const std::string& path, float time, std::string sprite);
    AnimationClip& addActive(const std::string& path, float time, bool active);
    AnimationClip& addEvent(float time, std::string function, std::optional<int> arg = std::nullopt);

    // Empty when the clip is usable, else what is wrong with it ("track 2 (Position at \"Body\"): ...").
    std::string validate() const;
    // Sorts keys and events by time (stable: equal times keep their order).
    void sortByTime();

    // Parses, validates and sorts. On failure returns nullopt with the reason in `error`.
    static std::optional<AnimationClip> fromJson(std::string_view text, std::string* error = nullptr);

private:
    AnimationTrack& trackFor(const std::string& path, AnimProperty property);
    AnimationClip& addKey(const std::string& path, AnimProperty property, float time,
                          std::vector<float> value, std::string sprite = {});
};

} // namespace hx
