#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hx {

// The ordered sorting layers: a renderer in a later layer draws over one in an earlier layer whatever
// their orders. Renderers name their layer; an unknown name is logged once and sorts as "Default".
class SortingLayers {
public:
    // "Background", "Default", "Units", "UI", "Teach" until set.
    static const std::vector<std::string>& names();
    static void set(std::vector<std::string> names);
    static void reset();
    // Position of the layer in the list (the sort key); Default's position for an unknown name.
    static int id(std::string_view name);
    // Bumped by set(), so renderers can cache their layer's id.
    static std::uint32_t version();
};

} // namespace hx
