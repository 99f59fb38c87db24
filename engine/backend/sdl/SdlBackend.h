#pragma once

#include "engine/backend/FrameFit.h"
#include "engine/core/Backend.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderTarget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Cursor;

namespace hx {

class Image;

enum class WindowMode { Windowed, BorderlessFullScreen, ExclusiveFullScreen };

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0; // Hz, 0 when the display does not say
};

struct SdlOptions {
    int width = 1280;
    int height = 720;
    WindowMode mode = WindowMode::Windowed;
    bool vsync = true;
    int frameRateCap = 0; // frames per second, 0: none
    // Skip the accelerated renderer (machines without a GPU driver, leak-checked test runs).
    bool softwareRenderer = false;
};

// The real window: "Hexmarch", resizable, drawn with an accelerated SDL renderer (the software one when
// there is none). Translates SDL events into the engine's InputState and presents the drawn frame.
class SdlBackend : public Backend, public RenderTarget, public ScreenControl {
public:
    // Initialises SDL video and opens the window; nullptr with `error` filled when it cannot.
    static std::unique_ptr<SdlBackend> create(const SdlOptions& options, std::string* error);
    ~SdlBackend() override;
    // A system dialog with one button, shown before any window exists (the game refusing to start);
    // returns when the player closes it, or at once when no display can show it.
    static void showError(const std::string& title, const std::string& text);

    bool headless() const override { return false; }
    double now() override;
    bool pollEvents(InputState& input) override;
    // Shows the frame, applies a cursor change, then sleeps as the frame-rate cap asks.
    void present() override;

    // The frame's size: the window's, or the 16:9 part of it the frame stands in (FrameFit), which is
    // also the size input positions are counted in.
    int pixelWidth() const override;
    int pixelHeight() const override;
    void* nativeRenderer() override { return renderer_; }
    void frameDrawn() override;
    void resetViewport(void* renderer) override;
    // Where the frame stands in the window's pixels.
    FrameRect frame() const { return frame_; }

    // Screen requests of the game. Full screen takes the display mode of exactly that size when the
    // display has one (exclusive, at the refresh rate when it offers it), else covers the desktop
    // without changing its mode; a window gets that size, kept inside the display's usable area and
    // centred. A request equal to the last one changes nothing. Where the display does not grant full
    // screen (the window keeps its size: no window manager to carry it out), the window is made as large
    // as the display instead, so that the frame is always drawn at the size the window really has.
    ScreenControl* screen() override { return this; }
    void applyScreenMode(const ScreenMode& mode) override;
    void applyVSync(bool on) override { setVsync(on); }
    void applyFrameRateCap(int framesPerSecond) override { setFrameRateCap(framesPerSecond); }
    int displayRefreshRate() const override;
    // The size the frame is drawn at, full screen also when a window covers the display in its place.
    std::optional<ScreenMode> currentMode() const override;

    void setWindowMode(WindowMode mode);
    WindowMode windowMode() const { return mode_; }
    // Window size in windowed mode, or the display mode used in exclusive full screen.
    void setResolution(int width, int height, int refreshRate = 0);
    // The display's modes, largest first, without duplicates.
    std::vector<DisplayMode> displayModes() const;
    void setVsync(bool on);
    bool vsync() const { return vsync_; }
    void setFrameRateCap(int framesPerSecond) { frameRateCap_ = framesPerSecond > 0 ? framesPerSecond : 0; }
    int frameRateCap() const { return frameRateCap_; }
    void setIcon(const Image& image);
    bool softwareRenderer() const { return software_; }
    SDL_Window* sdlWindow() const { return window_; }

    // Keeps a copy of every drawn frame so captureFrame can write it (a presented frame cannot be
    // read back). Off by default: the read-back costs.
    void setKeepLastFrame(bool keep) { keepLastFrame_ = keep; }
    bool captureFrame(const std::string& path) const;

private:
    SdlBackend() = default;
    void applyCursor();
    // Until a full-screen switch is seen granted (the real window as large as SDL believes it), checks
    // it each poll; past a grace time for the window manager, covers the display with a window instead.
    void checkFullScreenGranted();
    void coverDisplayWithWindow();
    // Fits the frame to the window's pixels again; true when it moved or changed size.
    bool updateFrame();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Cursor* cursor_ = nullptr;
    std::uint64_t cursorVersion_ = 0;
    WindowMode mode_ = WindowMode::Windowed;
    bool vsync_ = true;
    bool software_ = false;
    int frameRateCap_ = 0;
    std::uint64_t startTicks_ = 0;
    double lastPresent_ = 0;
    bool sizeSent_ = false;
    bool keepLastFrame_ = false;
    ScreenMode lastMode_;
    bool modeApplied_ = false;
    bool fullScreenUnconfirmed_ = false;
    bool coveringDisplay_ = false;
    FrameRect frame_; // a borderless window stands in for a full screen not granted
    double fullScreenAskedAt_ = 0;
    std::shared_ptr<Image> lastFrame_;
};

} // namespace hx
