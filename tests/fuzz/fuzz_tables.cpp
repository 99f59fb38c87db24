// Any bytes as the JSON of every table holder: the strict content read and the row-by-row read the
// loader uses must both come back without crashing, and the checks must cope with whatever they left.

#include "engine/platform/RecordJson.h"
#include "game/data/TableJsonReader.h"
#include "game/data/TableSet.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const hx::JsonOptions options = TableJsonReader::contentOptions();
    TableSet strict;
    strict.forEach([&](auto& holder) { (void)hx::fromJson(text, holder, options); });
    TableSet tolerant;
    std::vector<TableIssue> issues;
    tolerant.forEach([&](auto& holder) { TableJsonReader::read(text, holder, "fuzz", issues); });
    return 0;
}
