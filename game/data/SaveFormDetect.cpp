// SaveUpgrade: telling the old forms from the current ones. Kept apart from the conversions so that the
// detection can be fed arbitrary bytes on its own.

#include "engine/platform/RecordJson.h"
#include "game/data/SaveUpgrade.h"

#include <optional>
#include <string>

namespace {

// A key that is there, whatever its value.
struct Seen {
    bool present = false;
};

// What tells the forms apart; every other key is skipped unread.
struct SaveProbe {
    Seen Dates;
    Seen DeckForSave;
    HX_FIELDS(Dates, DeckForSave)
};

struct ProfileProbe {
    Seen TipsList;
    Seen Dates;
    Seen fileLogs;
    HX_FIELDS(TipsList, Dates, fileLogs)
};

} // namespace

template <> struct hx::JsonCodec<Seen> {
    static void write(JsonWriter& out, const Seen&, const JsonOptions&) { out.null(); }
    static bool read(JsonReader& in, Seen& seen, const JsonOptions&) {
        seen.present = true;
        return in.skipValue();
    }
};

SaveUpgrade::Form SaveUpgrade::detectSave(std::string_view json, std::string* error) {
    std::optional<SaveProbe> probe = hx::parseRecord<SaveProbe>(json, {}, error);
    if (!probe) {
        return Form::Unreadable;
    }
    if (probe->Dates.present) {
        return Form::Current;
    }
    return probe->DeckForSave.present ? Form::Old : Form::Unknown;
}

SaveUpgrade::Form SaveUpgrade::detectProfile(std::string_view json, std::string* error) {
    std::optional<ProfileProbe> probe = hx::parseRecord<ProfileProbe>(json, {}, error);
    if (!probe) {
        return Form::Unreadable;
    }
    if (probe->TipsList.present || probe->Dates.present) {
        return Form::Current;
    }
    return probe->fileLogs.present ? Form::Old : Form::Unknown;
}
