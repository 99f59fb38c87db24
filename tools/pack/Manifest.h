#pragma once

// content/archives.json: which archives the game opens and what each holds.
//   { "archives": [ { "name": "AB/chess.wenjian", "members": [
//       { "name": "piece_fire.png", "recipe": "art/pieces/piece.json", "params": { ... } },
//       { "name": "click1.wav", "audio": "audio/ui/click1.json" },
//       { "name": "font.ttc", "file": "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" },
//       { "name": "README.txt", "text": "..." },
//       { "tables": true } ] } ] }
// "file" paths are relative to the content folder unless absolute. Archives are packed in this order.

#include "tools/pack/PackTypes.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace hexpack {

struct MemberSpec {
    enum class Kind { Recipe, Audio, File, Text, Tables };
    Kind kind = Kind::File;
    std::string name;   // object name in the archive (empty for Tables)
    std::string source; // recipe/audio/file path as written, or the text itself
    nlohmann::json params;
    int row = 0; // index in the archive's members, for messages
};

struct ArchiveSpec {
    std::string name;
    std::vector<MemberSpec> members;
    int row = 0;
};

class Manifest {
public:
    // Reports every problem to `diag` (file = the manifest path); nullopt if any.
    static std::optional<Manifest> load(const std::filesystem::path& file, Diagnostics& diag);
    static std::optional<Manifest> parse(const nlohmann::json& json, const std::string& file,
                                         Diagnostics& diag);

    const std::vector<ArchiveSpec>& archives() const { return archives_; }
    const ArchiveSpec* find(const std::string& archive) const;

private:
    std::vector<ArchiveSpec> archives_;
};

} // namespace hexpack
