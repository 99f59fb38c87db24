#pragma once

// The display as the game asks for it: a resolution, full screen or a window, a refresh rate, vertical
// sync and the frame-rate cap. The backend that owns the window carries them out (ScreenControl); a
// backend without one (none installed) ignores the requests, so game code may ask from anywhere.

#include <optional>

namespace hx {

struct ScreenMode {
    int width = 1920;
    int height = 1080;
    bool fullScreen = false;
    int refreshRate = 0; // Hz, 0: the platform's choice

    friend bool operator==(const ScreenMode&, const ScreenMode&) = default;
};

// Implemented by a backend that has a display.
class ScreenControl {
public:
    virtual ~ScreenControl() = default;
    virtual void applyScreenMode(const ScreenMode& mode) = 0;
    virtual void applyVSync(bool on) = 0;
    // Frames per second the frame loop is held to; 0 lifts the cap.
    virtual void applyFrameRateCap(int framesPerSecond) = 0;
    // The refresh rate of the display the game is on, 0 when it does not say.
    virtual int displayRefreshRate() const = 0;
    // What the window is now (its size in pixels and whether it covers the display), which may differ
    // from what was asked: a display without the size asked, a window manager that said no. None when
    // the backend cannot tell.
    virtual std::optional<ScreenMode> currentMode() const { return std::nullopt; }
};

class Screen {
public:
    // The running engine's display, null without one.
    static ScreenControl* control();
    // False when there is no display to apply it to.
    static bool SetResolution(const ScreenMode& mode);
    static bool SetVSync(bool on);
    static bool SetFrameRateCap(int framesPerSecond);
    static int DisplayRefreshRate();
    static std::optional<ScreenMode> CurrentMode();
};

} // namespace hx
