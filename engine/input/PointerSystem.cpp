/*
 * Each pointer phase picks the object under the mouse, then under each touch, and turns the change
 * since the last phase into callbacks on that object's components. Mouse and touch run the same
 * sequence: moveTo settles exit and enter, then come press, release and sendOver, which rely on
 * the target moveTo stored in Pointer::over. Targets are held as handles between steps, since a
 * callback may destroy objects. isPointerOverInterface() makes a fresh pick, whereas hovered()
 * reads what the last phase left.
 */
#include "engine/input/PointerSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/StaticState.h"
#include "engine/input/InputState.h"
#include "engine/input/PointerHitProvider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace hx {

namespace {

PointerSystem*& currentSlot() {
    static PointerSystem* current = nullptr;
    static const StaticReset reset(&current, [] { current = nullptr; });
    return current;
}

// A handle to a destroyed object reads null, so destroyed and inactive targets are refused alike.
bool reachable(const Entity* e) {
    return e && e->activeInHierarchy();
}

// Calls `call` on every active, enabled component of `target`, starting it first if need be. The
// components are gathered as handles first: a callback may destroy or add components.
template <class F> void dispatch(Entity* target, F&& call) {
    if (!reachable(target)) {
        return;
    }
    std::vector<Handle<Component>> receivers;
    for (const auto& c : target->components()) {
        if (c->isActiveAndEnabled()) {
            receivers.emplace_back(c.get());
        }
    }
    Engine* engine = Engine::current();
    for (auto& h : receivers) {
        // With no current engine the start is skipped, but the event is still delivered.
        if (Component* c = h.get(); c && c->isActiveAndEnabled() && engine) {
            engine->lifecycle().ensureStarted(*c);
        }
        // Starting a component may run code that destroys or disables it, so the handle is read
        // again before the call.
        if (Component* c = h.get(); c && c->isActiveAndEnabled()) {
            call(*c);
        }
    }
}

PointerEvent makeEvent(Vec2 position, Vec2 delta, int button, int pointerId) {
    PointerEvent ev;
    ev.position = position;
    ev.delta = delta;
    ev.button = button;
    ev.pointerId = pointerId;
    return ev;
}

} // namespace

PointerSystem::PointerSystem() {
    currentSlot() = this;
}

PointerSystem::~PointerSystem() {
    // An older system destroyed after a newer one was constructed must leave the newer one in the
    // slot.
    if (currentSlot() == this) {
        currentSlot() = nullptr;
    }
}

PointerSystem* PointerSystem::current() {
    return currentSlot();
}

void PointerSystem::addHitProvider(PointerHitProvider* provider) {
    // Null and duplicates are ignored, so a provider is asked once per pick however often it is
    // added.
    if (!provider || std::find(providers_.begin(), providers_.end(), provider) != providers_.end()) {
        return;
    }
    // Kept sorted by decreasing priority; an equal priority goes after the ones already there.
    auto at = std::find_if(providers_.begin(), providers_.end(),
                           [&](PointerHitProvider* p) { return p->priority() < provider->priority(); });
    // Adding a 5 to priorities 10, 5, 0 inserts before the 0, giving 10, 5, 5, 0. priority() is
    // read only while adding, so a provider whose priority changes later keeps its place until it
    // is removed and added again.
    providers_.insert(at, provider);
}

void PointerSystem::removeHitProvider(PointerHitProvider* provider) {
    std::erase(providers_, provider);
}

PointerSystem::Pick PointerSystem::pick(Vec2 pixel) const {
    Pick passThrough;
    // The loop runs over a copy, so a hitTest that adds or removes providers does not invalidate
    // it; one added meanwhile is first asked on the next pick.
    for (PointerHitProvider* provider : std::vector<PointerHitProvider*>(providers_)) {
        bool blocks = false;
        Entity* hit = provider->hitTest(pixel, blocks);
        if (blocks) {
            return {hit, false, true};
        }
        // Only the first pass-through hit is kept, which is the one of highest priority.
        if (hit && !passThrough.entity) {
            passThrough.entity = hit;
        }
    }
    if (Camera* camera = Camera::main()) {
        Ray ray = camera->screenPointToRay(pixel);
        // A far plane of zero or less means no distance limit.
        float far = camera->farClipPlane > 0 ? camera->farClipPlane : Physics::kInfinity;
        // A layer must be in both masks: 0b0110 & 0b0011 leaves 0b0010, so only layer 1 can be
        // hit.
        if (auto hit = Physics::raycast(ray, far, camera->cullingMask & eventMask_, true)) {
            return {hit->entity, true, false};
        }
    }
    // Also reached when there is no main camera, in which case only providers can supply a target.
    return passThrough;
}

bool PointerSystem::isPointerOverInterface() {
    PointerSystem* system = current();
    Engine* engine = Engine::current();
    if (!system || !engine || !engine->input().mouseSeen()) {
        return false;
    }
    return system->pick(engine->input().mousePosition()).overInterface;
}

bool PointerSystem::isPointerOverInterface(int fingerId) {
    PointerSystem* system = current();
    Engine* engine = Engine::current();
    if (!system || !engine) {
        return false;
    }
    const InputState& input = engine->input();
    for (int i = 0; i < input.touchCount(); ++i) {
        if (input.touch(i).fingerId == fingerId) {
            return system->pick(input.touch(i).position).overInterface;
        }
    }
    return false;
}

Entity* PointerSystem::hovered(int pointerId) const {
    // Any negative id selects the mouse, not just -1.
    if (pointerId < 0) {
        // The stored target may have been deactivated or destroyed since the last phase, so it is
        // checked again here.
        return reachable(mouse_.over.get()) ? mouse_.over.get() : nullptr;
    }
    for (const Pointer& p : touches_) {
        if (p.id == pointerId) {
            return reachable(p.over.get()) ? p.over.get() : nullptr;
        }
    }
    return nullptr;
}

void PointerSystem::pointerPhase() {
    Engine* engine = Engine::current();
    if (!engine) {
        return;
    }
    const InputState& input = engine->input();
    updateMouse(input);
    for (int i = 0; i < input.touchCount(); ++i) {
        updateTouch(input.touch(i));
    }
    // Fingers the input no longer lists (the engine was not polled for a frame) are dropped.
    std::erase_if(touches_, [&](const Pointer& p) {
        // A pointer dropped here gets no up or exit callback. A lifted finger keeps its entry,
        // already over nothing, until the input stops listing it.
        for (int i = 0; i < input.touchCount(); ++i) {
            if (input.touch(i).fingerId == p.id) {
                return false;
            }
        }
        return true;
    });
}

void PointerSystem::shutdown() {
    // State is discarded without sending exit or up. The providers are only forgotten, as the list
    // does not own them.
    mouse_ = Pointer{};
    touches_.clear();
    providers_.clear();
}

void PointerSystem::updateMouse(const InputState& input) {
    Vec2 pos = input.mousePosition();
    // A mouse the platform has not reported yet is over nothing (its position is only the corner).
    moveTo(mouse_, input.mouseSeen() ? pick(pos) : Pick{}, makeEvent(pos, input.mouseDelta(), 0, -1));
    // All downs are sent before all ups, so a button pressed and released within one frame gets
    // its down first and can still click.
    for (int b = 0; b < kMouseButtonCount; ++b) {
        if (input.getMouseButtonDown(static_cast<MouseButton>(b))) {
            press(mouse_, b, makeEvent(pos, input.mouseDelta(), b, -1));
        }
    }
    for (int b = 0; b < kMouseButtonCount; ++b) {
        if (input.getMouseButtonUp(static_cast<MouseButton>(b))) {
            release(mouse_, b, makeEvent(pos, input.mouseDelta(), b, -1), true);
        }
    }
    sendOver(mouse_);
}

// Finds the finger's state or adds a fresh one. Adding may reallocate touches_, which invalidates
// references returned earlier.
PointerSystem::Pointer& PointerSystem::touchPointer(int fingerId) {
    for (Pointer& p : touches_) {
        if (p.id == fingerId) {
            return p;
        }
    }
    touches_.push_back(Pointer{});
    touches_.back().id = fingerId;
    return touches_.back();
}

void PointerSystem::updateTouch(const Touch& touch) {
    Pointer& p = touchPointer(touch.fingerId);
    PointerEvent ev = makeEvent(touch.position, touch.deltaPosition, 0, touch.fingerId);
    const int id = touch.fingerId;
    moveTo(p, pick(touch.position), ev);
    // Callbacks may add touches' states (never remove them) but the vector may grow: look up again.
    if (touch.phase == TouchPhase::Began) {
        press(touchPointer(id), 0, ev);
    }
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        // A canceled touch still sends up to the object that got the down, but no click.
        release(touchPointer(id), 0, ev, touch.phase == TouchPhase::Ended);
        // Moving to an empty pick sends the exit after up and click, and leaves the entry over
        // nothing. The lifting frame therefore sends no onPointerOver.
        moveTo(touchPointer(id), Pick{}, ev);
    } else {
        sendOver(touchPointer(id));
    }
}

void PointerSystem::moveTo(Pointer& p, const Pick& target, const PointerEvent& ev) {
    // A destroyed old target reads null, so it matches an empty pick and no exit is sent.
    // overWorld is refreshed even for the same object, which may be hit through a provider in one
    // frame and its collider in the next.
    if (p.over.get() == target.entity) {
        p.overWorld = target.fromWorld;
        return;
    }
    Handle<Entity> leaving = p.over;
    // The new state is stored before any callback runs, and p is not touched after the first
    // dispatch: a callback may grow the vector that p lives in.
    p.over = target.entity;
    p.overWorld = target.fromWorld;
    dispatch(leaving.get(), [&](Component& c) { c.onPointerExit(ev); });
    Handle<Entity> entering(target.entity);
    dispatch(entering.get(), [&](Component& c) { c.onPointerEnter(ev); });
}

void PointerSystem::press(Pointer& p, int button, const PointerEvent& ev) {
    // There are three button slots; a button outside 0..2 is ignored.
    if (button < 0 || button >= static_cast<int>(p.pressed.size())) {
        return;
    }
    p.pressed[button] = p.over;
    // Kept apart from the handle, which is null for a press over nothing and so cannot tell
    // whether the button is down.
    p.isPressed[button] = true;
    Handle<Entity> target = p.over;
    dispatch(target.get(), [&](Component& c) { c.onPointerDown(ev); });
}

void PointerSystem::release(Pointer& p, int button, const PointerEvent& ev, bool allowClick) {
    if (button < 0 || button >= static_cast<int>(p.pressed.size()) || !p.isPressed[button]) {
        return;
    }
    Handle<Entity> target = p.pressed[button];
    // Decided before the up callback, which may change what is under the pointer. Press on A and
    // release on B: A gets up, nobody gets a click. Drag off A and back before releasing, and A
    // gets both.
    bool click = allowClick && target && target == p.over;
    p.pressed[button] = nullptr;
    p.isPressed[button] = false;
    dispatch(target.get(), [&](Component& c) { c.onPointerUp(ev); });
    if (click) {
        // If the up callback destroyed or deactivated the target, this dispatch does nothing.
        dispatch(target.get(), [&](Component& c) { c.onPointerClick(ev); });
    }
}

void PointerSystem::sendOver(Pointer& p) {
    // Targets found by a provider have overWorld false, so they get enter and exit but no
    // per-frame call.
    if (p.overWorld) {
        Handle<Entity> target = p.over;
        dispatch(target.get(), [](Component& c) { c.onPointerOver(); });
    }
}

} // namespace hx
