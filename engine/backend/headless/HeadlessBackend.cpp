/*
 * Draws frames off screen into an SDL surface and reports the time, size and close request that a
 * test has set by hand. The surface and its renderer are made when nativeRenderer() is first
 * called with drawing on; resize() drops both, so a later call makes them again at the new size.
 * frame(), pixel() and captureFrame() read that shared surface and give an empty result until a
 * frame has been drawn.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/input/InputState.h"
#include "engine/platform/Log.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Image.h"

#include <SDL.h>

namespace hx {

HeadlessBackend::~HeadlessBackend() {
    // Textures go first, then the renderer they belong to, then the surface it draws into.
    releaseTextures();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

void HeadlessBackend::resize(int width, int height) {
    if (width <= 0 || height <= 0 || (width == width_ && height == height_)) {
        return;
    }
    width_ = width;
    height_ = height;
    sizeSent_ = false;
    // The frame surface is made again at the new size on the next draw, with a renderer of its own.
    releaseTextures();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    rendererFailed_ = false;
}

bool HeadlessBackend::pollEvents(InputState& input) {
    if (!sizeSent_) {
        input.setWindowSize(width_, height_);
        sizeSent_ = true;
    }
    return !closeRequested_;
}

void* HeadlessBackend::nativeRenderer() {
    if (!drawing_) {
        return nullptr;
    }
    // A failure is remembered too, so it is logged once and not tried again until resize() clears
    // the flag.
    if (renderer_ || rendererFailed_) {
        return renderer_;
    }
    // A software renderer needs no SDL_Init: no video or audio subsystem is touched.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
        Log::error("headless: cannot create a %dx%d software renderer: %s", width_, height_, SDL_GetError());
        rendererFailed_ = true;
    }
    return renderer_;
}

std::shared_ptr<Image> HeadlessBackend::frame() const {
    if (!renderer_ || framesDrawn() == 0) {
        return nullptr;
    }
    return FrameCapture::read(renderer_, width_, height_);
}

Color HeadlessBackend::pixel(int x, int y) const {
    if (!surface_ || framesDrawn() == 0 || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color::clear();
    }
    // Surface rows run from the top down while y counts from the bottom: at height 720, y = 0
    // reads row 719 and y = 719 reads row 0.
    const int row = height_ - 1 - y;
    const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + row * surface_->pitch + x * 4;
    // The surface is ARGB8888 (the software renderer's fast path), read as 32-bit words.
    const std::uint32_t v = *reinterpret_cast<const std::uint32_t*>(p);
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1.0f};
}

bool HeadlessBackend::captureFrame(const std::string& path) const {
    auto image = frame();
    if (!image) {
        Log::error("headless: no frame drawn yet to capture to %s", path.c_str());
        return false;
    }
    return FrameCapture::savePng(*image, path);
}

} // namespace hx
