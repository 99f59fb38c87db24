// Arbitrary bytes as a run save (current and old form). Whatever parses must write back and parse again
// to the same record; its text records must read without harm and the counters must survive their own
// record; the range checks of loading must settle it at once (a second pass changes nothing).

#include "FuzzSupport.h"
#include "engine/platform/Log.h"
#include "engine/platform/RecordJson.h"
#include "game/data/LoadClamps.cpp" // built in: fuzz targets link the engine only
#include "game/data/Save.h"
#include "game/data/SaveNew.h"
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
    roundTrip<SaveNew>(text);
    roundTrip<Save>(text);

    if (std::optional<SaveNew> save = hx::parseRecord<SaveNew>(text)) {
        SaveTexts::SaveRecords records = SaveTexts::readSaveDates(save->Dates);
        (void)SaveTexts::isActII(save->Dates);
        const std::string counters = SaveTexts::pataCountRecord(records.PataCountDate);
        if (SaveTexts::readSaveDates({counters}).PataCountDate != records.PataCountDate) {
            std::abort();
        }
        const std::string friends = SaveTexts::countryRecord(records.CityFriends);
        if (SaveTexts::readSaveDates({friends}).CityFriends != records.CityFriends) {
            std::abort();
        }
        for (bool tower : {false, true}) {
            SaveNew checked = *save;
            LoadChecks::checkSave(checked, tower, {});
            if (LoadChecks::checkSave(checked, tower, {}) != 0) {
                std::abort();
            }
        }
    }
    return 0;
}
