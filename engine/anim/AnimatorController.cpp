/*
 * Fills a controller in code or from JSON, finds its parts by name and checks that the names
 * agree. States, clips, parameters and transitions refer to one another by string, so they can be
 * added in any order and validate() resolves the references afterwards. The JSON path parses,
 * validates, then sorts the clips, and load() puts the asset cache in front of it. A controller
 * built in code gets its clips sorted by addClip() but is not checked until validate() is called.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/platform/Archives.h"
#include "engine/platform/AssetCache.h"
#include "engine/platform/Log.h"
#include "engine/platform/RecordJson.h"

#include <cmath>

namespace hx {

// Sorts its own copy of the clip before storing it. A clip pushed straight into `clips` keeps the
// order it was given.
AnimatorController& AnimatorController::addClip(AnimationClip clip) {
    clip.sortByTime();
    clips.push_back(std::move(clip));
    return *this;
}

// Returns the new state, not the controller, so the caller can go on to fill its behaviours and
// factories. The reference points into the `states` vector: a later addState() may reallocate it
// and leave the reference dangling.
AnimatorState& AnimatorController::addState(std::string stateName, std::string clipName, float speed) {
    AnimatorState state;
    state.name = std::move(stateName);
    state.clip = std::move(clipName);
    state.speed = speed;
    states.push_back(std::move(state));
    return states.back();
}

AnimatorController& AnimatorController::addParameter(std::string parameterName, bool defaultValue) {
    parameters.push_back({std::move(parameterName), defaultValue});
    return *this;
}

// Appends, and the position counts: the Animator takes the first transition that holds. The names
// are not looked up here.
AnimatorController& AnimatorController::addTransition(std::string from, std::string to,
                                                      std::vector<AnimatorCondition> conditions,
                                                      bool exitTime) {
    transitions.push_back({std::move(from), std::move(to), std::move(conditions), exitTime});
    return *this;
}

const AnimatorState* AnimatorController::findState(std::string_view stateName) const {
    int i = stateIndex(stateName);
    return i < 0 ? nullptr : &states[static_cast<std::size_t>(i)];
}

// Linear search where the first match wins, so a second state of the same name cannot be reached
// by name.
int AnimatorController::stateIndex(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const AnimationClip* AnimatorController::findClip(std::string_view clipName) const {
    for (const auto& clip : clips) {
        if (clip.name == clipName) {
            return &clip;
        }
    }
    return nullptr;
}

const AnimatorParameter* AnimatorController::findParameter(std::string_view parameterName) const {
    for (const auto& p : parameters) {
        if (p.name == parameterName) {
            return &p;
        }
    }
    return nullptr;
}

int AnimatorController::defaultStateIndex() const {
    if (states.empty()) {
        return -1;
    }
    int i = defaultState.empty() ? 0 : stateIndex(defaultState);
    // An unknown default name falls back to state 0, so -1 comes back only when there are no
    // states.
    return i < 0 ? 0 : i;
}

std::string AnimatorController::validate() const {
    for (const auto& clip : clips) {
        if (std::string why = clip.validate(); !why.empty()) {
            return "clip \"" + clip.name + "\": " + why;
        }
    }
    if (!defaultState.empty() && !findState(defaultState)) {
        return "default state \"" + defaultState + "\" is not a state";
    }
    for (const auto& state : states) {
        // A state called "Any" could not be told apart from the wildcard in a transition's `from`.
        if (state.name.empty() || state.name == kAnyState) {
            return "a state may not be called \"" + state.name + "\"";
        }
        if (!findClip(state.clip)) {
            return "state \"" + state.name + "\" plays unknown clip \"" + state.clip + "\"";
        }
        // The finite test is needed for NaN, which would pass `speed < 0`. Speed 0 is allowed.
        if (!std::isfinite(state.speed) || state.speed < 0) {
            return "state \"" + state.name + "\" has a speed that is not a finite number >= 0";
        }
    }
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        std::string where = "transition " + std::to_string(i) + " (\"" + t.from + "\" -> \"" + t.to + "\")";
        if (t.from != kAnyState && !findState(t.from)) {
            return where + " starts at an unknown state";
        }
        if (!findState(t.to)) {
            return where + " leads to an unknown state";
        }
        for (const auto& c : t.conditions) {
            if (!findParameter(c.parameter)) {
                return where + " tests unknown parameter \"" + c.parameter + "\"";
            }
        }
    }
    return {};
}

// `error` is written on failure only and may be null. A parse error is passed on as it is, while a
// validation error gets the controller's name in front.
std::optional<AnimatorController> AnimatorController::fromJson(std::string_view text, std::string* error) {
    std::string reason;
    auto controller = parseRecord<AnimatorController>(text, {}, &reason);
    if (controller) {
        reason = controller->validate();
        if (reason.empty()) {
            for (auto& clip : controller->clips) {
                clip.sortByTime();
            }
            return controller;
        }
        reason = "controller \"" + controller->name + "\": " + reason;
    }
    // Both failures end here, with `reason` set by the parser or by validate().
    if (error) {
        *error = std::move(reason);
    }
    return std::nullopt;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(const std::string& reference) {
    return AssetCache<AnimatorController>::load(
        reference, "animator controller",
        [](std::string_view, std::string text,
           std::string& error) -> std::shared_ptr<const AnimatorController> {
            auto controller = fromJson(text, &error);
            return controller ? std::make_shared<const AnimatorController>(std::move(*controller)) : nullptr;
        });
}

} // namespace hx
