/*
 * Turns the stored display settings into a pacing: Stored reads them, and CapFor picks the frame
 * cap.
 */
#include "game/frontend/FrameRate.h"

#include "engine/platform/Settings.h"

int FrameRate::RefreshOf(int fps) {
    switch (fps) {
    case 0:
        return 240;
    case 1:
        return 120;
    case 2:
        return 60;
    case 3:
        return 30;
    default:
        return 0;
    }
}

int FrameRate::CapFor(int fps, int displayRefresh) {
    // A setting of 7 has no rate, so a 144 Hz display gives 144 and an unknown one (0) gives 60.
    if (const int rate = RefreshOf(fps); rate > 0) {
        return rate;
    }
    return displayRefresh > 0 ? displayRefresh : kFallbackCap;
}

FrameRate::Pacing FrameRate::Stored(int displayRefresh) {
    Pacing p;
    p.vsync = hx::Settings::getInt("VSync", kDefaultVSync) != 0;
    p.cap = CapFor(hx::Settings::getInt("Fps", kDefaultFps), displayRefresh);
    return p;
}
