/*
 * Reads a renderer's output back into an Image, encodes an Image as PNG in memory and writes the
 * result to disk. savePng builds on encodePng and takes an empty string as its failure signal,
 * while read works independently of both.
 */
#include "engine/render/FrameCapture.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>

namespace hx {

std::shared_ptr<Image> FrameCapture::read(void* sdlRenderer, int width, int height) {
    if (!sdlRenderer || width <= 0 || height <= 0) {
        return nullptr;
    }
    auto image = std::make_shared<Image>(width, height);
    // The null rectangle means the whole render target, so width and height must be its size: the
    // buffer holds exactly width * height * 4 bytes, with no padding between rows.
    if (SDL_RenderReadPixels(static_cast<SDL_Renderer*>(sdlRenderer), nullptr, SDL_PIXELFORMAT_RGBA32,
                             image->mutablePixels().data(), width * 4) != 0) {
        Log::error("cannot read the frame back: %s", SDL_GetError());
        return nullptr;
    }
    // Frames are opaque; some renderers leave the alpha byte undefined.
    auto& px = image->mutablePixels();
    for (std::size_t i = 3; i < px.size(); i += 4) {
        px[i] = 255;
    }
    image->touch();
    return image;
}

std::string FrameCapture::encodePng(const Image& image) {
    // The surface borrows the image's pixels without copying them, so the image must outlive it,
    // and freeing the surface leaves them alone. SDL takes a non-const pointer, hence the cast.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels().data()), image.width(),
                                           image.height(), 32, image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::error("cannot encode a frame: %s", SDL_GetError());
        return {};
    }
    // PNG never grows much beyond the raw pixels (stored deflate blocks, a filter byte per row).
    std::string buffer(
        static_cast<std::size_t>(image.width()) * image.height() * 4 + image.height() * 8 + 65536, '\0');
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    std::string out;
    if (rw && IMG_SavePNG_RW(surface, rw, 0) == 0) {
        // The stream position after saving is the PNG's length; the rest of the buffer is unused
        // filler. It has to be read before the stream is closed, which is why the save call is
        // told not to close it.
        out.assign(buffer.data(), static_cast<std::size_t>(SDL_RWtell(rw)));
    } else {
        Log::error("cannot encode a frame as PNG: %s", IMG_GetError());
    }
    if (rw) {
        SDL_RWclose(rw);
    }
    SDL_FreeSurface(surface);
    return out;
}

bool FrameCapture::savePng(const Image& image, const std::string& path) {
    std::string png = encodePng(image);
    if (png.empty()) {
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        // The error code keeps this from throwing and is not examined: if the folder could not be
        // made, the write below fails and is logged.
        std::filesystem::create_directories(parent, ec);
    }
    if (!Files::writeSync(path, png)) {
        Log::error("cannot write the frame to %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace hx
