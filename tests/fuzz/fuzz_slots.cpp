// Arbitrary bytes as the slot index. Whatever parses must write back and parse again to the same record,
// and the range checks of loading must settle it at once.

#include "FuzzSupport.h"
#include "engine/platform/Log.h"
#include "engine/platform/RecordJson.h"
#include "game/data/FileSave.h"
#include "game/data/LoadClamps.cpp" // built in: fuzz targets link the engine only

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hxfuzz::quietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<FileSave> first = hx::parseRecord<FileSave>(text);
    if (!first) {
        return 0;
    }
    const std::string written = hx::toJson(*first);
    std::optional<FileSave> second = hx::parseRecord<FileSave>(written);
    if (!second || !(*second == *first) || hx::toJson(*second) != written) {
        std::abort();
    }
    FileSave checked = *first;
    LoadChecks::checkIndex(checked);
    if (LoadChecks::checkIndex(checked) != 0) {
        std::abort();
    }
    return 0;
}
