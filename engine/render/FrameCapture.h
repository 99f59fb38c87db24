#pragma once

#include "engine/render/Image.h"

#include <memory>
#include <string>

namespace hx {

// Getting drawn frames out of a renderer and onto disk, for both backends.
class FrameCapture {
public:
    // The renderer's current output as an image (SDL_Renderer given opaquely); nullptr on failure (logged).
    static std::shared_ptr<Image> read(void* sdlRenderer, int width, int height);
    // PNG bytes of the image (SDL_image's encoder); empty on failure (logged).
    static std::string encodePng(const Image& image);
    // Encodes and writes atomically (parent folders are made). False on failure (logged).
    static bool savePng(const Image& image, const std::string& path);
};

} // namespace hx
