#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Fields.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hx {

struct AnimatorParameter {
    std::string name;
    bool defaultValue = false;
    HX_FIELDS(name, defaultValue)
};

struct AnimatorState {
    std::string name;
    // Name of one of the controller's clips.
    std::string clip;
    float speed = 1;
    // Registered StateBehaviour type names (see StateBehaviour::registerType).
    std::vector<std::string> behaviours;
    HX_FIELDS(name, clip, speed, behaviours)

    // Behaviours added in code; each animator calls every factory once for its own instance.
    std::vector<StateBehaviour::Factory> factories;
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;
    HX_FIELDS(parameter, value)
};

struct AnimatorTransition {
    // A state name, or AnimatorController::kAnyState.
    std::string from;
    std::string to;
    // All must hold.
    std::vector<AnimatorCondition> conditions;
    // Also wait until the state's clip has played to its end once (normalized time 1).
    bool exitTime = false;
    HX_FIELDS(from, to, conditions, exitTime)
};

// States, bool parameters and transitions between them, plus the clips the states play. One controller
// is shared (const) by every animator that uses it; per-animator things (time, parameter values,
// behaviour instances) live in the Animator.
//
// Data form (fromJson):
//   {"name": "Unit", "defaultState": "Idle",
//    "clips": [ {AnimationClip}, ... ],
//    "parameters": [{"name": "IsDead", "defaultValue": false}],
//    "states": [{"name": "Idle", "clip": "UnitIdle", "speed": 1, "behaviours": ["UnitAttackOrder"]}],
//    "transitions": [{"from": "Any", "to": "Dead", "conditions": [{"parameter": "IsDead", "value": true}]},
//                    {"from": "Attack", "to": "Idle", "exitTime": true}]}
class AnimatorController {
public:
    static constexpr std::string_view kAnyState = "Any";

    std::string name;
    // "" means the first state.
    std::string defaultState;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    HX_FIELDS(name, defaultState, clips, parameters, states, transitions)

    // Building in code.
    AnimatorController& addClip(AnimationClip clip);
    AnimatorState& addState(std::string stateName, std::string clipName, float speed = 1);
    AnimatorController& addParameter(std::string parameterName, bool defaultValue = false);
    AnimatorController& addTransition(std::string from, std::string to,
                                      std::vector<AnimatorCondition> conditions, bool exitTime = false);

    const AnimatorState* findState(std::string_view stateName) const;
    int stateIndex(std::string_view stateName) const;
    const AnimationClip* findClip(std::string_view clipName) const;
    const AnimatorParameter* findParameter(std::string_view parameterName) const;
    // Index of the default state, -1 without states.
    int defaultStateIndex() const;

    // Empty when usable, else the first problem (unknown clip, state or parameter, bad speed, ...).
    std::string validate() const;

    static std::optional<AnimatorController> fromJson(std::string_view text, std::string* error = nullptr);
    // Reads "AB/archive:object" through hx::Archives; cached by reference, nullptr (logged) on failure.
    static std::shared_ptr<const AnimatorController> load(const std::string& reference);
};

} // namespace hx
