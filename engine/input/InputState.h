#pragma once

// The per-frame input state. Backends (and tests) feed it events at any time between frames; the frame
// loop calls beginFrame() once at the start of every frame, which folds the buffered events into this
// frame's down / held / up state. Buffering is what keeps "down this frame" exact: a key pressed and
// released between two frames is down AND up in the next frame, and is not held afterwards.
//
// Positions are pixels with the origin at the bottom left of the window. Backends deliver top-left
// coordinates; the conversion is done in one place, with the window height known at beginFrame(), so a
// window resize is picked up without any event having to be replayed.

#include "engine/core/Math.h"
#include "engine/input/Key.h"

#include <bitset>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace hx {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;      // pixels, bottom-left origin
    Vec2 deltaPosition; // movement since the previous frame (zero in the frame it began)
};

class InputState {
public:
    // One wheel notch reads as this much on the "Mouse ScrollWheel" axis, as desktop engines report it.
    static constexpr float kWheelPerNotch = 0.1f;

    InputState();

    // --- Event intake: backends and tests, between frames. ---

    // Applies at once (not buffered): positions are converted with the height current at beginFrame().
    void setWindowSize(int width, int height);
    void keyEvent(Key key, bool down);
    void mouseMove(float x, float yFromTop);
    void mouseButtonEvent(MouseButton button, bool down);
    // Positive is away from the user ("up"); fractional notches from smooth wheels add up.
    void wheel(float notches);
    void touchEvent(int fingerId, TouchPhase phase, float x, float yFromTop);
    // Text typed since the last frame (already composed by the platform), for text fields.
    void textInput(std::string utf8);
    // The window lost focus: everything held is released (keys and buttons report up, touches are
    // canceled) in the next frame, since the matching release events will never arrive.
    void focusLost();

    // Called by the frame loop at the start of each frame, before any query of that frame.
    void beginFrame();

    // --- Injection helpers for tests; each is just intake calls. ---

    void pressKey(Key key) { keyEvent(key, true); }
    void releaseKey(Key key) { keyEvent(key, false); }
    void tapKey(Key key);
    void moveMouseTo(float x, float yFromBottom);
    void pressMouse(MouseButton button) { mouseButtonEvent(button, true); }
    void releaseMouse(MouseButton button) { mouseButtonEvent(button, false); }
    void clickMouse(MouseButton button);
    void beginTouch(int fingerId, float x, float yFromBottom);
    void moveTouch(int fingerId, float x, float yFromBottom);
    void endTouch(int fingerId, float x, float yFromBottom);

    // --- Queries for the current frame. ---

    int windowWidth() const { return width_; }
    int windowHeight() const { return height_; }

    bool getKey(Key key) const;
    bool getKeyDown(Key key) const;
    bool getKeyUp(Key key) const;

    bool getMouseButton(MouseButton button) const;
    bool getMouseButtonDown(MouseButton button) const;
    bool getMouseButtonUp(MouseButton button) const;
    Vec2 mousePosition() const { return mousePosition_; }
    // False until the platform has reported the mouse once (it may not have entered the window yet):
    // until then mousePosition() is only the window's top-left corner, not where the pointer is.
    bool mouseSeen() const { return seenMouse_; }
    // Zero until the pointer has been seen once, so the first position is not reported as a jump.
    Vec2 mouseDelta() const { return mouseDelta_; }
    // This frame's wheel movement in axis units (notches * kWheelPerNotch).
    float mouseWheel() const { return wheel_; }

    // Any key or mouse button held / pressed this frame.
    bool anyKey() const;
    bool anyKeyDown() const;

    // Named buttons: held if any bound key is held; down / up if any bound key went down / up this frame.
    // Unknown names log one error per name and read false.
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;
    // Replaces the binding (an empty list keeps the name known but unbound).
    void bindButton(std::string name, std::vector<Key> keys);
    // The keys bound to a button, for on-screen key hints; empty for an unknown name (which logs once).
    const std::vector<Key>& buttonKeys(std::string_view name) const;
    bool hasButton(std::string_view name) const;
    // Back to the default table.
    void resetButtons();

    // "Mouse ScrollWheel", "Mouse X", "Mouse Y" (pixel delta), "Horizontal", "Vertical" (-1..1, digital,
    // no smoothing). Unknown names log one error per name and read 0.
    float getAxis(std::string_view name) const;

    // Touches active this frame, in the order they began. Ended and canceled touches are listed for the
    // frame they end in and gone the frame after.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const;

    const std::string& inputString() const { return text_; }

private:
    struct KeySet {
        std::bitset<kKeyCount> held, down, up;
    };
    struct ButtonSet {
        std::bitset<kMouseButtonCount> held, down, up;
    };
    struct Event {
        enum class Kind { Key, MouseButton, Touch, FocusLost };
        Kind kind = Kind::Key;
        int code = 0; // key, mouse button or finger id
        bool down = false;
        TouchPhase phase = TouchPhase::Began;
        Vec2 raw; // top-left pixels, for touches
    };
    struct TouchSlot {
        Touch touch;
        Vec2 raw;           // top-left pixels
        Vec2 rawFrameStart; // where it was when this frame began, for the delta
    };

    Vec2 toBottomLeft(Vec2 topLeft) const;
    float toTop(float yFromBottom) const;
    // Returns false if the event has to wait for the next frame (see beginFrame).
    bool applyTouch(const Event& event);
    void releaseEverything();
    const std::vector<Key>* findButton(std::string_view name) const;

    int width_ = 0;
    int height_ = 0;

    std::vector<Event> pending_;
    std::optional<Vec2> pendingMouse_;
    float pendingWheel_ = 0;
    std::string pendingText_;

    KeySet keys_;
    ButtonSet mouse_;
    bool seenMouse_ = false;
    Vec2 mouseRaw_;
    Vec2 mousePosition_;
    Vec2 mouseDelta_;
    float wheel_ = 0;
    std::string text_;
    std::vector<TouchSlot> touches_;

    std::map<std::string, std::vector<Key>, std::less<>> buttons_;
    // Queries are const, but reporting an unknown name once is bookkeeping, not state.
    mutable std::set<std::string, std::less<>> unknownButtons_;
    mutable std::set<std::string, std::less<>> unknownAxes_;
};

} // namespace hx
