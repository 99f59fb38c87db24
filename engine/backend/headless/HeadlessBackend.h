#pragma once

#include "engine/core/Backend.h"
#include "engine/core/Math.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderTarget.h"

#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Renderer;

namespace hx {

class Image;

// The backend for tests and CI: no window, no sound device (SDL video and audio are never
// initialised), a manual clock and input injected through the engine's InputState. Frames are drawn
// by SDL's software renderer into a surface of the configured size (made on the first draw), so
// screenshot tests see what the window would show. Display requests (Screen) are recorded, not carried
// out: the frame keeps its size, and tests read what the game asked for; resize() gives the window
// another size, as a display or the player may.
class HeadlessBackend : public Backend, public RenderTarget, public ScreenControl {
public:
    HeadlessBackend(int width = 1280, int height = 720) : width_(width), height_(height) {}
    ~HeadlessBackend() override;

    bool headless() const override { return true; }
    double now() override { return now_; }
    bool pollEvents(InputState& input) override;

    ScreenControl* screen() override { return this; }
    void applyScreenMode(const ScreenMode& mode) override {
        screenMode_ = mode;
        ++screenModeRequests_;
    }
    void applyVSync(bool on) override { vsync_ = on; }
    void applyFrameRateCap(int framesPerSecond) override { frameRateCap_ = framesPerSecond; }
    int displayRefreshRate() const override { return 60; }
    // The frame's size, and full screen as last asked (the request is taken as granted).
    std::optional<ScreenMode> currentMode() const override {
        return ScreenMode{width_, height_, screenMode_.fullScreen, 60};
    }
    // The last requests: the mode (and how many were made), vertical sync, the cap.
    const ScreenMode& screenMode() const { return screenMode_; }
    int screenModeRequests() const { return screenModeRequests_; }
    bool vsync() const { return vsync_; }
    int frameRateCap() const { return frameRateCap_; }

    // Moves the manual clock on (Engine::frame() without a delta reads it).
    void advance(double seconds) { now_ += seconds; }
    // Makes the next poll report that the player closed the game.
    void requestClose() { closeRequested_ = true; }
    // Off: frames are not drawn at all (no renderer is offered to the render system). Layout, pointer
    // hits and everything else of a frame run as before; for long machine-played runs that never look.
    void setDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    int width() const { return width_; }
    int height() const { return height_; }
    // The window takes another size (the player dragged its edge, or the display gave it a size other
    // than the one asked): the next poll reports it and the next frame is drawn at it. Between frames.
    void resize(int width, int height);

    // RenderTarget.
    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }
    void* nativeRenderer() override;

    // The last drawn frame, or nullptr if nothing was drawn yet.
    std::shared_ptr<Image> frame() const;
    // Colour of a pixel of the last frame, counted from the bottom left (as input and cameras count).
    Color pixel(int x, int y) const;
    // Writes the last frame to a PNG file (atomically); false (logged) if there is none or it fails.
    bool captureFrame(const std::string& path) const;

private:
    double now_ = 0;
    int width_;
    int height_;
    bool sizeSent_ = false;
    bool closeRequested_ = false;
    bool rendererFailed_ = false;
    bool drawing_ = true;
    ScreenMode screenMode_;
    int screenModeRequests_ = 0;
    bool vsync_ = true;
    int frameRateCap_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace hx
