// Arbitrary bytes as a save or profile file met by the one-time upgrade. The detection must give the
// reason whenever it calls a file unreadable (the reason is logged with the file moved aside), must find
// the same bytes readable or not whichever form it looks for, and whatever it calls the old or the
// current form must be safe to read as that record.

#include "FuzzSupport.h"
#include "engine/platform/RecordJson.h"
#include "game/data/FileDate.h"
#include "game/data/FileDateNew.h"
#include "game/data/Save.h"
#include "game/data/SaveFormDetect.cpp" // built in: fuzz targets link the engine only
#include "game/data/SaveNew.h"
#include "game/data/SaveUpgrade.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using Form = SaveUpgrade::Form;

template <class Old, class Current> void readAs(Form form, std::string_view text) {
    if (form == Form::Old) {
        if (std::optional<Old> old = hx::parseRecord<Old>(text)) {
            (void)hx::toJson(*old);
        }
    } else if (form == Form::Current) {
        if (std::optional<Current> current = hx::parseRecord<Current>(text)) {
            (void)hx::toJson(*current);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string saveError;
    std::string profileError;
    const Form save = SaveUpgrade::detectSave(text, &saveError);
    const Form profile = SaveUpgrade::detectProfile(text, &profileError);
    if ((save == Form::Unreadable && saveError.empty()) ||
        (profile == Form::Unreadable && profileError.empty())) {
        std::abort();
    }
    if ((save == Form::Unreadable) != (profile == Form::Unreadable)) {
        std::abort();
    }
    if (save == Form::Missing || profile == Form::Missing) {
        std::abort(); // bytes in hand are never a missing file
    }
    readAs<Save, SaveNew>(save, text);
    readAs<FileDate, FileDateNew>(profile, text);
    return 0;
}
