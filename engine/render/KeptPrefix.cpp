#include "engine/render/KeptPrefix.h"

#include "engine/render/Image.h"

#include <algorithm>
#include <cstring>

namespace hx {

namespace {

// FNV-1a over the bytes of a value, then mixed: collisions between two different batches in the same
// place of two frames are what would show a stale picture, so the whole 64 bits are used.
struct Hasher {
    std::uint64_t h = 0xcbf29ce484222325ull;
    template <class T> void add(const T& v) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char c : bytes) {
            h = (h ^ c) * 0x100000001b3ull;
        }
    }
    std::uint64_t done() const {
        std::uint64_t x = h;
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdull;
        x ^= x >> 33;
        return x;
    }
};

std::size_t leadingEqual(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < n && a[i] == b[i]) {
        ++i;
    }
    return i;
}

// Pixels a batch covers at most (its box on the target), for the worth-keeping test.
double batchArea(const DrawList& list, const DrawBatch& b) {
    if (b.isRect) {
        return static_cast<double>(b.rect.w) * b.rect.h;
    }
    if (b.isTurned) {
        return static_cast<double>(b.turned.w) * b.turned.h;
    }
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int k = b.firstIndex; k < b.firstIndex + b.indexCount; ++k) {
        const DrawVertex& v =
            list.vertices()[static_cast<std::size_t>(list.indices()[static_cast<std::size_t>(k)])];
        minX = std::min(minX, v.x);
        minY = std::min(minY, v.y);
        maxX = std::max(maxX, v.x);
        maxY = std::max(maxY, v.y);
    }
    return maxX > minX && maxY > minY ? static_cast<double>(maxX - minX) * (maxY - minY) : 0.0;
}

} // namespace

std::uint64_t KeptPrefix::signature(const DrawList& list, const DrawBatch& b) {
    Hasher h;
    h.add(b.image ? b.image->id() : 0);
    h.add(b.image ? b.image->version() : 0u);
    h.add(b.isRect);
    h.add(b.isTurned);
    if (b.isRect) {
        const DrawRect& r = b.rect;
        for (int v : {r.x, r.y, r.w, r.h, r.srcX, r.srcY, r.srcW, r.srcH}) {
            h.add(v);
        }
        h.add(static_cast<unsigned>(r.flipX) | static_cast<unsigned>(r.flipY) << 1);
        h.add(std::uint32_t{r.r} << 24 | std::uint32_t{r.g} << 16 | std::uint32_t{r.b} << 8 | r.a);
    }
    if (b.isTurned) {
        const DrawTurnedRect& r = b.turned;
        for (float v : {r.x, r.y, r.w, r.h}) {
            h.add(v);
        }
        h.add(r.angle);
        for (int v : {r.srcX, r.srcY, r.srcW, r.srcH}) {
            h.add(v);
        }
        h.add(std::uint32_t{r.r} << 24 | std::uint32_t{r.g} << 16 | std::uint32_t{r.b} << 8 | r.a);
    }
    // The triangles too: a consumer may draw a rect or turned batch as its geometry.
    h.add(b.indexCount);
    for (int k = b.firstIndex; k < b.firstIndex + b.indexCount; ++k) {
        const DrawVertex& v =
            list.vertices()[static_cast<std::size_t>(list.indices()[static_cast<std::size_t>(k)])];
        h.add(v.x);
        h.add(v.y);
        h.add(std::uint32_t{v.r} << 24 | std::uint32_t{v.g} << 16 | std::uint32_t{v.b} << 8 | v.a);
        h.add(v.u);
        h.add(v.v);
    }
    return h.done();
}

KeptPrefix::Plan KeptPrefix::plan(const DrawList& list, std::uint32_t clear, int width, int height) {
    std::swap(last_, now_);
    now_.clear();
    Hasher frame;
    frame.add(clear);
    frame.add(width);
    frame.add(height);
    now_.push_back(frame.done());
    for (const DrawBatch& b : list.batches()) {
        now_.push_back(signature(list, b));
    }
    ++sinceBuilt_;

    const std::size_t stable = leadingEqual(now_, last_);
    const bool keptHolds = !kept_.empty() && leadingEqual(now_, kept_) == kept_.size();
    if (keptHolds && (stable <= kept_.size() || sinceBuilt_ < kRegrowEvery)) {
        return {keptCount(), false};
    }
    if (stable < 2) { // not even one batch the same as the frame before
        return {keptHolds ? keptCount() : 0, false};
    }
    double area = 0;
    for (std::size_t i = 0; i + 1 < stable; ++i) {
        area += batchArea(list, list.batches()[i]);
    }
    if (area < kMinCover * static_cast<double>(width) * height) {
        return {keptHolds ? keptCount() : 0, false};
    }
    return {stable - 1, true};
}

void KeptPrefix::built(std::size_t count) {
    kept_.assign(now_.begin(), now_.begin() + static_cast<std::ptrdiff_t>(std::min(count + 1, now_.size())));
    sinceBuilt_ = 0;
}

void KeptPrefix::drop() {
    kept_.clear();
    last_.clear();
    now_.clear();
}

} // namespace hx
