#pragma once

// Where the game's frame stands in a window that is not 16:9. The interface is laid out for 16:9 (a
// reference of 1920x1080) and the battle and the map are framed for it, so a window of another shape
// shows the whole 16:9 frame, as large as fits and centred, with bars on the two free sides: nothing is
// cut off and nothing stretched. A window within a hair of 16:9 (1366x768) uses all its pixels.

namespace hx {

struct FrameRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const FrameRect&, const FrameRect&) = default;
};

class FrameFit {
public:
    // The frame in a window (output) of `width` x `height` pixels, counted from the top left.
    static FrameRect fit(int width, int height);
    // True when the frame leaves bars (it is smaller than the window).
    static bool letterboxed(int width, int height);
};

} // namespace hx
