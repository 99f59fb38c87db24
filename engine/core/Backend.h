#pragma once

namespace hx {

class InputState;
class ScreenControl;

// What the engine needs of the platform each frame. The SDL backend drives a real window; the
// headless backend (tests, CI) has a manual clock and injected input.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool headless() const = 0;
    // Seconds since the backend started.
    virtual double now() = 0;
    // Feeds the events that arrived since the last frame into `input`; returns false when the
    // player asked to quit (window closed).
    virtual bool pollEvents(InputState& input) = 0;
    // Shows the drawn frame and waits as the frame-rate cap asks.
    virtual void present() {}
    // The display the game may resize and pace (Screen), null for a backend without one.
    virtual ScreenControl* screen() { return nullptr; }
};

} // namespace hx
