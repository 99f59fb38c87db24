#pragma once

#include "engine/core/Backend.h"

namespace hx {

// The backend for tests and CI: no window, no sound device (SDL video and audio are never
// initialised), a manual clock and input injected through the engine's InputState.
class HeadlessBackend : public Backend {
public:
    HeadlessBackend(int width = 1280, int height = 720) : width_(width), height_(height) {}

    bool headless() const override { return true; }
    double now() override { return now_; }
    bool pollEvents(InputState& input) override;

    // Moves the manual clock on (Engine::frame() without a delta reads it).
    void advance(double seconds) { now_ += seconds; }
    // Makes the next poll report that the player closed the game.
    void requestClose() { closeRequested_ = true; }

    int width() const { return width_; }
    int height() const { return height_; }

private:
    double now_ = 0;
    int width_;
    int height_;
    bool sizeSent_ = false;
    bool closeRequested_ = false;
};

} // namespace hx
