#pragma once

// The effect templates: every ".json" member of the effect archives must read as a template with the
// game's component types, and every asset reference in it ("AB/x:y") must name an object of the pack.

#include "tools/pack/Manifest.h"
#include "tools/pack/PackTypes.h"

#include <filesystem>

namespace hexpack {

void checkEffectTemplates(const Manifest& manifest, const std::filesystem::path& content,
                          const AssetIndex& index, Diagnostics& diag);

} // namespace hexpack
