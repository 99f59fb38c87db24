#include "engine/render/RenderTarget.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

#include <SDL.h>
#include <cstddef>
#include <vector>

namespace hx {

// DrawList is handed to SDL without copying, so its vertex must be SDL's.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
// Textures not drawn for this many frames are freed (labels whose text changed, finished effects).
constexpr std::uint64_t kEvictAfterFrames = 180;
} // namespace

RenderTarget::RenderTarget() = default;

RenderTarget::~RenderTarget() {
    // The backend should have released them before its renderer went; if not, leak rather than call
    // into a destroyed renderer.
    textures_.clear();
}

RenderTarget* RenderTarget::current() {
    Engine* engine = Engine::current();
    return engine ? dynamic_cast<RenderTarget*>(&engine->backend()) : nullptr;
}

void RenderTarget::currentSize(int& width, int& height) {
    if (RenderTarget* t = current(); t && t->pixelWidth() > 0 && t->pixelHeight() > 0) {
        width = t->pixelWidth();
        height = t->pixelHeight();
        return;
    }
    if (Engine* engine = Engine::current(); engine && engine->input().windowWidth() > 0) {
        width = engine->input().windowWidth();
        height = engine->input().windowHeight();
        return;
    }
    width = 1920;
    height = 1080;
}

void RenderTarget::releaseTextures() {
    for (auto& [id, t] : textures_) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(t.texture));
    }
    textures_.clear();
    texturesRenderer_ = nullptr;
}

void* RenderTarget::textureFor(void* renderer, const std::shared_ptr<const Image>& image) {
    if (texturesRenderer_ != renderer) {
        releaseTextures();
        texturesRenderer_ = renderer;
    }
    Texture& t = textures_[image->id()];
    t.lastUsed = frames_;
    if (t.texture && t.version == image->version()) {
        return t.texture;
    }
    auto* sdl = static_cast<SDL_Renderer*>(renderer);
    if (t.texture) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(t.texture));
        t.texture = nullptr;
    }
    // ARGB8888 is what both the software and the accelerated renderers blit fastest.
    SDL_Texture* tex = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                         image->width(), image->height());
    if (!tex) {
        Log::error("cannot create a %dx%d texture: %s", image->width(), image->height(), SDL_GetError());
        textures_.erase(image->id());
        return nullptr;
    }
    std::vector<std::uint8_t> argb(image->pixels().size());
    SDL_ConvertPixels(image->width(), image->height(), SDL_PIXELFORMAT_RGBA32, image->pixels().data(),
                      image->width() * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), image->width() * 4);
    SDL_UpdateTexture(tex, nullptr, argb.data(), image->width() * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    t.texture = tex;
    t.version = image->version();
    t.image = image;
    return tex;
}

void RenderTarget::evictUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frames_ - it->second.lastUsed > kEvictAfterFrames || it->second.image.expired()) {
            SDL_DestroyTexture(static_cast<SDL_Texture*>(it->second.texture));
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void RenderTarget::beginFrame(Color clear) {
    ++frames_;
    if (frames_ % 60 == 0) {
        evictUnused();
    }
    auto* sdl = static_cast<SDL_Renderer*>(nativeRenderer());
    if (!sdl) {
        return;
    }
    SDL_RenderSetViewport(sdl, nullptr);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(
        sdl, static_cast<Uint8>(clamp01(clear.r) * 255), static_cast<Uint8>(clamp01(clear.g) * 255),
        static_cast<Uint8>(clamp01(clear.b) * 255), static_cast<Uint8>(clamp01(clear.a) * 255));
    SDL_RenderClear(sdl);
}

void RenderTarget::submit(const DrawList& list) {
    void* renderer = nativeRenderer();
    if (!renderer || list.indices().empty()) {
        return;
    }
    auto* sdl = static_cast<SDL_Renderer*>(renderer);
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.vertices().data());
    const int vertexCount = static_cast<int>(list.vertices().size());
    for (const DrawBatch& b : list.batches()) {
        SDL_Texture* tex = nullptr;
        if (b.image) {
            tex = static_cast<SDL_Texture*>(textureFor(renderer, b.image));
            if (!tex) {
                continue;
            }
        }
        if (SDL_RenderGeometry(sdl, tex, vertices, vertexCount, list.indices().data() + b.firstIndex,
                               b.indexCount) != 0) {
            Log::warning("draw failed: %s", SDL_GetError());
        }
    }
}

} // namespace hx
