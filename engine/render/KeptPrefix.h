#pragma once

#include "engine/render/DrawList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hx {

// Most of a battle screen is the same frame after frame (the backdrop, the board's frame, the slots, the
// panels) and comes first in the draw order, under whatever moves. On the software renderer that
// unchanged first part costs most of the frame's blending, so the render target draws it once into a
// picture of the whole target and copies that picture each frame instead, until one of its batches
// changes. This class decides, without touching the renderer, how many leading batches the kept picture
// holds: a batch is described by a signature of everything that decides its pixels (picture and its
// version, rectangles, colours, vertices), and a run of leading batches is kept once it has come the
// same in two frames running (like kept copies: what changes every frame is not worth keeping).
class KeptPrefix {
public:
    struct Plan {
        std::size_t count = 0; // leading batches drawn from the kept picture; 0: draw every batch
        bool rebuild = false;  // the picture must be drawn anew from those batches first
    };

    // This frame's list, cleared to `clear` (RGBA bytes) on a target of width x height pixels.
    Plan plan(const DrawList& list, std::uint32_t clear, int width, int height);
    // The kept picture now holds the first `count` batches of the frame last planned.
    void built(std::size_t count);
    // The picture is gone (renderer changed, kept copies turned off): nothing is kept.
    void drop();
    std::size_t keptCount() const { return kept_.empty() ? 0 : kept_.size() - 1; }

    // Everything about a batch that decides the pixels it draws.
    static std::uint64_t signature(const DrawList& list, const DrawBatch& batch);

    // A run is kept only when its batches cover at least this share of the target (in pixels, summed):
    // less is not worth a full-target copy.
    static constexpr double kMinCover = 0.5;
    // A kept run that the frames have since outgrown is redrawn longer at most this often (frames).
    static constexpr int kRegrowEvery = 30;

private:
    // Element 0 is the frame's own (clear colour and size), then one per batch.
    std::vector<std::uint64_t> now_, last_, kept_;
    int sinceBuilt_ = 0;
};

} // namespace hx
