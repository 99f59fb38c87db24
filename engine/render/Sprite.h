#pragma once

#include "engine/core/Math.h"
#include "engine/render/Image.h"

#include <memory>
#include <string>
#include <string_view>

namespace hx {

// A picture cut out of an image: a pixel rectangle (from the image's top left), a pivot (0..1 of the
// rectangle, from its bottom left; the object's position sits there) and a scale in pixels per world
// unit. Borders (pixels, left / bottom / right / top) keep their size when the sprite is drawn sliced.
struct Sprite {
    std::shared_ptr<const Image> image;
    int x = 0, y = 0, w = 0, h = 0;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

    // The whole image, pivot in the centre.
    static std::shared_ptr<Sprite> fromImage(std::shared_ptr<const Image> image,
                                             float pixelsPerUnit = 100.0f);

    // Size in world units.
    Vec2 worldSize() const { return {w / pixelsPerUnit, h / pixelsPerUnit}; }
    bool valid() const { return image && w > 0 && h > 0; }
};

// Sprites by name, so components can refer to them by the string authored in content:
// "AB/cards.tu:Front" is the whole picture "Front" of archive "AB/cards.tu", "AB/cards.tu:Atlas#0,0,64,32"
// a rectangle (x, y, w, h) of it. Decoded images are shared between every sprite cut from them.
// Sprites made in code are added under a name of their own. Main thread only.
class Sprites {
public:
    // The sprite, loaded on first use; nullptr (logged once per name) when it cannot be made.
    static std::shared_ptr<Sprite> get(std::string_view name);
    static void add(std::string name, std::shared_ptr<Sprite> sprite);
    static void addImage(std::string archiveAndObject, std::shared_ptr<const Image> image);
    static void clear();
    // Forgets every sprite and picture nothing else holds: after a scene change the old scene's pictures
    // (and, once their textures are evicted, their textures) leave memory. Held ones stay shared.
    static void releaseUnused();
};

} // namespace hx
