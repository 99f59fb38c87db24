#include "engine/render/RenderTarget.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

#include <SDL.h>
#include <algorithm>
#include <bit>
#include <cmath>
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

namespace {

// One bit per target pixel: which pixels an opaque blit later in the list overwrites anyway. Walking the
// list from the end, anything whose pixels are all covered is not drawn, and a 1:1 blit is trimmed to
// the box of its pixels that still show. Battles stack many sprites; the software renderer pays for
// every pixel it blends.
class Coverage {
public:
    void reset(int width, int height) {
        width_ = width;
        height_ = height;
        words_ = (width + 63) / 64;
        bits_.assign(static_cast<std::size_t>(words_) * static_cast<std::size_t>(std::max(height, 0)), 0);
    }

    // Shrinks [x0, x1) x [y0, y1) to the box of its pixels on the target that are not covered; false
    // when there are none.
    bool uncovered(int& x0, int& y0, int& x1, int& y1) const {
        if (!clip(x0, y0, x1, y1)) {
            return false;
        }
        const int k0 = x0 / 64, k1 = (x1 - 1) / 64;
        std::uint64_t columns[kMaxSpan] = {};
        const int span = std::min(k1 - k0 + 1, kMaxSpan);
        int top = -1, bottom = -1;
        for (int y = y0; y < y1; ++y) {
            const std::uint64_t* row = &bits_[static_cast<std::size_t>(y) * words_];
            bool any = false;
            for (int k = k0; k <= k1; ++k) {
                const std::uint64_t open = mask(k, x0, x1) & ~row[k];
                if (open) {
                    any = true;
                    columns[std::min(k - k0, span - 1)] |= open;
                }
            }
            if (any) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
        if (top < 0) {
            return false;
        }
        if (k1 - k0 + 1 > kMaxSpan) {
            // Wider than the column summary: keep the full width, trim rows only.
            y0 = top;
            y1 = bottom + 1;
            return true;
        }
        int left = x1, right = x0;
        for (int k = 0; k < span; ++k) {
            if (columns[k]) {
                left = std::min(left, (k0 + k) * 64 + std::countr_zero(columns[k]));
                right = std::max(right, (k0 + k) * 64 + 63 - std::countl_zero(columns[k]));
            }
        }
        x0 = left;
        x1 = right + 1;
        y0 = top;
        y1 = bottom + 1;
        return true;
    }

    void cover(int x0, int y0, int x1, int y1) {
        if (!clip(x0, y0, x1, y1)) {
            return;
        }
        for (int y = y0; y < y1; ++y) {
            std::uint64_t* row = &bits_[static_cast<std::size_t>(y) * words_];
            for (int k = x0 / 64; k <= (x1 - 1) / 64; ++k) {
                row[k] |= mask(k, x0, x1);
            }
        }
    }

private:
    static constexpr int kMaxSpan = 64; // 4096 pixels

    bool clip(int& x0, int& y0, int& x1, int& y1) const {
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, width_);
        y1 = std::min(y1, height_);
        return x0 < x1 && y0 < y1;
    }
    // The bits of word k that lie in [x0, x1).
    static std::uint64_t mask(int k, int x0, int x1) {
        const int lo = std::max(x0 - k * 64, 0), hi = std::min(x1 - k * 64, 64);
        const std::uint64_t upTo = hi >= 64 ? ~0ull : (1ull << hi) - 1;
        return upTo & ~((1ull << lo) - 1);
    }

    int width_ = 0, height_ = 0, words_ = 0;
    std::vector<std::uint64_t> bits_;
};

// Moves a 1:1 blit's edges to a smaller box inside it, keeping every pixel where it was.
void trim(DrawRect& r, int x0, int y0, int x1, int y1) {
    const int cutLeft = x0 - r.x, cutRight = r.x + r.w - x1, cutTop = y0 - r.y, cutBottom = r.y + r.h - y1;
    r.srcX += r.flipX ? cutRight : cutLeft;
    r.srcY += r.flipY ? cutBottom : cutTop;
    r.srcW = r.w = x1 - x0;
    r.srcH = r.h = y1 - y0;
    r.x = x0;
    r.y = y0;
}

} // namespace

struct RenderTarget::SubmitScratch {
    struct Plan {
        Texture* texture = nullptr;
        bool drawn = true;
        DrawRect rect;
    };
    std::vector<Plan> plans;
    Coverage coverage;
};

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

RenderTarget::Texture* RenderTarget::textureFor(void* renderer, const std::shared_ptr<const Image>& image) {
    if (texturesRenderer_ != renderer) {
        releaseTextures();
        texturesRenderer_ = renderer;
    }
    Texture& t = textures_[image->id()];
    t.lastUsed = frames_;
    if (t.texture && t.version == image->version()) {
        return &t;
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
    t.modulation = 0xffffffffu;
    t.blending = true;
    t.opaque = true;
    const auto& px = image->pixels();
    for (std::size_t i = 3; i < px.size(); i += 4) {
        if (px[i] != 255) {
            t.opaque = false;
            break;
        }
    }
    return &t;
}

void RenderTarget::setModulation(Texture& t, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
                                 bool blending) {
    // The renderer records a texture's modulation with each queued draw, so setting it between draws is
    // safe; skipping repeats keeps the software renderer from rebuilding its blitter every time.
    auto* tex = static_cast<SDL_Texture*>(t.texture);
    const std::uint32_t packed =
        (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | a;
    if (t.modulation != packed) {
        SDL_SetTextureColorMod(tex, r, g, b);
        SDL_SetTextureAlphaMod(tex, a);
        t.modulation = packed;
    }
    if (t.blending != blending) {
        SDL_SetTextureBlendMode(tex, blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        t.blending = blending;
    }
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
    // Geometry without a texture (plain interface rectangles) blends by the draw mode, like textures do.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

void RenderTarget::planOcclusion(const DrawList& list) {
    const std::vector<DrawBatch>& batches = list.batches();
    auto& plans = scratch_->plans;
    Coverage& coverage = scratch_->coverage;
    coverage.reset(pixelWidth(), pixelHeight());
    const std::vector<DrawVertex>& vertices = list.vertices();
    const std::vector<int>& indices = list.indices();
    for (std::size_t i = batches.size(); i-- > 0;) {
        const DrawBatch& b = batches[i];
        auto& plan = plans[i];
        if (!plan.drawn) {
            continue;
        }
        if (b.isRect && plan.texture) {
            DrawRect& r = plan.rect;
            int x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
            if (!coverage.uncovered(x0, y0, x1, y1)) {
                plan.drawn = false;
                ++stats_.hidden;
                continue;
            }
            if (r.srcW == r.w && r.srcH == r.h &&
                (x0 != r.x || y0 != r.y || x1 != r.x + r.w || y1 != r.y + r.h)) {
                trim(r, x0, y0, x1, y1);
                ++stats_.trimmed;
            }
            if (plan.texture->opaque && r.a == 255) {
                coverage.cover(r.x, r.y, r.x + r.w, r.y + r.h);
            }
            continue;
        }
        // Triangles: skipped only when their whole bounding box (a pixel wider) is covered.
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (int k = b.firstIndex; k < b.firstIndex + b.indexCount; ++k) {
            const DrawVertex& v = vertices[static_cast<std::size_t>(indices[static_cast<std::size_t>(k)])];
            minX = std::fmin(minX, v.x);
            minY = std::fmin(minY, v.y);
            maxX = std::fmax(maxX, v.x);
            maxY = std::fmax(maxY, v.y);
        }
        if (minX > maxX || minX < -1e6f || minY < -1e6f || maxX > 1e6f || maxY > 1e6f) {
            continue;
        }
        int x0 = static_cast<int>(std::floor(minX)) - 1, y0 = static_cast<int>(std::floor(minY)) - 1;
        int x1 = static_cast<int>(std::ceil(maxX)) + 2, y1 = static_cast<int>(std::ceil(maxY)) + 2;
        if (!coverage.uncovered(x0, y0, x1, y1)) {
            plan.drawn = false;
            ++stats_.hidden;
        }
    }
}

void RenderTarget::submit(const DrawList& list) {
    stats_ = {};
    void* renderer = nativeRenderer();
    if (!renderer || list.indices().empty()) {
        return;
    }
    if (!scratch_) {
        scratch_ = std::make_unique<SubmitScratch>();
    }
    auto* sdl = static_cast<SDL_Renderer*>(renderer);
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.vertices().data());
    const int vertexCount = static_cast<int>(list.vertices().size());
    const std::vector<DrawBatch>& batches = list.batches();
    auto& plans = scratch_->plans;
    plans.assign(batches.size(), {});
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const DrawBatch& b = batches[i];
        if (b.image) {
            plans[i].texture = textureFor(renderer, b.image);
            plans[i].drawn = plans[i].texture != nullptr;
        }
        if (b.isRect) {
            plans[i].rect = b.rect;
            plans[i].drawn = plans[i].drawn && b.rect.a > 0;
        }
        if (b.isTurned) {
            plans[i].drawn = plans[i].drawn && b.turned.a > 0;
        }
    }
    if (blitRects_) {
        // Only blits cover: rasterised triangles may leave edge pixels the blit would have written.
        planOcclusion(list);
    }
    for (std::size_t i = 0; i < batches.size();) {
        const DrawBatch& b = batches[i];
        const auto& plan = plans[i];
        Texture* t = plan.texture;
        if (!plan.drawn) {
            ++i;
            continue;
        }
        auto* tex = t ? static_cast<SDL_Texture*>(t->texture) : nullptr;
        if (b.isRect && blitRects_ && tex) {
            ++i;
            const DrawRect& r = plan.rect;
            // An opaque picture at full alpha covers what is below: copying is the same as blending.
            setModulation(*t, r.r, r.g, r.b, r.a, !(t->opaque && r.a == 255));
            const SDL_Rect src{r.srcX, r.srcY, r.srcW, r.srcH};
            const SDL_FRect dst{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                                static_cast<float>(r.h)};
            int result;
            if (r.flipX || r.flipY) {
                const int flip = (r.flipX ? SDL_FLIP_HORIZONTAL : 0) | (r.flipY ? SDL_FLIP_VERTICAL : 0);
                result = SDL_RenderCopyExF(sdl, tex, &src, &dst, 0.0, nullptr,
                                           static_cast<SDL_RendererFlip>(flip));
            } else {
                result = SDL_RenderCopyF(sdl, tex, &src, &dst);
            }
            ++stats_.blits;
            stats_.blitPixels += static_cast<std::int64_t>(r.w) * r.h;
            if (result != 0) {
                Log::warning("draw failed: %s", SDL_GetError());
            }
            continue;
        }
        if (b.isTurned && blitRects_ && tex) {
            ++i;
            const DrawTurnedRect& r = b.turned;
            setModulation(*t, r.r, r.g, r.b, r.a, true);
            const SDL_Rect src{r.srcX, r.srcY, r.srcW, r.srcH};
            const SDL_FRect dst{r.x, r.y, r.w, r.h};
            ++stats_.turnedCopies;
            if (SDL_RenderCopyExF(sdl, tex, &src, &dst, r.angle, nullptr, SDL_FLIP_NONE) != 0) {
                Log::warning("draw failed: %s", SDL_GetError());
            }
            continue;
        }
        // One call for the whole run of this texture's geometry (rects included when they are not blitted).
        int count = b.indexCount;
        std::size_t j = i + 1;
        while (j < batches.size() && batches[j].image == b.image && plans[j].drawn &&
               !((batches[j].isRect || batches[j].isTurned) && blitRects_) &&
               batches[j].firstIndex == b.firstIndex + count) {
            count += batches[j].indexCount;
            ++j;
        }
        i = j;
        if (t) {
            // Vertex colours carry the tint here; a modulation left from a blit must not add to it.
            setModulation(*t, 255, 255, 255, 255, true);
        }
        ++stats_.geometryCalls;
        if (SDL_RenderGeometry(sdl, tex, vertices, vertexCount, list.indices().data() + b.firstIndex,
                               count) != 0) {
            Log::warning("draw failed: %s", SDL_GetError());
        }
    }
}

} // namespace hx
