#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace hx {

class DrawList;
class Image;
class KeptPrefix;
struct DrawBatch;
struct DrawRect;
struct DrawTurnedRect;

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
    // Makes the whole frame the place drawn to again (after a texture target, at a frame's start). A
    // target that draws its frame into part of the window puts it back there.
    virtual void resetViewport(void* renderer);

    // Clears to `clear` and draws the list: rect batches as blits (SDL_RenderCopyF, with the colour as
    // texture modulation), runs of other geometry of one texture as one SDL_RenderGeometry each. What
    // opaque blits later in the list paint over entirely is not drawn, and 1:1 blits are cut to the part
    // that still shows (the picture is the same, with fewer pixels blended).
    void beginFrame(Color clear);
    void submit(const DrawList& list);
    // Off: rect batches are rasterised as their triangles and nothing is culled (comparisons in tests,
    // diagnosis).
    void setBlitRects(bool on) { blitRects_ = on; }
    bool blitRects() const { return blitRects_; }
    // Blits of a rectangle at another size or mirrored, and rotated copies, are drawn 1:1 from a kept
    // copy resized, mirrored or turned already (engine/render/KeptCopy.h), once the same one has come in
    // two frames running (one that changes every frame is not worth a copy); off: each scales, mirrors
    // or turns as it draws (comparisons).
    // Also: the leading batches of a frame that came the same in the frames before are drawn once into
    // a picture of the whole target and copied from it while they stay the same (engine/render/
    // KeptPrefix.h; software renderer only).
    void setKeptCopies(bool on) { keptCopies_ = on; }
    std::size_t keptCopyCount() const;

    // What the last submit() did.
    struct SubmitStats {
        int blits = 0;
        int turnedCopies = 0; // quads drawn as rotated copies
        int geometryCalls = 0;
        int clippedGeometry = 0; // geometry runs cut to the target first (they reached far outside it)
        int hidden = 0;          // batches not drawn because later opaque blits cover them
        int trimmed = 0;         // blits cut to their visible part
        int scaledBlits = 0;     // blits whose source is drawn at another size
        int flippedBlits = 0;    // mirrored blits
        int fromKeptCopies = 0;  // scaled, mirrored or turned drawn 1:1 from a kept copy
        int fromKeptPrefix = 0;  // leading batches copied from the kept picture of the frame's first part
        bool keptPrefixBuilt = false;  // that picture was drawn anew this frame
        bool keptPrefixMended = false; // a few of its batches changed: it was redrawn inside their boxes
        bool keptPrefixGrown = false;  // batches after it were drawn onto it
        std::int64_t blitPixels = 0;
    };
    const SubmitStats& lastSubmit() const { return stats_; }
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
        bool opaque = false;          // every pixel at full alpha: a full-alpha blit needs no blending
        std::uint32_t modulation = 0; // colour and alpha modulation last set, as RGBA bytes
        bool blending = true;         // blend mode last set: blend, else none
    };
    struct KeptCopies;
    Texture* textureFor(void* renderer, const std::shared_ptr<const Image>& image);
    // The kept copy for a scaled or mirrored blit, or a turned one (its picture's size in w, h), or
    // nullptr while there is none.
    Texture* keptCopy(void* renderer, const std::shared_ptr<const Image>& image, const DrawRect* rect,
                      const DrawTurnedRect* turned, int& w, int& h);
    void releaseKeptCopies();
    void releaseKeptPrefix();
    void touchKeptCopies(const DrawBatch& batch);
    bool mayKeepPrefix(void* renderer) const;
    bool buildKeptPrefix(void* renderer, const DrawList& list, std::size_t count);
    // Draws batches [from, count) into the kept picture (cleared first when `clear`).
    bool drawIntoKeptPrefix(void* renderer, const DrawList& list, std::size_t from, std::size_t count,
                            bool clear);
    // Draws the picture's first `count` batches again inside each of the plan's damaged boxes only.
    bool mendKeptPrefix(void* renderer, const DrawList& list, std::size_t count);
    void drawRange(void* renderer, const DrawList& list, std::size_t begin, std::size_t end);
    void clearTarget(void* renderer);
    void setModulation(Texture& t, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
                       bool blending);
    void evictUnused();
    void planOcclusion(const DrawList& list, std::size_t begin, std::size_t end);

    struct SubmitScratch;
    std::unique_ptr<SubmitScratch> scratch_;
    SubmitStats stats_;

    std::unordered_map<std::uint64_t, Texture> textures_;
    std::unique_ptr<KeptCopies> kept_;
    std::unique_ptr<KeptPrefix> prefix_;
    void* prefixTexture_ = nullptr;
    int prefixWidth_ = 0, prefixHeight_ = 0;
    std::uint32_t clear_ = 0x000000ffu; // RGBA bytes of the frame's clear colour
    void* texturesRenderer_ = nullptr;
    std::uint64_t frames_ = 0;
    bool blitRects_ = true;
    bool keptCopies_ = true;
};

} // namespace hx
