/*
 * Resolves sprite names to shared Sprite objects through one registry. A lookup tries finished
 * sprites, then names known to have failed, and only then obtains the image, cuts the optional
 * rectangle and stores the result. Images are cached separately under the part before '#', so
 * several rectangles share one decode. The registry has no lock.
 */
#include "engine/render/Sprite.h"

#include "engine/core/StaticState.h"
#include "engine/platform/Log.h"

#include <charconv>
#include <map>
#include <set>

namespace hx {

// A null image gives a sprite of size 0 by 0, which valid() rejects. A scale of zero or less
// becomes 100, since worldSize() divides by it.
std::shared_ptr<Sprite> Sprite::fromImage(std::shared_ptr<const Image> image, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    if (image) {
        s->w = image->width();
        s->h = image->height();
    }
    s->image = std::move(image);
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return s;
}

namespace {

struct Registry {
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::map<std::string, std::shared_ptr<const Image>, std::less<>> images;
    std::set<std::string, std::less<>> failed;
};

Registry& registry() {
    static Registry r;
    static const StaticReset reset(&r, [] { Sprites::clear(); });
    return r;
}

// "x,y,w,h" -> four non-negative integers.
bool parseRect(std::string_view text, int out[4]) {
    for (int i = 0; i < 4; ++i) {
        auto comma = text.find(',');
        // The first three parts must end in a comma and the last takes all that remains, so
        // "0,0,64,32,5" fails: from_chars stops at the comma, before the end of the part.
        std::string_view part = i < 3 ? text.substr(0, comma) : text;
        if ((i < 3 && comma == std::string_view::npos) || part.empty()) {
            return false;
        }
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out[i]);
        if (ec != std::errc() || end != part.data() + part.size() || out[i] < 0) {
            return false;
        }
        if (i < 3) {
            text.remove_prefix(comma + 1);
        }
    }
    return true;
}

std::shared_ptr<const Image> imageFor(Registry& r, std::string_view archiveAndObject) {
    if (auto it = r.images.find(archiveAndObject); it != r.images.end()) {
        return it->second;
    }
    // Splits at the last colon, so the archive part may itself contain one; both sides must be
    // non-empty.
    auto colon = archiveAndObject.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == archiveAndObject.size()) {
        return nullptr;
    }
    auto image =
        Image::load(std::string(archiveAndObject.substr(0, colon)), archiveAndObject.substr(colon + 1));
    if (image) {
        r.images.emplace(std::string(archiveAndObject), image);
    }
    return image;
}

std::shared_ptr<Sprite> make(Registry& r, std::string_view name) {
    auto hash = name.find('#');
    auto image = imageFor(r, name.substr(0, hash));
    if (!image) {
        return nullptr;
    }
    auto sprite = Sprite::fromImage(image);
    if (hash != std::string_view::npos) {
        // The rectangle may touch the image's border: in an image 64 pixels wide, x 32 with w 32
        // passes and w 33 fails.
        int rect[4];
        if (!parseRect(name.substr(hash + 1), rect) || rect[0] + rect[2] > image->width() ||
            rect[1] + rect[3] > image->height()) {
            Log::error("sprite %.*s: bad rectangle", static_cast<int>(name.size()), name.data());
            return nullptr;
        }
        sprite->x = rect[0];
        sprite->y = rect[1];
        sprite->w = rect[2];
        sprite->h = rect[3];
    }
    return sprite;
}

} // namespace

std::shared_ptr<Sprite> Sprites::get(std::string_view name) {
    Registry& r = registry();
    if (name.empty()) {
        return nullptr;
    }
    if (auto it = r.sprites.find(name); it != r.sprites.end()) {
        return it->second;
    }
    if (r.failed.count(name)) {
        return nullptr;
    }
    auto sprite = make(r, name);
    if (!sprite) {
        Log::error("sprite %.*s cannot be loaded", static_cast<int>(name.size()), name.data());
        r.failed.emplace(name);
        return nullptr;
    }
    r.sprites.emplace(std::string(name), sprite);
    return sprite;
}

void Sprites::add(std::string name, std::shared_ptr<Sprite> sprite) {
    Registry& r = registry();
    r.failed.erase(name);
    r.sprites[std::move(name)] = std::move(sprite);
}

void Sprites::addImage(std::string archiveAndObject, std::shared_ptr<const Image> image) {
    Registry& r = registry();
    // Any failed name may refer to this picture, with or without a rectangle, so all of them get
    // another try. Sprites already made keep the image they hold.
    r.failed.clear();
    r.images[std::move(archiveAndObject)] = std::move(image);
}

void Sprites::releaseUnused() {
    Registry& r = registry();
    // Sprites go first because they hold their images; dropping them can bring an image's count
    // down to 1, the registry's own reference.
    std::erase_if(r.sprites, [](const auto& entry) { return entry.second.use_count() == 1; });
    std::erase_if(r.images, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void Sprites::clear() {
    Registry& r = registry();
    r.sprites.clear();
    r.images.clear();
    r.failed.clear();
}

} // namespace hx
