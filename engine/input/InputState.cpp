/*
 * Turns buffered input into one consistent picture per frame. Intake calls queue key, button,
 * touch and focus events in pending_, while mouse position, wheel and text collapse into single
 * pending values. beginFrame clears the last frame's edges, replays the queue in order, puts back
 * touch events that must wait, and then derives positions and deltas. Queries read only that
 * result and the button table, so nothing fed in is visible before the next beginFrame, except the
 * window size.
 */
#include "engine/input/InputState.h"

#include "engine/platform/Log.h"

#include <algorithm>

namespace hx {
namespace {

std::map<std::string, std::vector<Key>, std::less<>> defaultButtons() {
    return {
        {"HeroSkill01", {Key::Q}},  {"HeroSkill02", {Key::W}},  {"HeroSkill03", {Key::E}},
        {"HeroSkill04", {Key::R}},  {"Skill01", {Key::Alpha1}}, {"Skill02", {Key::Alpha2}},
        {"Skill03", {Key::Alpha3}}, {"Skill04", {Key::Alpha4}}, {"Cancel", {Key::Escape}},
        {"Jump", {Key::Space}},
    };
}

// A press while already held is key repeat (or a lost release) and must not count as a second "down";
// a release of something not held (held since before focus came back) is ignored for the same reason.
template <class Set> void applyPress(Set& set, int index, bool down) {
    // Down and up bits stay set until the next beginFrame, so press, release, press in one batch
    // ends held with both bits set.
    if (down && !set.held[index]) {
        set.held[index] = true;
        set.down[index] = true;
    } else if (!down && set.held[index]) {
        set.held[index] = false;
        set.up[index] = true;
    }
}

bool isOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// Opposite inputs cancel: both true gives 1 - 1 = 0, and only negative gives -1.
float direction(bool positive, bool negative) {
    return static_cast<float>(static_cast<int>(positive) - static_cast<int>(negative));
}

// Logs one error per distinct name, however often the game asks.
void reportUnknown(std::set<std::string, std::less<>>& reported, const char* what, std::string_view name) {
    if (reported.find(name) != reported.end()) {
        return;
    }
    reported.emplace(name);
    // A string_view need not end in a null character, so its length is passed as the precision.
    Log::error("Input: unknown %s \"%.*s\"", what, static_cast<int>(name.size()), name.data());
}

} // namespace

InputState::InputState() : buttons_(defaultButtons()) {}

void InputState::setWindowSize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
}

// Out-of-range codes are dropped here because applyPress indexes the bitsets without a check.
void InputState::keyEvent(Key key, bool down) {
    int index = static_cast<int>(key);
    if (index < 0 || index >= kKeyCount) {
        return;
    }
    pending_.push_back({Event::Kind::Key, index, down, TouchPhase::Began, {}});
}

// Only the latest position survives until the frame, so moves to x 15 and then 30 from 10 count as
// one move of 20.
void InputState::mouseMove(float x, float yFromTop) {
    pendingMouse_ = Vec2{x, yFromTop};
}

void InputState::mouseButtonEvent(MouseButton button, bool down) {
    int index = static_cast<int>(button);
    if (index < 0 || index >= kMouseButtonCount) {
        return;
    }
    pending_.push_back({Event::Kind::MouseButton, index, down, TouchPhase::Began, {}});
}

void InputState::wheel(float notches) {
    pendingWheel_ += notches;
}

// Finger ids need no range check, since they are searched for in touches_ and not used as an
// index.
void InputState::touchEvent(int fingerId, TouchPhase phase, float x, float yFromTop) {
    pending_.push_back({Event::Kind::Touch, fingerId, false, phase, Vec2{x, yFromTop}});
}

void InputState::textInput(std::string utf8) {
    pendingText_ += utf8;
}

// Queued like the presses, so keys pressed before the loss are released and keys pressed after it
// stay held.
void InputState::focusLost() {
    pending_.push_back({Event::Kind::FocusLost, 0, false, TouchPhase::Began, {}});
}

void InputState::beginFrame() {
    keys_.down.reset();
    keys_.up.reset();
    mouse_.down.reset();
    mouse_.up.reset();

    // Finished touches have had their frame. Erasing them before the replay lets a new Began reuse
    // the finger id at once.
    std::erase_if(touches_, [](const TouchSlot& slot) { return isOver(slot.touch.phase); });
    for (TouchSlot& slot : touches_) {
        // Resetting the phase also lifts the block on an end that waited because its touch was
        // still in Began.
        slot.touch.phase = TouchPhase::Stationary;
        slot.rawFrameStart = slot.raw;
    }

    // Events are applied in arrival order. Touch events that would hide a phase (a tap that began and
    // ended between two frames) wait for the next frame, together with everything after them for that
    // finger, so every touch shows Began for at least one frame.
    std::vector<Event> events;
    // The swap leaves pending_ empty, so events put back during the loop are not replayed in this
    // frame and stay ahead of later arrivals.
    events.swap(pending_);
    std::vector<int> waitingFingers;
    for (const Event& event : events) {
        switch (event.kind) {
        case Event::Kind::Key:
            applyPress(keys_, event.code, event.down);
            break;
        case Event::Kind::MouseButton:
            applyPress(mouse_, event.code, event.down);
            break;
        case Event::Kind::FocusLost:
            releaseEverything();
            break;
        case Event::Kind::Touch:
            // Once a finger waits, its later events are queued without being tried, which keeps
            // their order. Began, Ended, Began for one finger in a single batch takes three
            // frames: the first Began, then Ended, then the second Began after the old slot is
            // erased.
            if (std::find(waitingFingers.begin(), waitingFingers.end(), event.code) != waitingFingers.end() ||
                !applyTouch(event)) {
                waitingFingers.push_back(event.code);
                pending_.push_back(event);
            }
            break;
        }
    }

    if (pendingMouse_) {
        Vec2 raw = *pendingMouse_;
        // Top-left deltas flip sign on y; differences need no window height.
        mouseDelta_ = seenMouse_ ? Vec2{raw.x - mouseRaw_.x, mouseRaw_.y - raw.y} : Vec2{};
        mouseRaw_ = raw;
        seenMouse_ = true;
        pendingMouse_.reset();
    } else {
        // Without a report the delta must be cleared, or the last movement would repeat every
        // frame.
        mouseDelta_ = {};
    }
    mousePosition_ = toBottomLeft(mouseRaw_);

    wheel_ = pendingWheel_ * kWheelPerNotch;
    pendingWheel_ = 0;
    text_ = std::move(pendingText_);
    // A moved-from string has an unspecified value, and textInput appends to it, so it is emptied
    // explicitly.
    pendingText_.clear();

    // Runs after the whole replay, so several moves in one frame give a single delta from the
    // frame's start to the final point.
    for (TouchSlot& slot : touches_) {
        slot.touch.position = toBottomLeft(slot.raw);
        // A touch has no movement in the frame it began, however far it went before the frame.
        slot.touch.deltaPosition =
            slot.touch.phase == TouchPhase::Began
                ? Vec2{}
                : Vec2{slot.raw.x - slot.rawFrameStart.x, slot.rawFrameStart.y - slot.raw.y};
    }
}

// True means the event is used up, including when it is ignored; false puts it back in the queue.
bool InputState::applyTouch(const Event& event) {
    auto slot = std::find_if(touches_.begin(), touches_.end(),
                             [&](const TouchSlot& s) { return s.touch.fingerId == event.code; });
    bool known = slot != touches_.end();
    switch (event.phase) {
    case TouchPhase::Began:
        if (!known) {
            // Appending keeps touches_ in the order the touches began. The empty position is
            // filled in at the end of beginFrame.
            touches_.push_back({Touch{event.code, TouchPhase::Began, {}, {}}, event.raw, event.raw});
            return true;
        }
        if (slot->touch.phase == TouchPhase::Began || isOver(slot->touch.phase)) {
            return false;
        }
        // Began again without an end: the platform lost the release; start over from here.
        slot->touch.phase = TouchPhase::Began;
        slot->raw = slot->rawFrameStart = event.raw;
        return true;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        // A move of a finger we never saw begin would create a touch that may never end.
        if (!known) {
            return true;
        }
        // A move after the end is put back, finds no slot in the next frame and is dropped there.
        if (isOver(slot->touch.phase)) {
            return false;
        }
        // The phase follows what actually happened, whatever the platform called it.
        if (!(slot->raw == event.raw)) {
            slot->raw = event.raw;
            // A touch that began this frame takes the new position but keeps Began, so the start
            // is not hidden.
            if (slot->touch.phase != TouchPhase::Began) {
                slot->touch.phase = TouchPhase::Moved;
            }
        }
        return true;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (!known) {
            return true;
        }
        // An end waits while its touch shows Began. A second end in the same frame also waits, and
        // is then dropped because the slot is gone.
        if (slot->touch.phase == TouchPhase::Began || isOver(slot->touch.phase)) {
            return false;
        }
        slot->raw = event.raw;
        slot->touch.phase = event.phase;
        return true;
    }
    // Reached only by a phase value outside the enum; true keeps such an event from being queued
    // forever.
    return true;
}

void InputState::releaseEverything() {
    // Or-ing keeps releases already recorded this frame, and it must come before held is cleared.
    // A key pressed just before the loss reads down and up, but not held.
    keys_.up |= keys_.held;
    keys_.held.reset();
    mouse_.up |= mouse_.held;
    mouse_.held.reset();
    for (TouchSlot& slot : touches_) {
        if (!isOver(slot.touch.phase)) {
            slot.touch.phase = TouchPhase::Canceled;
        }
    }
}

// With a height of 600, a point 100 pixels from the top becomes y = 500.
Vec2 InputState::toBottomLeft(Vec2 topLeft) const {
    return {topLeft.x, static_cast<float>(height_) - topLeft.y};
}

// Uses the height at the time of the call, so set the window size before injecting positions;
// otherwise beginFrame converts back with a different height.
float InputState::toTop(float yFromBottom) const {
    return static_cast<float>(height_) - yFromBottom;
}

void InputState::tapKey(Key key) {
    keyEvent(key, true);
    keyEvent(key, false);
}

void InputState::moveMouseTo(float x, float yFromBottom) {
    mouseMove(x, toTop(yFromBottom));
}

void InputState::clickMouse(MouseButton button) {
    mouseButtonEvent(button, true);
    mouseButtonEvent(button, false);
}

// If endTouch follows without a frame in between, the end shows one frame after the beginning.
void InputState::beginTouch(int fingerId, float x, float yFromBottom) {
    touchEvent(fingerId, TouchPhase::Began, x, toTop(yFromBottom));
}

void InputState::moveTouch(int fingerId, float x, float yFromBottom) {
    touchEvent(fingerId, TouchPhase::Moved, x, toTop(yFromBottom));
}

void InputState::endTouch(int fingerId, float x, float yFromBottom) {
    touchEvent(fingerId, TouchPhase::Ended, x, toTop(yFromBottom));
}

bool InputState::getKey(Key key) const {
    int index = static_cast<int>(key);
    return index >= 0 && index < kKeyCount && keys_.held[index];
}

bool InputState::getKeyDown(Key key) const {
    int index = static_cast<int>(key);
    return index >= 0 && index < kKeyCount && keys_.down[index];
}

bool InputState::getKeyUp(Key key) const {
    int index = static_cast<int>(key);
    return index >= 0 && index < kKeyCount && keys_.up[index];
}

bool InputState::getMouseButton(MouseButton button) const {
    int index = static_cast<int>(button);
    return index >= 0 && index < kMouseButtonCount && mouse_.held[index];
}

bool InputState::getMouseButtonDown(MouseButton button) const {
    int index = static_cast<int>(button);
    return index >= 0 && index < kMouseButtonCount && mouse_.down[index];
}

bool InputState::getMouseButtonUp(MouseButton button) const {
    int index = static_cast<int>(button);
    return index >= 0 && index < kMouseButtonCount && mouse_.up[index];
}

bool InputState::anyKey() const {
    return keys_.held.any() || mouse_.held.any();
}

bool InputState::anyKeyDown() const {
    return keys_.down.any() || mouse_.down.any();
}

// The pointer leads into buttons_, so do not keep it across resetButtons. A name bound to no keys
// gives an empty list, not null.
const std::vector<Key>* InputState::findButton(std::string_view name) const {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) {
        reportUnknown(unknownButtons_, "button", name);
        return nullptr;
    }
    return &it->second;
}

bool InputState::getButton(std::string_view name) const {
    const std::vector<Key>* keys = findButton(name);
    return keys && std::any_of(keys->begin(), keys->end(), [&](Key k) { return getKey(k); });
}

bool InputState::getButtonDown(std::string_view name) const {
    const std::vector<Key>* keys = findButton(name);
    return keys && std::any_of(keys->begin(), keys->end(), [&](Key k) { return getKeyDown(k); });
}

// With two keys bound, letting go of one reports up even while the other still holds the button.
bool InputState::getButtonUp(std::string_view name) const {
    const std::vector<Key>* keys = findButton(name);
    return keys && std::any_of(keys->begin(), keys->end(), [&](Key k) { return getKeyUp(k); });
}

void InputState::bindButton(std::string name, std::vector<Key> keys) {
    // A name that was reported unknown and is bound later deserves a fresh report if unbound again.
    if (auto it = unknownButtons_.find(name); it != unknownButtons_.end()) {
        unknownButtons_.erase(it);
    }
    buttons_[std::move(name)] = std::move(keys);
}

const std::vector<Key>& InputState::buttonKeys(std::string_view name) const {
    static const std::vector<Key> none;
    const std::vector<Key>* keys = findButton(name);
    return keys ? *keys : none;
}

// Looks the name up directly, so probing for an unknown button logs nothing.
bool InputState::hasButton(std::string_view name) const {
    return buttons_.find(name) != buttons_.end();
}

// Drops custom names as well. Names already reported unknown stay recorded, so they are not logged
// again.
void InputState::resetButtons() {
    buttons_ = defaultButtons();
}

float InputState::getAxis(std::string_view name) const {
    if (name == "Mouse ScrollWheel") {
        return wheel_;
    }
    if (name == "Mouse X") {
        return mouseDelta_.x;
    }
    if (name == "Mouse Y") {
        return mouseDelta_.y;
    }
    if (name == "Horizontal") {
        // Either key of a side counts once: D with RightArrow gives 1, and D with LeftArrow gives
        // 0.
        return direction(getKey(Key::RightArrow) || getKey(Key::D), getKey(Key::LeftArrow) || getKey(Key::A));
    }
    if (name == "Vertical") {
        return direction(getKey(Key::UpArrow) || getKey(Key::W), getKey(Key::DownArrow) || getKey(Key::S));
    }
    reportUnknown(unknownAxes_, "axis", name);
    return 0;
}

// The reference is good only until the next beginFrame, which may erase or add slots. A bad index
// yields a shared default touch with fingerId -1.
const Touch& InputState::touch(int index) const {
    static const Touch none;
    if (index < 0 || index >= touchCount()) {
        Log::error("Input: touch %d asked for, %d active", index, touchCount());
        return none;
    }
    return touches_[static_cast<std::size_t>(index)].touch;
}

} // namespace hx
