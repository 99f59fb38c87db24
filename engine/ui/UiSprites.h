#pragma once

#include "engine/render/Sprite.h"

#include <memory>
#include <string_view>

namespace hx::ui {

// Interface pictures by name ("AB/ui.tu:skin/panel.png"): the render module's sprite, with the
// nine-slice borders of its "<name>.meta" sidecar (skin/panel.png -> skin/panel.meta) when the
// archive has one.
class UiSprites {
public:
    static std::shared_ptr<Sprite> get(std::string_view name);
    // Reads {"slice": {"left", "top", "right", "bottom"}} into the sprite; false when malformed.
    static bool applyMeta(std::string_view json, Sprite& sprite);
};

} // namespace hx::ui
