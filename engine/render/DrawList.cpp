#include "engine/render/DrawList.h"

#include "engine/render/Image.h"

namespace hx {

namespace {
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f);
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
    if (batches_.empty() || batches_.back().image.get() != key ||
        (key && batches_.back().image->version() != key->version())) {
        batches_.push_back({image, static_cast<int>(indices_.size()), 0});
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
    return addTriangles(image, std::span<const Vec3>(corners, 4), uvs, std::span<const Color>(&colour, 1),
                        kIndices);
}

} // namespace hx
