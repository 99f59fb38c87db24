#pragma once

#include "engine/core/Math.h"
#include "engine/render/ViewProjection.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace hx {

class Image;

// One vertex as the renderer takes it: target pixels from the top left, colour bytes, texture
// coordinates (0..1, v down). Laid out exactly like SDL_Vertex, so the list goes to SDL as it is.
struct DrawVertex {
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
};

// A textured quad that lands on the target as an upright rectangle with one colour: it can be blitted
// (a plain copy of an image rectangle) instead of rasterised as two triangles, which on the software
// renderer is many times faster. Both rectangles are whole pixels.
struct DrawRect {
    int x = 0, y = 0, w = 0, h = 0;             // target pixels from the top left
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0; // image pixels from the top left
    bool flipX = false, flipY = false;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// A textured quad that lands on the target as a turned rectangle with one colour, unmirrored, over a
// whole-pixel image rectangle: it can be drawn as a rotated copy, which on the software renderer costs a
// fraction of rasterising its two triangles (they walk their bounding boxes through a scratch picture).
// The rectangle is the quad before turning, about its centre, in target pixels; the angle is clockwise
// on the target, in degrees.
struct DrawTurnedRect {
    float x = 0, y = 0, w = 0, h = 0;
    double angle = 0;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// A run of triangles that share a texture (none: vertex colour only). A rect batch is one quad that
// also has its blit form, a turned batch one quad that also has its rotated-copy form; their triangles
// are kept, so a consumer may draw either.
struct DrawBatch {
    std::shared_ptr<const Image> image;
    int firstIndex = 0;
    int indexCount = 0;
    bool isRect = false;
    DrawRect rect;
    bool isTurned = false;
    DrawTurnedRect turned;
};

// The frame's geometry in draw order. Points are projected on the CPU as they come in: through the
// camera set with setView (perspective divide included), or taken as pixels from the bottom left after
// setPixelSpace (screen-space interface). Primitives behind the near plane or wholly off the target
// are dropped.
class DrawList {
public:
    void clear();
    void setView(const ViewProjection& view, int targetWidth, int targetHeight);
    void setPixelSpace(int targetWidth, int targetHeight);
    const ViewProjection* view() const { return pixelSpace_ ? nullptr : &view_; }

    // A triangle list over `points`; `colours` holds one colour for all or one per point.
    // Returns false when it was culled.
    bool addTriangles(const std::shared_ptr<const Image>& image, std::span<const Vec3> points,
                      std::span<const Vec2> uvs, std::span<const Color> colours,
                      std::span<const int> indices);
    // Corners bottom left, bottom right, top right, top left; uv of the bottom-left and top-right corners.
    // A textured quad that projects to an upright rectangle over whole image pixels becomes a rect batch;
    // one that projects to a turned, unmirrored rectangle over whole image pixels a turned batch.
    bool addQuad(const std::shared_ptr<const Image>& image, const Vec3 corners[4], Vec2 uvBottomLeft,
                 Vec2 uvTopRight, Color colour);

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }

private:
    bool project(Vec3 p, DrawVertex& out) const;
    bool append(const std::shared_ptr<const Image>& image, std::span<const Vec3> points,
                std::span<const Vec2> uvs, std::span<const Color> colours, std::span<const int> indices,
                bool quad);

    ViewProjection view_;
    bool pixelSpace_ = true;
    float width_ = 0, height_ = 0;
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawBatch> batches_;
};

} // namespace hx
