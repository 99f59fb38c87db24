// Arbitrary bytes as the ".meta" sidecar of an interface picture. Accepted borders must be usable for a
// nine-slice draw (finite, not negative); refused ones must leave the sprite as it was.

#include "FuzzSupport.h"
#include "engine/ui/UiSprites.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    hx::Sprite sprite;
    sprite.w = 64;
    sprite.h = 32;
    sprite.borderLeft = 1;
    sprite.borderTop = 2;
    sprite.borderRight = 3;
    sprite.borderBottom = 4;
    const bool ok = hx::ui::UiSprites::applyMeta(text, sprite);
    const float borders[] = {sprite.borderLeft, sprite.borderTop, sprite.borderRight, sprite.borderBottom};
    for (float b : borders) {
        if (!std::isfinite(b) || b < 0) {
            std::abort();
        }
    }
    if (!ok && (borders[0] != 1 || borders[1] != 2 || borders[2] != 3 || borders[3] != 4)) {
        std::abort();
    }
    return 0;
}
