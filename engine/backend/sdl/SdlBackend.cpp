/*
 * Runs the game in a real SDL window: create() opens the window and picks a renderer, pollEvents()
 * feeds input, and present() shows the frame and holds the frame rate cap. Drawing and input use
 * frame_, the 16:9 rectangle that updateFrame() fits into the window, so sizes told to the game
 * are the frame's and not the window's. Full screen requests are followed up over later polls: if
 * the display did not grant one, a borderless window covers the screen instead, and currentMode()
 * still reports full screen.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include "engine/backend/sdl/SdlKeys.h"
#include "engine/backend/sdl/WindowGeometry.h"
#include "engine/input/InputState.h"
#include "engine/platform/Log.h"
#include "engine/render/Cursor.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Image.h"

#include <SDL.h>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace hx {

namespace {

// Whether the machine has a graphics device an accelerated renderer could use. Without one, OpenGL is
// Mesa drawing on the processor: SDL's own software renderer does the same work with a fraction of the
// processor time and without the driver's 60-odd MB.
bool hasGraphicsDevice() {
#if defined(__linux__)
    // With an error_code, a missing /dev/dri gives an empty loop instead of an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        // Only names that start this way count, such as card0 or renderD128; a by-path entry does
        // not.
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) {
            return true;
        }
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
#else
    return true;
#endif
}

// An SDL surface over an image's pixels (valid while the image lives).
SDL_Surface* surfaceOf(const Image& image) {
    // SDL takes a non-const pointer, hence the cast. The surface borrows the pixels without
    // copying them; rows are tightly packed, so a 32 pixel wide image has a pitch of 128 bytes.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels().data()), image.width(),
                                              image.height(), 32, image.width() * 4, SDL_PIXELFORMAT_RGBA32);
}

} // namespace

void SdlBackend::showError(const std::string& title, const std::string& text) {
    // No parent window is passed, so the dialog can be shown when no window exists.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0) {
        Log::warning("cannot show a dialog: %s", SDL_GetError());
    }
}

std::unique_ptr<SdlBackend> SdlBackend::create(const SdlOptions& options, std::string* error) {
    // Copies SDL's error text before the half-built backend is destroyed, since the clean-up makes
    // SDL calls of its own. A caller that passes no `error` just gets nullptr.
    auto fail = [&](const char* what) {
        if (error) {
            *error = std::string(what) + ": " + SDL_GetError();
        }
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return fail("cannot start SDL video");
    }
    // Made only after SDL has started, because the destructor quits the subsystems. From here on
    // each early return destroys `b`, which frees whatever handles exist by then.
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->startTicks_ = SDL_GetPerformanceCounter();
    b->window_ = SDL_CreateWindow("Hexmarch", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(320, options.width), std::max(240, options.height),
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!b->window_) {
        return fail("cannot open the window");
    }
    Uint32 flags =
        SDL_RENDERER_ACCELERATED | (options.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    const bool software = options.softwareRenderer || !hasGraphicsDevice();
    if (software && !options.softwareRenderer) {
        Log::info("no graphics device: drawing with the software renderer");
    }
    // Choosing software leaves the renderer null, so that choice and a failed accelerated renderer
    // share the fallback below; only the failure logs a warning.
    b->renderer_ = software ? nullptr : SDL_CreateRenderer(b->window_, -1, flags);
    if (!b->renderer_) {
        if (!software) {
            Log::warning("no accelerated renderer (%s); drawing in software", SDL_GetError());
        }
        // The window's own framebuffer, not a texture drawn through OpenGL: no GL driver is loaded.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
        b->software_ = true;
    }
    if (!b->renderer_) {
        return fail("cannot create a renderer");
    }
    // Needs the renderer, whose output size it measures, and gives frame_ a real size before the
    // first poll.
    b->updateFrame();
    b->vsync_ = options.vsync;
    // A negative cap becomes 0, which present() takes as no cap.
    b->frameRateCap_ = std::max(0, options.frameRateCap);
    if (options.mode != WindowMode::Windowed) {
        b->setWindowMode(options.mode);
    }
    return b;
}

SdlBackend::~SdlBackend() {
    // Tear-down runs against the order of creation: textures before their renderer, the renderer
    // before its window, and the subsystems last.
    releaseTextures();
    if (cursor_) {
        SDL_FreeCursor(cursor_);
    }
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double SdlBackend::now() {
    // The start is subtracted as integers, before the conversion to double, so a large counter
    // value costs no precision. At 10,000,000 ticks a second, 25,000,000 ticks since the start
    // give 2.5.
    return static_cast<double>(SDL_GetPerformanceCounter() - startTicks_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

int SdlBackend::pixelWidth() const {
    return frame_.width;
}

int SdlBackend::pixelHeight() const {
    return frame_.height;
}

// Fits the frame to the renderer's output and returns true only if the rectangle changed, so it
// can run on each poll without logging again. A 1920x1200 window gives a 1920x1080 frame at y =
// 60, with a 60 pixel bar above and below.
bool SdlBackend::updateFrame() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const FrameRect fitted = FrameFit::fit(w, h);
    if (fitted == frame_) {
        return false;
    }
    frame_ = fitted;
    // A logical size equal to the frame's pixels: SDL draws it 1:1 in the window's middle and counts
    // pointer positions from its corner; none (0 x 0) draws to the whole window.
    if (FrameFit::letterboxed(w, h)) {
        SDL_RenderSetLogicalSize(renderer_, fitted.width, fitted.height);
        Log::info("the window is %dx%d: the 16:9 frame is drawn at %dx%d in its middle", w, h, fitted.width,
                  fitted.height);
    } else {
        SDL_RenderSetLogicalSize(renderer_, 0, 0);
    }
    return true;
}

void SdlBackend::resetViewport(void* renderer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (FrameFit::letterboxed(w, h)) {
        // Setting the logical size again puts the viewport back on the frame's rect (a plain reset would
        // take the whole window).
        SDL_RenderSetLogicalSize(static_cast<SDL_Renderer*>(renderer), frame_.width, frame_.height);
    } else {
        SDL_RenderSetViewport(static_cast<SDL_Renderer*>(renderer), nullptr);
    }
}

bool SdlBackend::pollEvents(InputState& input) {
    // Comes before the measuring, as it may resize the window to cover the display.
    checkFullScreenGranted();
    // updateFrame() must stand on the left: behind !sizeSent_ it would be skipped on the first
    // poll.
    if (updateFrame() || !sizeSent_) {
        input.setWindowSize(frame_.width, frame_.height);
        sizeSent_ = true;
    }
    bool keepRunning = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The translation stands on the left so that events queued after a close request still
        // reach the input; once false, keepRunning stays false.
        keepRunning = translateSdlEvent(e, input) && keepRunning;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // The event carries the window's size; the game counts in the frame's.
            updateFrame();
            input.setWindowSize(frame_.width, frame_.height);
        }
    }
    return keepRunning;
}

void SdlBackend::frameDrawn() {
    // Reading pixels back from the renderer is slow, so it is done only on request.
    if (!keepLastFrame_) {
        return;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (!FrameFit::letterboxed(w, h)) {
        lastFrame_ = FrameCapture::read(renderer_, pixelWidth(), pixelHeight());
        return;
    }
    // Read in the window's own pixels over exactly the frame's rect (SDL's read under a logical size
    // does not keep to the frame's size), then back to the frame.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    const SDL_Rect rect{frame_.x, frame_.y, frame_.width, frame_.height};
    SDL_RenderSetViewport(renderer_, &rect);
    lastFrame_ = FrameCapture::read(renderer_, frame_.width, frame_.height);
    // Setting the logical size again replaces the temporary viewport, so the next frame is drawn
    // centred as before.
    SDL_RenderSetLogicalSize(renderer_, frame_.width, frame_.height);
}

bool SdlBackend::captureFrame(const std::string& path) const {
    if (!lastFrame_) {
        Log::error("no frame kept to capture to %s (setKeepLastFrame first)", path.c_str());
        return false;
    }
    return FrameCapture::savePng(*lastFrame_, path);
}

void SdlBackend::applyCursor() {
    if (cursorVersion_ == Cursor::version()) {
        return;
    }
    // Noted before the cursor is built, so an image that fails is not tried and warned about on
    // each frame, only after the next version change.
    cursorVersion_ = Cursor::version();
    SDL_Cursor* next = nullptr;
    if (auto image = Cursor::image()) {
        if (SDL_Surface* s = surfaceOf(*image)) {
            Vec2 hot = Cursor::hotSpot();
            // SDL refuses a hot spot outside the image, so it is clamped: x = 40 in a 32 pixel
            // wide image becomes 31.
            next = SDL_CreateColorCursor(s, std::clamp(static_cast<int>(hot.x), 0, image->width() - 1),
                                         std::clamp(static_cast<int>(hot.y), 0, image->height() - 1));
            SDL_FreeSurface(s);
        }
        if (!next) {
            Log::warning("cannot make the cursor: %s", SDL_GetError());
        }
    }
    // The new cursor is set before the old one is freed, so the one in use is not destroyed. The
    // default cursor is not stored in cursor_, and so is not freed here.
    SDL_SetCursor(next ? next : SDL_GetDefaultCursor());
    if (cursor_) {
        SDL_FreeCursor(cursor_);
    }
    cursor_ = next;
}

void SdlBackend::present() {
    applyCursor();
    SDL_RenderPresent(renderer_);
    if (frameRateCap_ > 0) {
        const double frame = 1.0 / frameRateCap_;
        // Time left until the last present plus one frame. With a cap of 50 a frame is 20 ms, so
        // presenting 12 ms after the last one waits about 8 ms.
        const double wait = lastPresent_ + frame - now();
        if (wait > 0 && wait < 1.0) {
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
        // The delay is cut to whole milliseconds and may end early; storing the due time then
        // keeps the average rate at the cap. After a slow frame now() is the later one, so lost
        // time is not made up with a burst of short frames.
        lastPresent_ = std::max(now(), lastPresent_ + frame);
    } else {
        lastPresent_ = now();
    }
}

void SdlBackend::setWindowMode(WindowMode mode) {
    Uint32 flag = mode == WindowMode::Windowed ? 0u
                  : mode == WindowMode::BorderlessFullScreen
                      ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP)
                      : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN);
    // On failure the recorded mode and the pending check stay as they were.
    if (SDL_SetWindowFullscreen(window_, flag) != 0) {
        Log::warning("cannot change the window mode: %s", SDL_GetError());
        return;
    }
    mode_ = mode;
    coveringDisplay_ = false;
    // A full screen request stays unconfirmed until checkFullScreenGranted(), run on each poll,
    // settles it; the time noted next starts its grace period.
    fullScreenUnconfirmed_ = mode != WindowMode::Windowed;
    fullScreenAskedAt_ = now();
    if (mode == WindowMode::Windowed) {
        // Brings back the border that coverDisplayWithWindow() may have removed.
        SDL_SetWindowBordered(window_, SDL_TRUE);
    }
}

void SdlBackend::checkFullScreenGranted() {
    if (!fullScreenUnconfirmed_) {
        return;
    }
    int believedW = 0, believedH = 0, realW = 0, realH = 0;
    SDL_GetWindowSize(window_, &believedW, &believedH);
    // SDL may believe in a size the window never got. If the real size cannot be read or agrees
    // with SDL's, the request counts as granted and checking stops.
    if (!realWindowSize(window_, realW, realH) || (realW == believedW && realH == believedH)) {
        fullScreenUnconfirmed_ = false;
        return;
    }
    // A window manager may take a moment to carry the switch out.
    constexpr double kGrace = 0.5;
    // Within the grace period nothing is decided and the next poll looks again, so the game never
    // blocks here.
    if (now() - fullScreenAskedAt_ >= kGrace) {
        Log::info(
            "the display kept the window at %dx%d instead of full screen %dx%d; covering it with a window",
            realW, realH, believedW, believedH);
        coverDisplayWithWindow();
    }
}

void SdlBackend::coverDisplayWithWindow() {
    // Cleared first, so that a failure below is not repeated on each poll.
    fullScreenUnconfirmed_ = false;
    // SDL gives a negative index on failure; the first display is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
        Log::warning("cannot read the display's bounds: %s", SDL_GetError());
        return;
    }
    if (SDL_SetWindowFullscreen(window_, 0) != 0) {
        Log::warning("cannot leave full screen: %s", SDL_GetError());
        return;
    }
    // SDL now has a plain window, so mode_ says so, while coveringDisplay_ lets currentMode() go
    // on reporting full screen.
    mode_ = WindowMode::Windowed;
    coveringDisplay_ = true;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    // The bounds' corner matters with several displays: one to the right of a 1920 wide display
    // typically starts at x = 1920.
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
}

void SdlBackend::setResolution(int width, int height, int refreshRate) {
    if (width <= 0 || height <= 0) {
        return;
    }
    // In exclusive full screen the size belongs to the display, so the closest mode it offers is
    // set; otherwise only the window is resized.
    if (mode_ == WindowMode::ExclusiveFullScreen) {
        SDL_DisplayMode want{0, width, height, refreshRate, nullptr};
        SDL_DisplayMode got;
        int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        if (SDL_GetClosestDisplayMode(display, &want, &got) && SDL_SetWindowDisplayMode(window_, &got) == 0) {
            return;
        }
        Log::warning("no display mode %dx%d: %s", width, height, SDL_GetError());
        return;
    }
    SDL_SetWindowSize(window_, width, height);
}

void SdlBackend::applyScreenMode(const ScreenMode& mode) {
    // A repeat of the last request is dropped, so a window the player has since resized is left
    // alone. modeApplied_ lets the first request through even if it equals the initial lastMode_.
    if (mode.width <= 0 || mode.height <= 0 || (modeApplied_ && mode == lastMode_)) {
        return;
    }
    lastMode_ = mode;
    modeApplied_ = true;
    if (mode.fullScreen) {
        bool offered = false;
        int refresh = 0;
        for (const DisplayMode& d : displayModes()) {
            // The first mode of the right size is taken, and a later one replaces it only if its
            // refresh rate matches exactly.
            if (d.width == mode.width && d.height == mode.height &&
                (!offered || d.refreshRate == mode.refreshRate)) {
                offered = true;
                refresh = d.refreshRate;
            }
        }
        if (offered) {
            setWindowMode(WindowMode::ExclusiveFullScreen);
            // Must follow setWindowMode(), since setResolution() looks at mode_ to choose between
            // display and window. The rate found above serves only when none was asked for: with
            // 144 Hz listed before 60 Hz, a request of 0 gets 144.
            setResolution(mode.width, mode.height, mode.refreshRate > 0 ? mode.refreshRate : refresh);
        } else {
            // The display does not offer this size, so the window covers the desktop at the
            // desktop's own resolution.
            setWindowMode(WindowMode::BorderlessFullScreen);
        }
        return;
    }
    setWindowMode(WindowMode::Windowed);
    int width = mode.width;
    int height = mode.height;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect usable;
    // Keeps the window within the space left by task bars: 1920x1080 on a usable 1920x1040 becomes
    // 1920x1040. If the bounds cannot be read, the requested size stands.
    if (SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    SDL_SetWindowSize(window_, width, height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

std::optional<ScreenMode> SdlBackend::currentMode() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h); // the window's pixels, bars included
    if (w <= 0 || h <= 0) {
        return std::nullopt;
    }
    return ScreenMode{w, h, mode_ != WindowMode::Windowed || coveringDisplay_, displayRefreshRate()};
}

std::vector<DisplayMode> SdlBackend::displayModes() const {
    std::vector<DisplayMode> out;
    int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    const int n = SDL_GetNumDisplayModes(display);
    // On failure SDL returns a negative count, so the loop does not run and the list is empty.
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(display, i, &m) == 0) {
            DisplayMode d{m.w, m.h, m.refresh_rate};
            // SDL also lists modes that differ only in pixel format, which DisplayMode does not
            // hold; without this check they would show up as duplicates.
            if (std::none_of(out.begin(), out.end(), [&](const DisplayMode& o) {
                    return o.width == d.width && o.height == d.height && o.refreshRate == d.refreshRate;
                })) {
                out.push_back(d);
            }
        }
    }
    return out;
}

int SdlBackend::displayRefreshRate() const {
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) != 0) {
        return 0;
    }
    // 0 stands for an unknown rate, whether the query failed or SDL has no figure.
    return std::max(0, mode.refresh_rate);
}

void SdlBackend::setVsync(bool on) {
    if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) != 0) {
        Log::warning("cannot switch vsync: %s", SDL_GetError());
        return;
    }
    // Changed only once SDL has accepted the switch, so it keeps matching the renderer after a
    // failure.
    vsync_ = on;
}

void SdlBackend::setIcon(const Image& image) {
    if (SDL_Surface* s = surfaceOf(image)) {
        SDL_SetWindowIcon(window_, s);
        // SDL keeps its own copy of the icon, so neither the surface nor the image has to outlive
        // this call.
        SDL_FreeSurface(s);
    }
}

} // namespace hx
