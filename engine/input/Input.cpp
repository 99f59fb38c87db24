/*
 * Forwards each query to the InputState behind one static pointer, which starts out null. Every
 * query tests that pointer before using it, so components may ask at any time, even before
 * setCurrent has run.
 */
#include "engine/input/Input.h"

namespace hx {
namespace {

// Checked before the cast to MouseButton: 0 to 2 pass, -1 and 3 do not.
bool validMouseButton(int button) {
    return button >= 0 && button < kMouseButtonCount;
}

} // namespace

InputState* Input::current_ = nullptr;

// Keeps only the pointer and takes no ownership, so the state must outlive its time as the current
// one.
void Input::setCurrent(InputState* state) {
    current_ = state;
}
InputState* Input::current() {
    return current_;
}

bool Input::getKey(Key key) {
    return current_ && current_->getKey(key);
}
bool Input::getKeyDown(Key key) {
    return current_ && current_->getKeyDown(key);
}
bool Input::getKeyUp(Key key) {
    return current_ && current_->getKeyUp(key);
}

bool Input::getMouseButton(int button) {
    return current_ && validMouseButton(button) && current_->getMouseButton(static_cast<MouseButton>(button));
}

bool Input::getMouseButtonDown(int button) {
    return current_ && validMouseButton(button) &&
           current_->getMouseButtonDown(static_cast<MouseButton>(button));
}

bool Input::getMouseButtonUp(int button) {
    return current_ && validMouseButton(button) &&
           current_->getMouseButtonUp(static_cast<MouseButton>(button));
}

Vec2 Input::mousePosition() {
    return current_ ? current_->mousePosition() : Vec2{};
}

float Input::getAxis(std::string_view name) {
    return current_ ? current_->getAxis(name) : 0.0f;
}
bool Input::getButton(std::string_view name) {
    return current_ && current_->getButton(name);
}
bool Input::getButtonDown(std::string_view name) {
    return current_ && current_->getButtonDown(name);
}
bool Input::getButtonUp(std::string_view name) {
    return current_ && current_->getButtonUp(name);
}

bool Input::anyKey() {
    return current_ && current_->anyKey();
}
bool Input::anyKeyDown() {
    return current_ && current_->anyKeyDown();
}

int Input::touchCount() {
    return current_ ? current_->touchCount() : 0;
}
// Returns a copy, which stays usable after the next frame changes the touch list.
Touch Input::getTouch(int index) {
    return current_ ? current_->touch(index) : Touch{};
}

// The result is a reference, so the fallback has to be a static string that outlives the call.
const std::string& Input::inputString() {
    static const std::string empty;
    return current_ ? current_->inputString() : empty;
}

} // namespace hx
