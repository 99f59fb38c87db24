// Arbitrary bytes as a profile (current and old form). Whatever parses must write back and parse again to
// the same record; its tower records must read without harm, and mending them must settle at once, as
// must the range checks of loading.

#include "FuzzSupport.h"
#include "engine/platform/Log.h"
#include "engine/platform/RecordJson.h"
#include "game/data/FileDate.h"
#include "game/data/FileDateNew.h"
#include "game/data/LoadClamps.cpp" // built in: fuzz targets link the engine only
#include "game/data/SaveTexts.cpp"
#include "game/data/SaveTexts.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

template <class T> void roundTrip(std::string_view text) {
    std::optional<T> first = hx::parseRecord<T>(text);
    if (!first) {
        return;
    }
    const std::string written = hx::toJson(*first);
    std::optional<T> second = hx::parseRecord<T>(written);
    if (!second || !(*second == *first) || hx::toJson(*second) != written) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hxfuzz::quietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    roundTrip<FileDateNew>(text);
    roundTrip<FileDate>(text);

    if (std::optional<FileDateNew> profile = hx::parseRecord<FileDateNew>(text)) {
        FileDateNew checked = *profile;
        LoadChecks::checkProfile(checked, 2, {});
        if (LoadChecks::checkProfile(checked, 2, {}) != 0) {
            std::abort();
        }
        std::vector<std::string> dates = profile->Dates;
        const SaveTexts::TowerRecords before = SaveTexts::readTowerRecords(dates);
        SaveTexts::ensureTowerRecords(dates);
        const SaveTexts::TowerRecords after = SaveTexts::readTowerRecords(dates);
        if (!after.hasMaxRank || !after.hasShopOption || !after.hasJobLock || !after.hasShopPoint ||
            SaveTexts::ensureTowerRecords(dates)) {
            std::abort();
        }
        // Mending only adds zeros where nothing readable was: what was read stays.
        if ((before.hasShopPoint && before.PataShopPoint != after.PataShopPoint) ||
            (before.hasMaxRank && before.PataMaxRank != after.PataMaxRank)) {
            std::abort();
        }
    }
    return 0;
}
