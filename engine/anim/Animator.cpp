/*
 * Plays the states of an AnimatorController on an object: it moves play time forward, writes the
 * sampled tracks to the object and its children, fires clip events and follows transitions. An
 * advance does these in that order, after telling a newly started state's behaviours that it was
 * entered. Behaviours and event handlers may start another state, swap the controller or disable
 * the object, so serial_ rises with every start and the steps compare it before going on. values_
 * and behaviours_ run parallel to the controller's parameters and states and must be rebuilt when
 * it changes.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatedVisual.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Entity.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace hx {

namespace {

std::vector<Animator*>& activeList() {
    static std::vector<Animator*> list;
    return list;
}

// Far more cycles than a capped frame can pass; only guards against absurd speeds.
constexpr int kMaxLoopsPerAdvance = 1000;

Vec3 vec3(const std::vector<float>& v) {
    return {v[0], v[1], v[2]};
}

void applyVisual(AnimProperty property, const std::vector<float>& v, const std::string& sprite,
                 Entity& target) {
    auto* visual = target.getComponent<AnimatedVisual>();
    if (!visual) {
        return;
    }
    if (property == AnimProperty::Sprite) {
        visual->setAnimSprite(sprite);
    } else if (property == AnimProperty::Color) {
        visual->setAnimColor({v[0], v[1], v[2], v[3]});
    } else {
        // Alpha shares the colour with Color tracks, so red, green and blue are read back and
        // kept.
        Color c = visual->animColor();
        c.a = v[0];
        visual->setAnimColor(c);
    }
}

void applyTrack(const AnimationTrack& track, Entity& target, float clipTime) {
    // Matters for Sprite tracks: they need 0 floats, so the size check below would let an empty
    // track through and set an empty sprite name.
    if (track.keys.empty()) {
        return;
    }
    std::vector<float> v = track.sample(clipTime);
    // Loaded clips are validated; a clip built by hand with short keys is skipped, not read past.
    if (v.size() < static_cast<std::size_t>(animValueCount(track.property))) {
        return;
    }
    Transform& tr = target.transform();
    switch (track.property) {
    case AnimProperty::Position:
        tr.setLocalPosition(vec3(v));
        break;
    case AnimProperty::Scale:
        tr.setLocalScale(vec3(v));
        break;
    case AnimProperty::RotationZ: {
        Vec3 e = tr.localEulerAngles();
        tr.setLocalEulerAngles({e.x, e.y, v[0]});
        break;
    }
    case AnimProperty::Rotation:
        tr.setLocalEulerAngles(vec3(v));
        break;
    case AnimProperty::Active:
        // The value is cut at 0.5, and setActive is called just on a change. A track may switch
        // off the animator's own object, which advance checks for afterwards.
        if (bool on = v[0] >= 0.5f; target.activeSelf() != on) {
            target.setActive(on);
        }
        break;
    case AnimProperty::Color:
    case AnimProperty::Alpha:
    case AnimProperty::Sprite:
        applyVisual(track.property, v, track.sampleSprite(clipTime), target);
        break;
    }
}

} // namespace

const std::vector<Animator*>& Animator::active() {
    return activeList();
}

Animator::Animator(const Animator& other) : Component(other), unscaledTime(other.unscaledTime) {
    // The copy shares the controller but gets its own behaviours and starts in the default state
    // with default parameters; play position and current values are not taken over.
    setController(other.controller_);
}

Animator::~Animator() {
    std::erase(activeList(), this);
}

void Animator::onEnable() {
    activeList().push_back(this);
    if (restartOnEnable_) {
        restartOnEnable_ = false;
        restart();
    }
}

void Animator::onDisable() {
    std::erase(activeList(), this);
    restartOnEnable_ = true;
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    // Has to run before controller_ and behaviours_ are replaced, as the state's name and
    // behaviours come from the old ones. A state whose enter is still pending gets no exit.
    if (entered_ && state_ >= 0 && controller_) {
        for (auto& b : behaviours_[static_cast<std::size_t>(state_)]) {
            b->onStateExit(*this, currentStateName());
        }
    }
    controller_ = std::move(controller);
    makeBehaviours();
    restart();
}

void Animator::restart() {
    values_.clear();
    state_ = -1;
    clip_ = nullptr;
    // Raised even without a controller, so an advance further up the call stack sees that its
    // state is gone.
    ++serial_;
    if (!controller_) {
        return;
    }
    for (const auto& p : controller_->parameters) {
        values_.push_back(p.defaultValue);
    }
    // The default state's behaviours hear of it at the first advance: by then the game has bound them.
    startState(controller_->defaultStateIndex(), 0);
}

void Animator::makeBehaviours() {
    behaviours_.clear();
    if (!controller_) {
        return;
    }
    for (const auto& state : controller_->states) {
        // One list per state, even an empty one, since state_ indexes behaviours_ directly.
        auto& list = behaviours_.emplace_back();
        for (const auto& type : state.behaviours) {
            if (auto b = StateBehaviour::create(type)) {
                list.push_back(std::move(b));
            } else {
                Log::error("animator controller \"%s\": state \"%s\" names unregistered behaviour \"%s\"",
                           controller_->name.c_str(), state.name.c_str(), type.c_str());
            }
        }
        for (const auto& factory : state.factories) {
            if (auto b = factory ? factory() : nullptr) {
                list.push_back(std::move(b));
            }
        }
    }
}

void Animator::startState(int index, float normalizedTime) {
    ++serial_;
    state_ = index;
    advanced_ = false;
    // Marks the enter as pending; changeState delivers it at once, restart leaves it to the next
    // advance.
    entered_ = false;
    clip_ = nullptr;
    if (!controller_ || index < 0) {
        return;
    }
    const AnimatorState& state = controller_->states[static_cast<std::size_t>(index)];
    clip_ = controller_->findClip(state.clip);
    speed_ = state.speed;
    float length = clip_ ? clip_->length : 0;
    // A start at 0.25 of a 2 s clip gives 0.5 s. Negative and non-finite values give 0, values
    // above 1 are kept.
    time_ =
        std::isfinite(normalizedTime) ? static_cast<double>(std::max(0.0f, normalizedTime)) * length : 0.0;
}

void Animator::changeState(int index, float normalizedTime) {
    if (entered_ && state_ >= 0) {
        // Copied, because the view points into the controller, which a behaviour could replace.
        std::string old(currentStateName());
        for (auto& b : behaviours_[static_cast<std::size_t>(state_)]) {
            b->onStateExit(*this, old);
        }
    }
    startState(index, normalizedTime);
    enterPending();
}

void Animator::enterPending() {
    if (entered_ || state_ < 0) {
        return;
    }
    // Set before the loop: if a behaviour calls play() from onStateEnter, changeState then sees an
    // entered state and sends its exit.
    entered_ = true;
    std::uint64_t serial = serial_;
    std::string name(currentStateName());
    for (auto& b : behaviours_[static_cast<std::size_t>(state_)]) {
        b->onStateEnter(*this, name);
        if (serial != serial_) {
            return; // the behaviour started another state
        }
    }
}

void Animator::play(std::string_view state, float normalizedTime) {
    int index = controller_ ? controller_->stateIndex(state) : -1;
    if (index < 0) {
        warnOnce(unknownStates_, state, "state");
        return;
    }
    changeState(index, normalizedTime);
}

int Animator::parameterIndex(std::string_view name) const {
    if (!controller_) {
        return -1;
    }
    for (std::size_t i = 0; i < controller_->parameters.size(); ++i) {
        if (controller_->parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Animator::setBool(std::string_view parameter, bool value) {
    int i = parameterIndex(parameter);
    if (i < 0) {
        warnOnce(unknownParameters_, parameter, "parameter");
        return;
    }
    // Transitions read the value at the end of an advance; setting it does not change the state by
    // itself.
    values_[static_cast<std::size_t>(i)] = value;
}

bool Animator::getBool(std::string_view parameter) const {
    int i = parameterIndex(parameter);
    if (i < 0) {
        warnOnce(unknownParameters_, parameter, "parameter");
        return false;
    }
    return values_[static_cast<std::size_t>(i)];
}

std::string_view Animator::currentStateName() const {
    if (!controller_ || state_ < 0) {
        return {};
    }
    return controller_->states[static_cast<std::size_t>(state_)].name;
}

float Animator::currentClipLength() const {
    return clip_ ? clip_->length : 0.0f;
}

float Animator::currentStateDuration() const {
    float length = currentClipLength();
    // A 2 s clip at speed 2 lasts 1 s; for speed 0 or below the unscaled length is returned.
    return speed_ > 0 ? length / speed_ : length;
}

float Animator::normalizedTime() const {
    float length = currentClipLength();
    if (length <= 0) {
        // A zero-length clip counts as finished once it has been advanced, so exit-time
        // transitions can fire.
        return advanced_ ? 1.0f : 0.0f;
    }
    // Not wrapped: 5 s into a looping 2 s clip gives 2.5, where clipTime gives 1 s.
    return static_cast<float>(time_ / length);
}

float Animator::clipTime() const {
    float length = currentClipLength();
    if (length <= 0) {
        return 0;
    }
    if (clip_->loop) {
        return static_cast<float>(std::fmod(time_, static_cast<double>(length)));
    }
    return static_cast<float>(std::min(time_, static_cast<double>(length)));
}

bool Animator::stillCurrent(std::uint64_t serial) const {
    return serial == serial_ && isActiveAndEnabled();
}

void Animator::advance(float seconds) {
    if (!controller_ || state_ < 0 || !std::isfinite(seconds) || seconds < 0) {
        return;
    }
    // Handlers may swap the controller; the clip being played must outlive this call.
    std::shared_ptr<const AnimatorController> keep = controller_;
    enterPending();
    // Taken after enterPending, so a state started by an onStateEnter handler is the one this call
    // goes on to play.
    std::uint64_t serial = serial_;
    if (!stillCurrent(serial) || !clip_) {
        return;
    }
    double from = time_;
    bool first = !advanced_;
    advanced_ = true;
    time_ += static_cast<double>(seconds) * speed_;
    // Tracks go first, so event handlers see the pose of the new time.
    applyTracks(clipTime());
    if (!stillCurrent(serial) || !fireEvents(from, time_, first)) {
        return;
    }
    evaluateTransitions();
}

void Animator::warnOnce(std::set<std::string, std::less<>>& seen, std::string_view key,
                        const char* what) const {
    // The set belongs to this animator, so a wrong name used every frame is logged once.
    if (seen.insert(std::string(key)).second) {
        Log::warning("animator on \"%s\" (controller \"%s\"): unknown %s \"%.*s\"", name().c_str(),
                     controller_ ? controller_->name.c_str() : "none", what, static_cast<int>(key.size()),
                     key.data());
    }
}

bool Animator::fireEvents(double from, double to, bool includeFrom) {
    const auto& events = clip_->events;
    if (events.empty()) {
        return true;
    }
    double length = clip_->length;
    std::uint64_t serial = serial_;
    // The window leaves out from and includes to, so an event on a boundary is not fired twice:
    // one at 0.5 fires in the advance from 0.4 to 0.5, not in the one from 0.5 to 0.6. On the
    // first advance includeFrom adds the start point, or an event at 0 would be missed.
    auto crossed = [&](double t) { return (t > from || (includeFrom && t == from)) && t <= to; };
    if (!clip_->loop || length <= 0) {
        for (const auto& e : events) {
            if (crossed(e.time) && (!dispatch(e) || !stillCurrent(serial))) {
                return false;
            }
        }
        return true;
    }
    // A looping clip: walk the cycles this advance touches, each event once per cycle.
    auto firstCycle = static_cast<long long>(std::floor(from / length));
    auto lastCycle =
        std::min(static_cast<long long>(std::floor(to / length)), firstCycle + kMaxLoopsPerAdvance);
    // With length 1, from 0.9 and to 2.2, cycles 0 to 2 are walked and an event at 0.1 fires at
    // 1.1 and 2.1.
    for (long long cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        for (const auto& e : events) {
            if (crossed(static_cast<double>(cycle) * length + e.time) &&
                (!dispatch(e) || !stillCurrent(serial))) {
                return false;
            }
        }
    }
    return true;
}

bool Animator::dispatch(const AnimationEvent& event) {
    // Handles, not pointers: a handler may destroy a sibling component.
    std::vector<Handle<Component>> targets;
    // Gathered before the first call, as a handler may add or remove components and upset this
    // iteration.
    for (const auto& c : entity()->components()) {
        if (dynamic_cast<AnimationEventReceiver*>(c.get())) {
            targets.emplace_back(c.get());
        }
    }
    bool handled = false;
    for (const auto& target : targets) {
        auto* receiver = dynamic_cast<AnimationEventReceiver*>(target.get());
        if (!receiver) {
            continue;
        }
        // Asked before the event is delivered, since the receiver may be destroyed while handling
        // it.
        handled = handled || receiver->handlesAnimationEvent(event.function);
        receiver->onAnimationEvent(event.function, event.intArg);
    }
    if (!handled && unhandledEvents_.insert(event.function).second) {
        Log::warning("animation event \"%s\" of clip \"%s\" on \"%s\": no component handles it",
                     event.function.c_str(), clip_ ? clip_->name.c_str() : "?", name().c_str());
    }
    return true;
}

void Animator::applyTracks(float clipTime) {
    for (const auto& track : clip_->tracks) {
        // Looked up anew on each advance, so a child added later is found; a missing one is logged
        // once and the other tracks go on.
        Entity* target = track.path.empty() ? entity() : entity()->findChild(track.path);
        if (!target) {
            if (missingTargets_.insert(track.path).second) {
                Log::warning("clip \"%s\" on \"%s\": no child \"%s\" to animate", clip_->name.c_str(),
                             name().c_str(), track.path.c_str());
            }
            continue;
        }
        applyTrack(track, *target, clipTime);
    }
}

bool Animator::conditionsHold(const AnimatorTransition& transition) const {
    for (const auto& c : transition.conditions) {
        int i = parameterIndex(c.parameter);
        // All conditions must match; an unknown parameter blocks the transition, an empty list
        // lets it pass.
        if (i < 0 || values_[static_cast<std::size_t>(i)] != c.value) {
            return false;
        }
    }
    return true;
}

bool Animator::evaluateTransitions() {
    std::string_view current = currentStateName();
    // Any-state transitions win over the current state's own; neither restarts the playing state by
    // itself (an "any -> Dead" with IsDead set would otherwise restart Dead every frame).
    for (bool fromAny : {true, false}) {
        for (const auto& t : controller_->transitions) {
            bool applies = fromAny ? t.from == AnimatorController::kAnyState : t.from == current;
            if (!applies) {
                continue;
            }
            int to = controller_->stateIndex(t.to);
            // exitTime waits until the clip has played through once; in a loop played forward the
            // value then stays at 1 or above, so the transition can fire at any point of a later
            // cycle.
            if (to < 0 || (fromAny && to == state_) || (t.exitTime && normalizedTime() < 1.0f) ||
                !conditionsHold(t)) {
                continue;
            }
            // The first match wins, and one transition is taken per advance. The new state starts
            // at 0 without the time left over, and its tracks are first applied at the next
            // advance.
            changeState(to, 0);
            return true;
        }
    }
    return false;
}

} // namespace hx
