#include "engine/render/RenderTarget.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/ClipTriangles.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/KeptCopy.h"
#include "engine/render/KeptPrefix.h"

#include <SDL.h>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <functional>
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
// Kept copies hold about this many pixels at most (24 MB); past it blits scale and turn as they draw.
constexpr std::int64_t kKeptPixelCap = 6'000'000;
// Geometry reaching farther than this outside the target is cut to it before the software renderer sees
// it (engine/render/ClipTriangles.h).
constexpr float kFarOutside = 4096;

template <class T> bool FarOutside(T x, T y, T w, T h, const ClipBox& guard) {
    const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
    return x0 < guard.x0 || y0 < guard.y0 || x0 + static_cast<float>(w) > guard.x1 ||
           y0 + static_cast<float>(h) > guard.y1;
}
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
    std::vector<DrawVertex> clipped;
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

struct RenderTarget::KeptCopies {
    struct Entry {
        Texture texture; // null until it has come in two frames running
        std::uint64_t lastSeen = 0;
        int sightings = 0;
        int width = 0, height = 0;
    };
    std::unordered_map<KeptCopyKey, Entry, KeptCopyKeyHash> entries;
    std::int64_t pixels = 0;
    ArgbPicture scratch;

    // The kept copy for `key`, made now (by `draw`) when the same key came in the frame before too;
    // nullptr while there is none.
    Entry* find(void* renderer, const std::shared_ptr<const Image>& image, const KeptCopyKey& key,
                std::uint64_t frame, const std::function<void(ArgbPicture&)>& draw);
};

void RenderTarget::releaseTextures() {
    for (auto& [id, t] : textures_) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(t.texture));
    }
    textures_.clear();
    releaseKeptCopies();
    releaseKeptPrefix();
    texturesRenderer_ = nullptr;
}

void RenderTarget::releaseKeptCopies() {
    if (!kept_) {
        return;
    }
    for (auto& [key, e] : kept_->entries) {
        if (e.texture.texture) {
            SDL_DestroyTexture(static_cast<SDL_Texture*>(e.texture.texture));
        }
    }
    kept_->entries.clear();
    kept_->pixels = 0;
}

void RenderTarget::releaseKeptPrefix() {
    if (prefixTexture_) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(prefixTexture_));
        prefixTexture_ = nullptr;
    }
    if (prefix_) {
        prefix_->drop();
    }
}

std::size_t RenderTarget::keptCopyCount() const {
    std::size_t n = 0;
    if (kept_) {
        for (const auto& [key, e] : kept_->entries) {
            n += e.texture.texture != nullptr;
        }
    }
    return n;
}

RenderTarget::KeptCopies::Entry*
RenderTarget::KeptCopies::find(void* renderer, const std::shared_ptr<const Image>& image,
                               const KeptCopyKey& key, std::uint64_t frame,
                               const std::function<void(ArgbPicture&)>& draw) {
    Entry& e = entries[key];
    if (!e.texture.texture) {
        if (e.lastSeen != frame) {
            e.sightings = e.lastSeen + 1 == frame ? e.sightings + 1 : 1;
            e.lastSeen = frame;
        }
        if (e.sightings < 2 || pixels > kKeptPixelCap) {
            return nullptr;
        }
        draw(scratch);
        SDL_Texture* tex =
            scratch.width > 0 && scratch.height > 0
                ? SDL_CreateTexture(static_cast<SDL_Renderer*>(renderer), SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STATIC, scratch.width, scratch.height)
                : nullptr;
        if (!tex) {
            e.sightings = 0; // it draws as it comes
            return nullptr;
        }
        SDL_UpdateTexture(tex, nullptr, scratch.pixels.data(), scratch.width * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        e.texture.texture = tex;
        e.texture.version = image->version();
        e.texture.image = image;
        e.texture.modulation = 0xffffffffu;
        e.texture.blending = true;
        e.texture.opaque = scratch.opaque;
        e.width = scratch.width;
        e.height = scratch.height;
        pixels += static_cast<std::int64_t>(scratch.width) * scratch.height;
    }
    e.lastSeen = e.texture.lastUsed = frame;
    return &e;
}

RenderTarget::Texture* RenderTarget::keptCopy(void* renderer, const std::shared_ptr<const Image>& image,
                                              const DrawRect* rect, const DrawTurnedRect* turned, int& w,
                                              int& h) {
    if (!kept_) {
        kept_ = std::make_unique<KeptCopies>();
    }
    KeptCopies::Entry* e = nullptr;
    if (rect) {
        e = kept_->find(renderer, image, KeptCopyKey::of(*image, *rect), frames_,
                        [&](ArgbPicture& p) { resizeToArgb(*image, *rect, p); });
        if (e) {
            w = e->width;
            h = e->height;
        }
        return e ? &e->texture : nullptr;
    }
    const KeptCopyKey exact = KeptCopyKey::of(*image, *turned);
    if ((e = kept_->find(renderer, image, exact, frames_,
                         [&](ArgbPicture& p) { turnToArgb(*image, exact, p); }))) {
        w = e->width;
        h = e->height;
        return &e->texture;
    }
    // One that changes its size every frame (a burst growing as it turns with its projectile): the copy
    // turned at the picture's own size, scaled as it is drawn, when the scale is the same both ways.
    const float sx = turned->w / static_cast<float>(turned->srcW),
                sy = turned->h / static_cast<float>(turned->srcH);
    KeptCopyKey whole = exact;
    whole.w = turned->srcW;
    whole.h = turned->srcH;
    if (std::fabs(sx - sy) > 0.01f * std::max(sx, sy) || whole == exact) {
        return nullptr;
    }
    e = kept_->find(renderer, image, whole, frames_, [&](ArgbPicture& p) { turnToArgb(*image, whole, p); });
    if (!e) {
        return nullptr;
    }
    w = std::max(1, static_cast<int>(std::lround(static_cast<float>(e->width) * sx)));
    h = std::max(1, static_cast<int>(std::lround(static_cast<float>(e->height) * sy)));
    return &e->texture;
}

void RenderTarget::touchKeptCopies(const DrawBatch& b) {
    if (!kept_ || !b.image) {
        return;
    }
    const auto touch = [&](const KeptCopyKey& key) {
        if (auto it = kept_->entries.find(key); it != kept_->entries.end() && it->second.texture.texture) {
            it->second.lastSeen = it->second.texture.lastUsed = frames_;
        }
    };
    if (b.isRect) {
        touch(KeptCopyKey::of(*b.image, b.rect));
    } else if (b.isTurned) {
        KeptCopyKey key = KeptCopyKey::of(*b.image, b.turned);
        touch(key);
        key.w = b.turned.srcW;
        key.h = b.turned.srcH;
        touch(key);
    }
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
    if (!kept_) {
        return;
    }
    for (auto it = kept_->entries.begin(); it != kept_->entries.end();) {
        KeptCopies::Entry& e = it->second;
        const bool made = e.texture.texture != nullptr;
        // One seen once and not in the frame after it will not be kept.
        if (frames_ - e.lastSeen > (made ? kEvictAfterFrames : 1) || (made && e.texture.image.expired())) {
            if (made) {
                kept_->pixels -= static_cast<std::int64_t>(e.width) * e.height;
                SDL_DestroyTexture(static_cast<SDL_Texture*>(e.texture.texture));
            }
            it = kept_->entries.erase(it);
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
    const auto byte = [](float v) {
        return static_cast<std::uint32_t>(static_cast<Uint8>(clamp01(v) * 255));
    };
    clear_ = byte(clear.r) << 24 | byte(clear.g) << 16 | byte(clear.b) << 8 | byte(clear.a);
    resetViewport(sdl);
    clearTarget(sdl);
}

void RenderTarget::resetViewport(void* renderer) {
    SDL_RenderSetViewport(static_cast<SDL_Renderer*>(renderer), nullptr);
}

void RenderTarget::clearTarget(void* renderer) {
    auto* sdl = static_cast<SDL_Renderer*>(renderer);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, static_cast<Uint8>(clear_ >> 24), static_cast<Uint8>(clear_ >> 16),
                           static_cast<Uint8>(clear_ >> 8), static_cast<Uint8>(clear_));
    SDL_RenderClear(sdl);
    // Geometry without a texture (plain interface rectangles) blends by the draw mode, like textures do.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

void RenderTarget::planOcclusion(const DrawList& list, std::size_t begin, std::size_t end) {
    const std::vector<DrawBatch>& batches = list.batches();
    auto& plans = scratch_->plans;
    Coverage& coverage = scratch_->coverage;
    coverage.reset(pixelWidth(), pixelHeight());
    const std::vector<DrawVertex>& vertices = list.vertices();
    const std::vector<int>& indices = list.indices();
    for (std::size_t i = end; i-- > begin;) {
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

bool RenderTarget::mayKeepPrefix(void* renderer) const {
    // The software renderer only: there the blending of an unchanged backdrop is most of a frame, and
    // drawing into a texture is the same drawing as into the target.
    SDL_RendererInfo info{};
    return blitRects_ && keptCopies_ &&
           SDL_GetRendererInfo(static_cast<SDL_Renderer*>(renderer), &info) == 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE) && (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

bool RenderTarget::buildKeptPrefix(void* renderer, const DrawList& list, std::size_t count) {
    auto* sdl = static_cast<SDL_Renderer*>(renderer);
    const int w = pixelWidth(), h = pixelHeight();
    if (prefixTexture_ && (prefixWidth_ != w || prefixHeight_ != h)) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(prefixTexture_));
        prefixTexture_ = nullptr;
    }
    if (!prefixTexture_) {
        prefixTexture_ = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!prefixTexture_) {
            return false;
        }
        prefixWidth_ = w;
        prefixHeight_ = h;
        SDL_SetTextureBlendMode(static_cast<SDL_Texture*>(prefixTexture_), SDL_BLENDMODE_NONE);
    }
    return drawIntoKeptPrefix(renderer, list, 0, count, true);
}

bool RenderTarget::drawIntoKeptPrefix(void* renderer, const DrawList& list, std::size_t from,
                                      std::size_t count, bool clear) {
    auto* sdl = static_cast<SDL_Renderer*>(renderer);
    if (!prefixTexture_ || SDL_SetRenderTarget(sdl, static_cast<SDL_Texture*>(prefixTexture_)) != 0) {
        return false;
    }
    if (clear) {
        clearTarget(sdl);
    }
    planOcclusion(list, from, count);
    drawRange(renderer, list, from, count);
    SDL_SetRenderTarget(sdl, nullptr);
    resetViewport(sdl);
    prefix_->built(count);
    return true;
}

bool RenderTarget::mendKeptPrefix(void* renderer, const DrawList& list, std::size_t count) {
    auto* sdl = static_cast<SDL_Renderer*>(renderer);
    if (!prefixTexture_ || SDL_SetRenderTarget(sdl, static_cast<SDL_Texture*>(prefixTexture_)) != 0) {
        return false;
    }
    auto& plans = scratch_->plans;
    const std::vector<SubmitScratch::Plan> planned(plans.begin(),
                                                   plans.begin() + static_cast<std::ptrdiff_t>(count));
    for (const KeptPrefix::Box& box : prefix_->lastDamage()) {
        std::copy(planned.begin(), planned.end(), plans.begin());
        const SDL_Rect r{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
        SDL_RenderSetClipRect(sdl, &r);
        // SDL_RenderClear ignores the clip: the box is filled with the clear colour instead.
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, static_cast<Uint8>(clear_ >> 24), static_cast<Uint8>(clear_ >> 16),
                               static_cast<Uint8>(clear_ >> 8), static_cast<Uint8>(clear_));
        SDL_RenderFillRect(sdl, &r);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        planOcclusion(list, 0, count);
        // Batches wholly outside the box leave its pixels alone: they need not even be handed over.
        for (std::size_t i = 0; i < count; ++i) {
            if (plans[i].drawn && !prefix_->boxOf(i).overlaps(box)) {
                plans[i].drawn = false;
            }
        }
        drawRange(renderer, list, 0, count);
    }
    std::copy(planned.begin(), planned.end(), plans.begin());
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderTarget(sdl, nullptr);
    resetViewport(sdl);
    prefix_->built(count);
    return true;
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
    // The leading batches that are the same as in the frames before come from the kept picture.
    std::size_t first = 0;
    if (mayKeepPrefix(renderer)) {
        if (!prefix_) {
            prefix_ = std::make_unique<KeptPrefix>();
        }
        const KeptPrefix::Plan kept = prefix_->plan(list, clear_, pixelWidth(), pixelHeight());
        bool ready = prefixTexture_ != nullptr;
        if (kept.count > 0 && kept.rebuild) {
            ready = buildKeptPrefix(renderer, list, kept.count);
        } else if (kept.count > 0 && ready && kept.repair) {
            ready = mendKeptPrefix(renderer, list, kept.count);
            stats_.keptPrefixMended = ready;
        } else if (kept.count > 0 && ready && kept.grow) {
            ready = drawIntoKeptPrefix(renderer, list, kept.extendFrom, kept.count, false);
            stats_.keptPrefixGrown = ready;
        }
        if (kept.count > 0 && ready) {
            first = kept.count;
            for (std::size_t i = 0; i < first; ++i) {
                touchKeptCopies(batches[i]); // still there when the picture has to be drawn anew
            }
            SDL_RenderCopy(static_cast<SDL_Renderer*>(renderer), static_cast<SDL_Texture*>(prefixTexture_),
                           nullptr, nullptr);
            stats_.fromKeptPrefix = static_cast<int>(first);
            stats_.keptPrefixBuilt = kept.rebuild;
        } else if (kept.count > 0) {
            releaseKeptPrefix();
        }
    } else if (prefix_ && prefix_->keptCount() > 0) {
        releaseKeptPrefix();
    }
    if (blitRects_) {
        // Only blits cover: rasterised triangles may leave edge pixels the blit would have written.
        planOcclusion(list, first, batches.size());
    }
    drawRange(renderer, list, first, batches.size());
}

void RenderTarget::drawRange(void* renderer, const DrawList& list, std::size_t begin, std::size_t end) {
    auto* sdl = static_cast<SDL_Renderer*>(renderer);
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.vertices().data());
    const int vertexCount = static_cast<int>(list.vertices().size());
    const std::vector<DrawBatch>& batches = list.batches();
    auto& plans = scratch_->plans;
    const ClipBox guard{-kFarOutside, -kFarOutside, pixelWidth() + kFarOutside, pixelHeight() + kFarOutside};
    for (std::size_t i = begin; i < end;) {
        const DrawBatch& b = batches[i];
        const auto& plan = plans[i];
        Texture* t = plan.texture;
        if (!plan.drawn) {
            ++i;
            continue;
        }
        auto* tex = t ? static_cast<SDL_Texture*>(t->texture) : nullptr;
        // Far past the target the software renderer's scaled copies draw nothing, its mirrored and turned
        // ones build pictures as large as the drawn rectangle and its rasteriser overflows: such quads go
        // as geometry cut to the target.
        const bool farOut = b.isRect ? FarOutside(plan.rect.x, plan.rect.y, plan.rect.w, plan.rect.h, guard)
                            : b.isTurned ? FarOutside(b.turned.x, b.turned.y, b.turned.w, b.turned.h, guard)
                                         : false;
        if (b.isRect && blitRects_ && tex && !farOut) {
            ++i;
            DrawRect r = plan.rect;
            stats_.scaledBlits += r.srcW != r.w || r.srcH != r.h;
            stats_.flippedBlits += r.flipX || r.flipY;
            int keptW = 0, keptH = 0;
            if (keptCopies_ && (r.srcW != r.w || r.srcH != r.h || r.flipX || r.flipY)) {
                if (Texture* copy = keptCopy(renderer, b.image, &r, nullptr, keptW, keptH)) {
                    t = copy;
                    tex = static_cast<SDL_Texture*>(copy->texture);
                    r.srcX = r.srcY = 0;
                    r.srcW = r.w;
                    r.srcH = r.h;
                    r.flipX = r.flipY = false;
                    ++stats_.fromKeptCopies;
                }
            }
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
        if (b.isTurned && blitRects_ && tex && !farOut) {
            ++i;
            const DrawTurnedRect& r = b.turned;
            ++stats_.turnedCopies;
            int w = 0, h = 0;
            if (Texture* copy = keptCopies_ ? keptCopy(renderer, b.image, nullptr, &r, w, h) : nullptr) {
                // The kept picture holds the turned rectangle about its centre.
                ++stats_.fromKeptCopies;
                setModulation(*copy, r.r, r.g, r.b, r.a, true);
                const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
                const SDL_Rect dst{static_cast<int>(std::lround(cx - w * 0.5f)),
                                   static_cast<int>(std::lround(cy - h * 0.5f)), w, h};
                if (SDL_RenderCopy(sdl, static_cast<SDL_Texture*>(copy->texture), nullptr, &dst) != 0) {
                    Log::warning("draw failed: %s", SDL_GetError());
                }
                continue;
            }
            setModulation(*t, r.r, r.g, r.b, r.a, true);
            const SDL_Rect src{r.srcX, r.srcY, r.srcW, r.srcH};
            const SDL_FRect dst{r.x, r.y, r.w, r.h};
            if (SDL_RenderCopyExF(sdl, tex, &src, &dst, r.angle, nullptr, SDL_FLIP_NONE) != 0) {
                Log::warning("draw failed: %s", SDL_GetError());
            }
            continue;
        }
        // One call for the whole run of this texture's geometry (rects included when they are not blitted).
        int count = b.indexCount;
        std::size_t j = i + 1;
        while (j < end && batches[j].image == b.image && plans[j].drawn &&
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
        const int* indices = list.indices().data() + b.firstIndex;
        if (AnyVertexOutside(list.vertices(), indices, count, guard)) {
            ++stats_.clippedGeometry;
            auto& cut = scratch_->clipped;
            cut.clear();
            ClipTriangles(list.vertices(), indices, count,
                          {-2.0f, -2.0f, pixelWidth() + 2.0f, pixelHeight() + 2.0f}, cut);
            if (!cut.empty() && SDL_RenderGeometry(sdl, tex, reinterpret_cast<const SDL_Vertex*>(cut.data()),
                                                   static_cast<int>(cut.size()), nullptr, 0) != 0) {
                Log::warning("draw failed: %s", SDL_GetError());
            }
            continue;
        }
        if (SDL_RenderGeometry(sdl, tex, vertices, vertexCount, indices, count) != 0) {
            Log::warning("draw failed: %s", SDL_GetError());
        }
    }
}

} // namespace hx
