#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hx {

// Decoded pixels in memory: RGBA, 8 bits per channel, rows from the top. Every image has an id of its
// own, so renderers can cache one texture per image (and drop it once unused); changing the pixels
// bumps the version, which makes cached textures refresh.
class Image {
public:
    Image(int width, int height);
    Image(int width, int height, std::vector<std::uint8_t> rgba);
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image() = default;

    // PNG or JPEG bytes (decoded by SDL_image); nullptr and an error on bad data.
    static std::shared_ptr<Image> decode(std::string_view bytes, std::string_view nameForLog = "image");
    // One object of an archive ("AB/cards.tu", "Front"); nullptr and an error when missing or bad.
    static std::shared_ptr<Image> load(const std::string& archive, std::string_view object);
    // A width x height image of one colour (tests, placeholders, particles).
    static std::shared_ptr<Image> solid(int width, int height, Color colour);

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint64_t id() const { return id_; }
    std::uint32_t version() const { return version_; }

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Write access; call touch() afterwards so cached textures are rebuilt.
    std::vector<std::uint8_t>& mutablePixels() { return pixels_; }
    void touch() { ++version_; }

    // Pixel (x, y) from the top left; transparent black outside the image.
    Color pixel(int x, int y) const;
    std::uint8_t alpha(int x, int y) const;
    void setPixel(int x, int y, Color c);

private:
    int width_;
    int height_;
    std::uint64_t id_;
    std::uint32_t version_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace hx
