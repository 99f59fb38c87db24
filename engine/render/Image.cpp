/*
 * Stores pictures as tightly packed RGBA bytes and makes them from encoded data, an archive object
 * or a single colour. load fetches the bytes and passes them to decode, which lets SDL_image read
 * the format and copies the rows across. The constructors fix the buffer at four bytes per pixel,
 * and the pixel accessors rely on that size once their bounds checks have passed.
 */
#include "engine/render/Image.h"

#include "engine/platform/Archives.h"
#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <cstring>

namespace hx {

namespace {
// The atomic increment gives each constructed image a different id, even when several threads
// construct them at once.
std::atomic<std::uint64_t> g_nextId{1};

std::uint8_t toByte(float v) {
    // The cast truncates, so adding a half rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 =
    // 128.
    return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f);
}
} // namespace

Image::Image(int width, int height) : Image(width, height, {}) {}

Image::Image(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(std::max(0, width)), height_(std::max(0, height)), id_(g_nextId.fetch_add(1)),
      pixels_(std::move(rgba)) {
    // Whatever length was handed in, short data is padded with zeros (transparent black) and long
    // data is cut. Negative sizes have already become 0, giving an empty buffer.
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4, 0);
}

std::shared_ptr<Image> Image::decode(std::string_view bytes, std::string_view nameForLog) {
    // SDL takes the length as an int, so larger input is refused before the cast below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        Log::error("image %.*s: no data", static_cast<int>(nameForLog.size()), nameForLog.data());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream to IMG_Load_RW, which closes it on failure as well.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        Log::error("image %.*s: cannot decode (%s)", static_cast<int>(nameForLog.size()), nameForLog.data(),
                   IMG_GetError());
        return nullptr;
    }
    // RGBA32 is the byte order R, G, B, A on every platform, which is what Image stores.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Released before the check, so the failure path does not leak it.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::error("image %.*s: cannot convert (%s)", static_cast<int>(nameForLog.size()), nameForLog.data(),
                   SDL_GetError());
        return nullptr;
    }
    auto image = std::make_shared<Image>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than its width * 4, while Image
    // keeps no padding.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image->pixels_.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

std::shared_ptr<Image> Image::load(const std::string& archive, std::string_view object) {
    auto bytes = Archives::read(archive, object);
    if (!bytes) {
        Log::error("image %s:%.*s: not found", archive.c_str(), static_cast<int>(object.size()),
                   object.data());
        return nullptr;
    }
    // The joined name serves only decode's log messages.
    return decode(*bytes, archive + ":" + std::string(object));
}

std::shared_ptr<Image> Image::solid(int width, int height, Color colour) {
    auto image = std::make_shared<Image>(width, height);
    const std::uint8_t px[4] = {toByte(colour.r), toByte(colour.g), toByte(colour.b), toByte(colour.a)};
    for (std::size_t i = 0; i < image->pixels_.size(); i += 4) {
        std::memcpy(image->pixels_.data() + i, px, 4);
    }
    return image;
}

Color Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color::clear();
    }
    // Rows run one after another, four bytes to a pixel: in an image 10 wide, pixel (3, 2) starts
    // at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::uint8_t Image::alpha(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        // Outside the image counts as fully transparent, in line with pixel().
        return 0;
    }
    return pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3];
}

void Image::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        // Writes outside the image are dropped, so callers may draw across its border.
        return;
    }
    std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

} // namespace hx
