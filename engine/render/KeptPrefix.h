#pragma once

#include "engine/render/DrawList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hx {

// Most of a battle screen is the same frame after frame (the backdrop, the board's frame, the slots, the
// panels) and comes first in the draw order, under whatever moves. On the software renderer that
// unchanged first part costs most of the frame's blending, so the render target draws it once into a
// picture of the whole target and copies that picture each frame instead. This class decides, without
// touching the renderer, how many leading batches the kept picture holds: a batch is described by a
// signature of everything that decides its pixels (picture and its version, rectangles, colours,
// vertices), and a run of leading batches is kept once it has come the same in two frames running (like
// kept copies: what changes every frame is not worth keeping). When a few of its batches change (a cell's
// outline on a map step, a mark hidden), the picture is mended inside the boxes they covered and cover:
// drawing it anew would draw the whole map again, a tenth of a second on the software renderer.
class KeptPrefix {
public:
    // A box of pixels on the target: x0 <= x < x1, y0 <= y < y1.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        double area() const { return empty() ? 0.0 : static_cast<double>(x1 - x0) * (y1 - y0); }
        void unite(const Box& b);
        bool overlaps(const Box& b) const {
            return !empty() && !b.empty() && b.x0 < x1 && x0 < b.x1 && b.y0 < y1 && y0 < b.y1;
        }
        friend bool operator==(const Box&, const Box&) = default;
    };
    struct Plan {
        std::size_t count = 0; // leading batches drawn from the kept picture; 0: draw every batch
        bool rebuild = false;  // the picture must be drawn anew from those batches first
        // A few batches inside the picture changed (moved, recoloured, came or went): the picture is
        // mended by drawing its batches again inside the `damage` boxes only, those they covered and
        // cover now (near ones merged).
        bool repair = false;
        std::vector<Box> damage;
        // The picture grows: batches extendFrom..count are drawn over it.
        bool grow = false;
        std::size_t extendFrom = 0;
    };

    // This frame's list, cleared to `clear` (RGBA bytes) on a target of width x height pixels.
    Plan plan(const DrawList& list, std::uint32_t clear, int width, int height);
    // The kept picture now holds the first `count` batches of the frame last planned.
    void built(std::size_t count);
    // The picture is gone (renderer changed, kept copies turned off): nothing is kept.
    void drop();
    std::size_t keptCount() const { return kept_.empty() ? 0 : kept_.size() - 1; }
    // The damaged boxes of the mend last planned.
    const std::vector<Box>& lastDamage() const { return damage_; }
    // The box batch i of the frame last planned covers at most.
    const Box& boxOf(std::size_t i) const { return nowBoxes_[i + 1]; }

    // Everything about a batch that decides the pixels it draws.
    static std::uint64_t signature(const DrawList& list, const DrawBatch& batch);
    // The pixels a batch may touch, a pixel wider on each side.
    static Box boxOf(const DrawList& list, const DrawBatch& batch);

    // A run is kept only when its batches cover at least this share of the target (in pixels, summed):
    // less is not worth a full-target copy.
    static constexpr double kMinCover = 0.5;
    // A kept run that the frames have since outgrown is drawn longer at most this often (frames).
    static constexpr int kRegrowEvery = 30;
    // A mend redraws at most this share of the target; past it the picture is drawn anew.
    static constexpr double kMaxDamage = 0.4;
    // A run of batches that came, went or changed inside the picture is looked past this far, at most.
    static constexpr int kMaxShift = 32;
    // Mended boxes at most: past it they are merged into one.
    static constexpr std::size_t kMaxBoxes = 8;

private:
    // The mend of a picture whose first `same` signatures (the frame's own included) still hold.
    bool planRepair(std::size_t same, int width, int height, Plan& out) const;

    // Element 0 is the frame's own (clear colour and size), then one per batch.
    std::vector<std::uint64_t> now_, last_, kept_;
    std::vector<Box> nowBoxes_, lastBoxes_, keptBoxes_;
    std::vector<Box> damage_;
    int sinceBuilt_ = 0;
};

} // namespace hx
