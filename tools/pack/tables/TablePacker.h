#pragma once

// The table half of the content packer: reads content/tables/<Holder>.json into the game's own table
// records, runs the content rules on them, and hands back one packed object per table (the record as
// JSON, enums by name) for the archive the game takes it from.

#include "tools/pack/PackTypes.h"

#include <filesystem>
#include <vector>

namespace hexpack {

// `contentDir` is the content folder (the one holding tables/). True when every table read and passed.
bool packTables(const std::filesystem::path& contentDir, const AssetIndex& assets,
                std::vector<PackedObject>& out, Diagnostics& diag);

// The same reading and checks without producing anything (hexpack --check).
bool checkTablesOnly(const std::filesystem::path& contentDir, const AssetIndex& assets, Diagnostics& diag);

} // namespace hexpack
