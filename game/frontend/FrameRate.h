#pragma once

// How the game paces its frames, from the stored display settings, applied from the very first frame
// (before the settings panel has ever been opened or written its defaults): vertical sync by "VSync"
// (default 1, on) and a frame cap at the refresh rate of "Fps" (0 -> 240, 1 -> 120, 2 -> 60 (default),
// 3 -> 30 Hz; any other value leaves the rate to the platform). The cap holds even when vertical sync
// does nothing (no GPU, a virtual display), so the game never spins a core on an idle screen.

class FrameRate {
public:
    static constexpr int kDefaultFps = 2;
    static constexpr int kDefaultVSync = 1;
    // The cap when the setting leaves the rate to the platform and the display does not tell its own.
    static constexpr int kFallbackCap = 60;

    struct Pacing {
        bool vsync = true;
        int cap = 60; // frames per second, never 0
    };

    // The refresh rate of an "Fps" value, 0 for "the platform's choice".
    static int RefreshOf(int fps);
    // The frames per second the game is held to: the setting's rate, else the display's, else 60.
    static int CapFor(int fps, int displayRefresh);
    // From the stored settings (their defaults where a key is not stored yet; nothing is written).
    static Pacing Stored(int displayRefresh);
};
