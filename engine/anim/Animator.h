#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace hx {

// Plays the states of an AnimatorController on its object: applies the current clip's tracks, fires
// its events and follows transitions. Advanced by the AnimationSystem in the animation phase of the
// frame (after updates and tasks, before late updates) while enabled on an active object.
//
// Timing rules (docs/anim-audio.md):
//   - an event at time t fires in the advance that moves playback from before t to t or later; the
//     first advance of a state counts from just before its start, so an event at 0 fires then;
//   - events fire in time order, all of those passed in one advance, and again on every loop;
//   - when another state starts (play(), a transition, a controller swap), events of the old state not
//     yet reached are dropped - also when it starts from inside an event handler;
//   - per advance: time moves, tracks are applied at the new time, events fire, then the first
//     transition that holds is taken (any-state transitions first, then the current state's);
//   - like a freshly set controller, an animator that is switched off and on again (or whose object is)
//     restarts at the default state with default parameters.
class Animator : public Component {
    HX_COMPONENT(Animator)

public:
    Animator() = default;
    // Copies share the controller and start over at its default state with their own behaviours.
    Animator(const Animator& other);
    ~Animator() override;

    // Restarts at the default state with default parameter values and fresh behaviour instances.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Starts `state` at `normalizedTime` (0..1 of its clip). An unknown state is logged once per name
    // and changes nothing. Playing the current state again restarts it.
    void play(std::string_view state, float normalizedTime = 0);
    void setBool(std::string_view parameter, bool value);
    bool getBool(std::string_view parameter) const;

    // "" without a controller.
    std::string_view currentStateName() const;
    const AnimationClip* currentClip() const { return clip_; }
    // The current clip's authored length in seconds (0 without a state). Valid right after play().
    float currentClipLength() const;
    // How long the current state takes to play its clip once: length over state speed.
    float currentStateDuration() const;
    // Time in the state over clip length. Keeps growing past 1: a loop counts its cycles, a finished
    // one-shot clip keeps counting while it holds its last pose.
    float normalizedTime() const;

    // Advance by unscaled time (menus that animate while the game is paused).
    bool unscaledTime = false;
    HX_FIELDS(unscaledTime)
    bool isPlaying(std::string_view state) const { return currentStateName() == state && state_ >= 0; }

    // This animator's behaviour instances of type T, over all states in state order.
    template <class T> std::vector<T*> behaviours() const {
        std::vector<T*> out;
        for (const auto& perState : behaviours_) {
            for (const auto& b : perState) {
                if (auto* t = dynamic_cast<T*>(b.get())) {
                    out.push_back(t);
                }
            }
        }
        return out;
    }

    // One step of `seconds` (before state speed). Called by the AnimationSystem; tests may call it.
    void advance(float seconds);

    // Every animator on an enabled component of an active object, in the order they were enabled.
    static const std::vector<Animator*>& active();

    void onEnable() override;
    void onDisable() override;

private:
    void restart();
    void makeBehaviours();
    void changeState(int index, float normalizedTime);
    void startState(int index, float normalizedTime);
    void enterPending();
    void applyTracks(float clipTime);
    // Fires events in (from, to] of unwrapped state time (from excluded unless `includeFrom`); false if
    // a handler started another state or switched the animator off.
    bool fireEvents(double from, double to, bool includeFrom);
    bool dispatch(const AnimationEvent& event);
    bool evaluateTransitions();
    bool conditionsHold(const AnimatorTransition& transition) const;
    int parameterIndex(std::string_view name) const;
    bool stillCurrent(std::uint64_t serial) const;
    float clipTime() const;
    void warnOnce(std::set<std::string, std::less<>>& seen, std::string_view key, const char* what) const;

    std::shared_ptr<const AnimatorController> controller_;
    const AnimationClip* clip_ = nullptr;
    int state_ = -1;
    float speed_ = 1;
    double time_ = 0;       // seconds into the state, unwrapped (double: long loops stay exact)
    bool advanced_ = false; // the state has had its first advance
    bool entered_ = false;  // behaviours were told the state started
    bool restartOnEnable_ = false;
    std::uint64_t serial_ = 0;
    std::vector<bool> values_;
    std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours_;
    // What was already reported, so that a bad name is logged once, not every frame.
    mutable std::set<std::string, std::less<>> unknownStates_;
    mutable std::set<std::string, std::less<>> unknownParameters_;
    mutable std::set<std::string, std::less<>> unhandledEvents_;
    mutable std::set<std::string, std::less<>> missingTargets_;
};

} // namespace hx
