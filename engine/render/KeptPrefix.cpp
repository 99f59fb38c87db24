/*
 * Compares each frame's batches with the previous frame and with the kept picture, and plans
 * whether to reuse, grow, mend or redraw that picture. plan() turns the list into signatures and
 * boxes, kept in step index by index, and planRepair() looks for small changes when the picture no
 * longer matches. The plan draws nothing itself: built() must be told when the picture holds the
 * planned batches, before the next plan() replaces the frame it refers to. plan() belongs once in
 * a frame, as each call makes the preceding one the "last" frame.
 */
#include "engine/render/KeptPrefix.h"

#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hx {

namespace {

// FNV-1a over the bytes of a value, then mixed: collisions between two different batches in the same
// place of two frames are what would show a stale picture, so the whole 64 bits are used.
struct Hasher {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Hashes the raw bytes, so T must be a plain type without padding, whose bytes would be
    // indeterminate. Callers add numbers and bools one at a time rather than whole structs.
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

} // namespace

// An empty box must not take part in the min and max: its zero corners would stretch the result to
// the target's origin.
void KeptPrefix::Box::unite(const Box& b) {
    if (b.empty()) {
        return;
    }
    if (empty()) {
        *this = b;
        return;
    }
    x0 = std::min(x0, b.x0);
    y0 = std::min(y0, b.y0);
    x1 = std::max(x1, b.x1);
    y1 = std::max(y1, b.y1);
}

KeptPrefix::Box KeptPrefix::boxOf(const DrawList& list, const DrawBatch& b) {
    // Far past any target the box is cut: only the pixels on it matter, and ints must not overflow.
    constexpr float kFar = 1e6f;
    // The limits start inside out, so a batch that adds no point leaves min above max and yields
    // an empty box.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    const auto add = [&](float x, float y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    };
    if (b.isRect) {
        add(static_cast<float>(b.rect.x), static_cast<float>(b.rect.y));
        add(static_cast<float>(b.rect.x + b.rect.w), static_cast<float>(b.rect.y + b.rect.h));
    }
    if (b.isTurned) {
        // Turned about its centre: inside the circle through its corners.
        const float cx = b.turned.x + b.turned.w * 0.5f, cy = b.turned.y + b.turned.h * 0.5f;
        const float r = 0.5f * std::sqrt(b.turned.w * b.turned.w + b.turned.h * b.turned.h);
        add(cx - r, cy - r);
        add(cx + r, cy + r);
    }
    for (int k = b.firstIndex; k < b.firstIndex + b.indexCount; ++k) {
        const DrawVertex& v =
            list.vertices()[static_cast<std::size_t>(list.indices()[static_cast<std::size_t>(k)])];
        add(v.x, v.y);
    }
    if (minX > maxX || minY > maxY) {
        return {};
    }
    const auto cut = [&](float v) { return std::clamp(v, -kFar, kFar); };
    // The upper bounds are exclusive, so they get one more than the margin: a rect at x = 10, 20
    // wide, gives 9 <= x < 32.
    return {static_cast<int>(std::floor(cut(minX))) - 1, static_cast<int>(std::floor(cut(minY))) - 1,
            static_cast<int>(std::ceil(cut(maxX))) + 2, static_cast<int>(std::ceil(cut(maxY))) + 2};
}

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
    // Vertices are hashed by value, not by index, so a batch keeps its signature when others
    // before it come or go and its place in the list's arrays shifts.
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
    // The swap hands the old frame over without copying and lets the vectors reuse their storage.
    std::swap(last_, now_);
    std::swap(lastBoxes_, nowBoxes_);
    now_.clear();
    nowBoxes_.clear();
    Hasher frame;
    frame.add(clear);
    frame.add(width);
    frame.add(height);
    now_.push_back(frame.done());
    // An empty box for the frame's own entry keeps boxes and signatures at the same index; batch i
    // is at i + 1 in both.
    nowBoxes_.push_back({});
    for (const DrawBatch& b : list.batches()) {
        now_.push_back(signature(list, b));
        nowBoxes_.push_back(boxOf(list, b));
    }
    ++sinceBuilt_;

    // Both counts include the frame's own entry, so a new clear colour or target size makes them 0
    // and rules out reuse and mending alike.
    const std::size_t stable = leadingEqual(now_, last_);
    const std::size_t same = kept_.empty() ? 0 : leadingEqual(now_, kept_);
    if (!kept_.empty() && same == kept_.size()) {
        // With 4 batches kept (5 entries) and 9 stable entries, the picture grows to 8 batches and
        // only batches 4 to 7 are drawn over it. Until enough frames have passed, those are drawn
        // on top of the picture each frame.
        if (stable > kept_.size() && sinceBuilt_ >= kRegrowEvery) {
            Plan grow;
            grow.count = stable - 1;
            grow.grow = true;
            grow.extendFrom = keptCount();
            return grow;
        }
        return {keptCount(), false};
    }
    Plan mend;
    if (same >= 1 && planRepair(same, width, height, mend)) {
        damage_ = mend.damage;
        return mend;
    }
    // Returning 0 leaves kept_ alone, so the old picture can match again in a later frame.
    if (stable < 2) { // not even one batch the same as the frame before
        return {0, false};
    }
    double area = 0;
    for (std::size_t i = 1; i < stable; ++i) {
        // Overlaps count twice, since each layer costs its own blending. On 1280 x 720 the sum
        // must reach 460800 pixels.
        area += nowBoxes_[i].area();
    }
    if (area < kMinCover * static_cast<double>(width) * height) {
        return {0, false};
    }
    return {stable - 1, true};
}

namespace {

// Adds a damaged box, merging it with those it touches (a few pixels apart counts: one box redraws the
// batches under both once).
void AddDamage(std::vector<KeptPrefix::Box>& boxes, KeptPrefix::Box b) {
    constexpr int kNear = 8;
    if (b.empty()) {
        return;
    }
    // A merged box may now touch one it missed before, so the search starts over after each merge.
    // It ends because each round takes a box out of the list. A gap of 7 pixels merges, one of 8
    // does not.
    for (bool merged = true; merged;) {
        merged = false;
        const KeptPrefix::Box grown{b.x0 - kNear, b.y0 - kNear, b.x1 + kNear, b.y1 + kNear};
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (grown.overlaps(boxes[i])) {
                b.unite(boxes[i]);
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    boxes.push_back(b);
}

} // namespace

bool KeptPrefix::planRepair(std::size_t same, int width, int height, Plan& out) const {
    // Walk the picture's batches beside this frame's: where they part, the nearest place where they meet
    // again (fewest batches skipped on both sides) ends a changed run; its batches' boxes, as they were
    // and as they are, are the damage.
    const std::size_t k = kept_.size();
    const std::size_t n = now_.size();
    const KeptPrefix::Box target{0, 0, width, height};
    std::vector<Box> damage;
    const auto hurt = [&](const Box& b) {
        // Cut to the target, so changes off screen cost nothing and don't count towards the area
        // limit.
        Box c{std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, width), std::min(b.y1, height)};
        if (c.overlaps(target)) {
            AddDamage(damage, c);
        }
    };
    std::size_t i = same, j = same;
    while (i < k) {
        if (j < n && kept_[i] == now_[j]) {
            ++i;
            ++j;
            continue;
        }
        bool met = false;
        // step is the number of entries skipped on both sides together, a in the picture and b in
        // this frame. With A B C kept and A X C now, steps of 1 find no match and a = b = 1 meets
        // at C, so the old box of B and the new box of X are damaged. An inserted batch meets at a
        // = 0, b = 1, a removed one at a = 1, b = 0.
        for (std::size_t step = 1; step <= 2 * static_cast<std::size_t>(kMaxShift) && !met; ++step) {
            for (std::size_t a = 0; a <= step; ++a) {
                const std::size_t b = step - a;
                if (a > static_cast<std::size_t>(kMaxShift) || b > static_cast<std::size_t>(kMaxShift)) {
                    continue;
                }
                const bool keptEnds = i + a == k; // the changed run reaches the picture's end
                // Past the picture's last entry there is nothing left to match, so the run may end
                // anywhere in this frame. Batches from there on are simply drawn on top, and the
                // mended picture may hold fewer batches than before.
                if (keptEnds ? j + b <= n : (i + a < k && j + b < n && kept_[i + a] == now_[j + b])) {
                    for (std::size_t x = i; x < i + a; ++x) {
                        hurt(keptBoxes_[x]);
                    }
                    for (std::size_t y = j; y < j + b; ++y) {
                        hurt(nowBoxes_[y]);
                    }
                    i += a;
                    j += b;
                    met = true;
                    break;
                }
            }
        }
        if (!met) {
            return false;
        }
    }
    // Only the frame's own entry is left, so there would be no batch to keep.
    if (j < 2) {
        return false;
    }
    if (damage.size() > kMaxBoxes) {
        Box all;
        for (const Box& b : damage) {
            all.unite(b);
        }
        // The joint box also covers the ground between the changes, which can push it over the
        // area limit below.
        damage.assign(1, all);
    }
    double area = 0;
    for (const Box& b : damage) {
        area += b.area();
    }
    if (area > kMaxDamage * static_cast<double>(width) * height) {
        return false;
    }
    // j counts the frame's own entry, the batch count doesn't. out is written only on success, so
    // a failed attempt leaves the caller's plan untouched.
    out.count = j - 1;
    out.rebuild = false;
    out.repair = true;
    out.damage = std::move(damage);
    return true;
}

void KeptPrefix::built(std::size_t count) {
    // One more than count, for the frame's own entry, and no more than the frame has.
    const auto n = static_cast<std::ptrdiff_t>(std::min(count + 1, now_.size()));
    kept_.assign(now_.begin(), now_.begin() + n);
    keptBoxes_.assign(nowBoxes_.begin(), nowBoxes_.begin() + n);
    sinceBuilt_ = 0;
}

// The frame history goes too, so the next plan() finds nothing stable and a new picture is planned
// at the earliest on the one after it.
void KeptPrefix::drop() {
    kept_.clear();
    last_.clear();
    now_.clear();
    keptBoxes_.clear();
    lastBoxes_.clear();
    nowBoxes_.clear();
}

} // namespace hx
