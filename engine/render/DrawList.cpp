#include "engine/render/DrawList.h"

#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace hx {

namespace {

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f);
}

// Texture coordinate -> whole image pixel, if it is one (sprite rectangles are; anything else would be
// resampled differently by a blit than by the rasteriser).
bool wholePixel(float uv, int size, int& out) {
    const float p = uv * static_cast<float>(size);
    const float r = std::round(p);
    if (std::fabs(p - r) > 0.01f || r < 0 || r > static_cast<float>(size)) {
        return false;
    }
    out = static_cast<int>(r);
    return true;
}

// The blit form of a projected quad (corners bottom left, bottom right, top right, top left), if it
// has one: upright edges and texture corners on whole pixels. Edges are rounded to the nearest pixel
// boundary, which is where the rasteriser's pixel-centre rule puts them too.
bool rectOf(const DrawVertex* v, const Image& image, DrawRect& out) {
    constexpr float kEps = 0.01f;
    if (std::fabs(v[0].y - v[1].y) > kEps || std::fabs(v[3].y - v[2].y) > kEps ||
        std::fabs(v[0].x - v[3].x) > kEps || std::fabs(v[1].x - v[2].x) > kEps) {
        return false;
    }
    const float left = std::fmin(v[0].x, v[1].x), right = std::fmax(v[0].x, v[1].x);
    const float top = std::fmin(v[0].y, v[3].y), bottom = std::fmax(v[0].y, v[3].y);
    // Far outside the target the int conversion would overflow; the rasteriser clips those fine.
    if (left < -1e6f || right > 1e6f || top < -1e6f || bottom > 1e6f) {
        return false;
    }
    const int x0 = static_cast<int>(std::lround(left)), x1 = static_cast<int>(std::lround(right));
    const int y0 = static_cast<int>(std::lround(top)), y1 = static_cast<int>(std::lround(bottom));
    int u0, u1, vBottom, vTop;
    if (x1 <= x0 || y1 <= y0 || !wholePixel(v[0].u, image.width(), u0) ||
        !wholePixel(v[1].u, image.width(), u1) || !wholePixel(v[0].v, image.height(), vBottom) ||
        !wholePixel(v[3].v, image.height(), vTop) || u0 == u1 || vBottom == vTop) {
        return false;
    }
    out.x = x0;
    out.y = y0;
    out.w = x1 - x0;
    out.h = y1 - y0;
    out.srcX = std::min(u0, u1);
    out.srcY = std::min(vBottom, vTop);
    out.srcW = std::abs(u1 - u0);
    out.srcH = std::abs(vBottom - vTop);
    // Mirrored when the picture runs against the screen: u falling to the right, v rising upwards.
    out.flipX = (v[1].x > v[0].x) != (u1 > u0);
    const bool bottomBelowTop = v[0].y > v[3].y; // SDL rows grow downwards
    out.flipY = bottomBelowTop != (vBottom > vTop);
    out.r = v[0].r;
    out.g = v[0].g;
    out.b = v[0].b;
    out.a = v[0].a;
    return true;
}

// The rotated-copy form of a projected quad (corners bottom left, bottom right, top right, top left),
// if it has one: a rectangle (within a hundredth of a pixel), not mirrored on the target, with the
// picture the right way round in the image and its corners on whole pixels.
bool turnedOf(const DrawVertex* v, const Image& image, DrawTurnedRect& out) {
    constexpr float kEps = 0.01f;
    const float ax = v[1].x - v[0].x, ay = v[1].y - v[0].y; // along the bottom edge
    const float bx = v[3].x - v[0].x, by = v[3].y - v[0].y; // up the left edge
    const float w = std::sqrt(ax * ax + ay * ay), h = std::sqrt(bx * bx + by * by);
    if (w < 1 || h < 1 || w > 1e5f || h > 1e5f) {
        return false;
    }
    // Opposite corner where a parallelogram puts it, and square corners.
    if (std::fabs(v[0].x + ax + bx - v[2].x) > kEps || std::fabs(v[0].y + ay + by - v[2].y) > kEps ||
        std::fabs(ax * bx + ay * by) > kEps * w * h) {
        return false;
    }
    // Rows grow downwards on the target, so an unmirrored picture has its left edge turning
    // anticlockwise from its bottom edge there: a negative cross product.
    if (ax * by - ay * bx >= 0) {
        return false;
    }
    int u0, u1, vBottom, vTop;
    if (!wholePixel(v[0].u, image.width(), u0) || !wholePixel(v[1].u, image.width(), u1) ||
        !wholePixel(v[0].v, image.height(), vBottom) || !wholePixel(v[3].v, image.height(), vTop) ||
        u1 <= u0 || vBottom <= vTop) {
        return false;
    }
    const float cx = (v[0].x + v[2].x) * 0.5f, cy = (v[0].y + v[2].y) * 0.5f;
    out.x = cx - w * 0.5f;
    out.y = cy - h * 0.5f;
    out.w = w;
    out.h = h;
    out.angle = std::atan2(static_cast<double>(ay), static_cast<double>(ax)) * 180.0 / 3.14159265358979323846;
    out.srcX = u0;
    out.srcY = vTop;
    out.srcW = u1 - u0;
    out.srcH = vBottom - vTop;
    out.r = v[0].r;
    out.g = v[0].g;
    out.b = v[0].b;
    out.a = v[0].a;
    return true;
}

} // namespace

void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void DrawList::setView(const ViewProjection& view, int targetWidth, int targetHeight) {
    view_ = view;
    pixelSpace_ = false;
    width_ = static_cast<float>(targetWidth);
    height_ = static_cast<float>(targetHeight);
}

void DrawList::setPixelSpace(int targetWidth, int targetHeight) {
    pixelSpace_ = true;
    width_ = static_cast<float>(targetWidth);
    height_ = static_cast<float>(targetHeight);
}

bool DrawList::project(Vec3 p, DrawVertex& out) const {
    Vec3 s = p;
    if (!pixelSpace_) {
        s = view_.toScreen(p);
        if (s.z < view_.nearClip || s.z > view_.farClip) {
            return false;
        }
    }
    out.x = s.x;
    out.y = height_ - s.y; // SDL counts rows from the top
    return true;
}

bool DrawList::addTriangles(const std::shared_ptr<const Image>& image, std::span<const Vec3> points,
                            std::span<const Vec2> uvs, std::span<const Color> colours,
                            std::span<const int> indices) {
    return append(image, points, uvs, colours, indices, false);
}

bool DrawList::append(const std::shared_ptr<const Image>& image, std::span<const Vec3> points,
                      std::span<const Vec2> uvs, std::span<const Color> colours, std::span<const int> indices,
                      bool quad) {
    if (points.empty() || indices.empty() || colours.empty()) {
        return false;
    }
    const std::size_t base = vertices_.size();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        DrawVertex v{};
        if (!project(points[i], v)) {
            vertices_.resize(base);
            return false;
        }
        const Color& c = colours.size() == points.size() ? colours[i] : colours[0];
        v.r = toByte(c.r);
        v.g = toByte(c.g);
        v.b = toByte(c.b);
        v.a = toByte(c.a);
        if (i < uvs.size()) {
            v.u = uvs[i].x;
            v.v = uvs[i].y;
        }
        minX = std::fmin(minX, v.x);
        minY = std::fmin(minY, v.y);
        maxX = std::fmax(maxX, v.x);
        maxY = std::fmax(maxY, v.y);
        vertices_.push_back(v);
    }
    if (maxX < 0 || maxY < 0 || minX > width_ || minY > height_) {
        vertices_.resize(base);
        return false;
    }
    const Image* key = image.get();
    DrawRect rect;
    DrawTurnedRect turned;
    if (quad && key && rectOf(&vertices_[base], *key, rect)) {
        batches_.push_back({image, static_cast<int>(indices_.size()), 0, true, rect});
    } else if (quad && key && turnedOf(&vertices_[base], *key, turned)) {
        batches_.push_back({image, static_cast<int>(indices_.size()), 0, false, {}, true, turned});
    } else if (batches_.empty() || batches_.back().isRect || batches_.back().isTurned ||
               batches_.back().image.get() != key ||
               (key && batches_.back().image->version() != key->version())) {
        batches_.push_back({image, static_cast<int>(indices_.size()), 0, false, {}});
    }
    for (int i : indices) {
        if (i < 0 || static_cast<std::size_t>(i) >= points.size()) {
            continue;
        }
        indices_.push_back(static_cast<int>(base) + i);
    }
    batches_.back().indexCount = static_cast<int>(indices_.size()) - batches_.back().firstIndex;
    return true;
}

bool DrawList::addQuad(const std::shared_ptr<const Image>& image, const Vec3 corners[4], Vec2 uvBottomLeft,
                       Vec2 uvTopRight, Color colour) {
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    const Vec2 uvs[4] = {
        uvBottomLeft, {uvTopRight.x, uvBottomLeft.y}, uvTopRight, {uvBottomLeft.x, uvTopRight.y}};
    return append(image, std::span<const Vec3>(corners, 4), uvs, std::span<const Color>(&colour, 1), kIndices,
                  true);
}

} // namespace hx
