#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace hx {

class DrawList;
class Image;

// What drawing goes into: the window of the SDL backend or the headless backend's surface. Both hold an
// SDL renderer (kept opaque here so nothing outside the backends sees SDL) and the same drawing path
// feeds both: the render system fills a DrawList and submit() hands it to the renderer.
class RenderTarget {
public:
    RenderTarget();
    virtual ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    // The SDL_Renderer to draw with, created on first use; nullptr if it cannot be made (logged).
    virtual void* nativeRenderer() = 0;
    // Called once the frame's lists have been submitted (capture, frame counting).
    virtual void frameDrawn() {}

    // Clears to `clear` and draws the list (one SDL_RenderGeometry per texture batch).
    void beginFrame(Color clear);
    void submit(const DrawList& list);
    std::uint64_t framesDrawn() const { return frames_; }
    std::size_t cachedTextureCount() const { return textures_.size(); }

    // The target of the running engine's backend, or nullptr (no engine, or a backend that draws nothing).
    static RenderTarget* current();
    // Pixel size of current(), else the input's window size, else 1920 x 1080.
    static void currentSize(int& width, int& height);

protected:
    // Frees every texture; backends call it before they destroy their renderer.
    void releaseTextures();

private:
    struct Texture {
        void* texture = nullptr;
        std::uint32_t version = 0;
        std::uint64_t lastUsed = 0;
        std::weak_ptr<const Image> image;
    };
    void* textureFor(void* renderer, const std::shared_ptr<const Image>& image);
    void evictUnused();

    std::unordered_map<std::uint64_t, Texture> textures_;
    void* texturesRenderer_ = nullptr;
    std::uint64_t frames_ = 0;
};

} // namespace hx
