#pragma once

// Every card row the game may show has a portrait: its own `Tu`, or the picture packed for its number
// (CardPortrait::NumberedObject in AB/cardtu.tu). A row with neither would show an empty window.

#include "tools/pack/PackTypes.h"

#include <filesystem>

namespace hexpack {

void checkCardPortraits(const std::filesystem::path& content, const AssetIndex& index, Diagnostics& diag);

} // namespace hexpack
