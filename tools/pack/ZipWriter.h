#pragma once

// Writes one archive as a zip, atomically: a temp file in the same folder, renamed over the target, so a
// failed or interrupted pack never leaves a half archive for the game to open. Entries keep the given
// order and a fixed timestamp, so the same content gives the same bytes.

#include <filesystem>
#include <string>
#include <vector>

namespace hexpack {

class ZipWriter {
public:
    struct Entry {
        std::string name;
        const std::string* bytes;
    };
    // false with `error` set on failure (the target is then untouched).
    static bool write(const std::filesystem::path& target, const std::vector<Entry>& entries,
                      std::string& error);
};

} // namespace hexpack
