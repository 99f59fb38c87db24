/*
 * Fetches a sprite by name and fills in nine-slice borders when it carries none yet. get() splits
 * the name into an archive and a sidecar path, reads the sidecar's bytes and hands them to
 * applyMeta(), which writes the borders into the sprite. An absent sidecar is silent, a malformed
 * one is logged, and the sprite is returned either way.
 */
#include "engine/ui/UiSprites.h"

#include "engine/platform/Archives.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/Log.h"

#include <cmath>
#include <string>

namespace hx::ui {

bool UiSprites::applyMeta(std::string_view json, Sprite& sprite) {
    JsonReader r(json);
    float border[4] = {0, 0, 0, 0}; // left top right bottom
    bool sliced = false;
    std::string_view key;
    r.beginObject();
    while (r.nextKey(key)) {
        if (key != "slice") {
            r.skipValue();
            continue;
        }
        sliced = true;
        r.beginObject();
        std::string_view side;
        while (r.nextKey(side)) {
            int i = side == "left" ? 0 : side == "top" ? 1 : side == "right" ? 2 : side == "bottom" ? 3 : -1;
            if (i < 0) {
                r.skipValue();
            } else {
                r.readFloat(border[i]);
            }
        }
    }
    if (!r.finish() || !r.ok()) {
        return false;
    }
    // The values are checked before any is stored, so a malformed sidecar leaves the sprite as it
    // was. A side that the slice leaves out stays 0.
    for (float b : border) {
        // "Infinity" reads as a number; a nine-slice cannot use it any more than a negative border.
        if (!(b >= 0) || !std::isfinite(b)) {
            return false;
        }
    }
    if (sliced) {
        sprite.borderLeft = border[0];
        sprite.borderTop = border[1];
        sprite.borderRight = border[2];
        sprite.borderBottom = border[3];
    }
    return true;
}

std::shared_ptr<Sprite> UiSprites::get(std::string_view name) {
    auto sprite = Sprites::get(name);
    if (!sprite || sprite->borderLeft + sprite->borderRight + sprite->borderTop + sprite->borderBottom > 0) {
        return sprite;
    }
    auto colon = name.rfind(':');
    auto dot = name.rfind('.');
    // In "AB/ui.tu:panel" the last dot (5) belongs to the archive and lies before the colon (8);
    // without the dot < colon test the unsigned length dot - colon - 1 would wrap around.
    if (colon == std::string_view::npos || dot == std::string_view::npos || dot < colon ||
        name.find('#') != std::string_view::npos) {
        return sprite;
    }
    std::string archive(name.substr(0, colon));
    std::string meta = std::string(name.substr(colon + 1, dot - colon - 1)) + ".meta";
    Archive* a = Archives::open(archive);
    if (a && a->contains(meta)) {
        if (auto bytes = Archives::read(archive, meta); bytes && !applyMeta(*bytes, *sprite)) {
            Log::warning("ui: %s:%s is not a valid sidecar", archive.c_str(), meta.c_str());
        }
    }
    return sprite;
}

} // namespace hx::ui
