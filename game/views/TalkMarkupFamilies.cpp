// The event, city message, run-log and tower families of the description markup. Their codes take no
// argument unless said; every value is shown in bold.

#include "game/views/TalkMarkup.h"

#include <cstddef>

namespace {

// The values an entry passes, taken in order; past the end they read as 0.
class ValueStream {
public:
    // The stream refers to the caller's vector without copying it, so the vector has to outlive
    // the stream. `first` skips leading fields: the run log starts at 4, the other users at 0.
    ValueStream(const std::vector<int>& values, std::size_t first) : values_(values), next_(first) {}
    int take() { return next_ < values_.size() ? values_[next_++] : 0; }

private:
    const std::vector<int>& values_;
    std::size_t next_;
};

// An index outside the list, negative included, gives "", so callers can pass numbers from entries
// and templates unchecked.
std::string textAt(const std::vector<std::string>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                         : std::string{};
}

// A short entry reads as if padded with zeros, so RunLog can address its fields by fixed position.
int entryAt(const std::vector<int>& entry, std::size_t i) {
    return i < entry.size() ? entry[i] : 0;
}

// The template of a run-log code: EventLogs[-code] for 0 and below, else the log of event `code`.
std::string logTemplate(int code, const TalkTables& tables) {
    // Code 0 reads EventLogs[0] and code -2 reads EventLogs[2]; positive codes are event numbers
    // and go to the search below.
    if (code <= 0) {
        return tables.Heroes ? textAt(tables.Heroes->EventLogs, -code) : std::string{};
    }
    if (tables.Events) {
        // The search compares EventEntry numbers, not list positions, and the first match wins. An
        // unknown number falls through to the empty template.
        for (const EventsDateBase::EventsDate& e : tables.Events->EventsDates) {
            if (e.EventNumber == code) {
                return e.log;
            }
        }
    }
    return {};
}

} // namespace

// The two country codes read fixed fields of the input and can repeat freely; `x` uses up one
// value per expansion. With Values {4, 9} the first `x` expanded shows 4, the second 9 and a third
// 0.
std::string TalkMarkup::EventText(std::string_view text, const EventInput& in, const TalkTables& tables) {
    // The codes capture this stream by reference, so it must stay alive until Expand has returned.
    ValueStream values(in.Values, 0);
    const std::vector<Code> codes = {
        {"country", false, [&](const std::string&) { return Bold(tables.CountryName(in.CellCountry)); }},
        {"enemy", false, [&](const std::string&) { return Bold(tables.CountryName(in.EnemyCountry)); }},
        {"x", false, [&](const std::string&) { return Bold(std::to_string(values.take())); }},
    };
    return Expand(text, codes);
}

std::string TalkMarkup::MessageText(std::string_view text, CardDateBase::CountryType enemyCountry,
                                    const TalkTables& tables) {
    const std::vector<Code> codes = {
        {"enemy", false, [&](const std::string&) { return Bold(tables.CountryName(enemyCountry)); }},
    };
    return Expand(text, codes);
}

// An entry holds three time numbers in fields 0 to 2, the log code in field 3 and the template's
// values from field 4 on. For {1, 2, 3, -1, 7} the line starts with 1, 2 and 3, each followed by
// its unit, then comes EventLogs[1] with 7 as its first value.
std::string TalkMarkup::RunLog(const std::vector<int>& entry, const TalkTables& tables) {
    // An empty list for `units` to refer to when there is no hero table; the three numbers then
    // appear without units.
    const std::vector<std::string> none;
    const std::vector<std::string>& units = tables.Heroes ? tables.Heroes->TimeStr : none;
    std::string line = std::to_string(entryAt(entry, 0)) + textAt(units, 0) + std::to_string(entryAt(entry, 1)) +
                       textAt(units, 1) + std::to_string(entryAt(entry, 2)) + textAt(units, 2) + "，";
    // The four codes below draw from this one stream, so values must be stored in the order in
    // which the template's codes are expanded, whatever their kind.
    ValueStream values(entry, 4);
    auto country = [&](const std::string&) { return Bold(tables.CountryName(values.take())); };
    const std::vector<Code> codes = {
        {"enemy", false, country},
        {"country", false, country},
        {"x", false, country},
        {"card", false, [&](const std::string&) { return Bold(tables.CardName(values.take())); }},
    };
    return line + Expand(logTemplate(entryAt(entry, 3), tables), codes);
}

// Country, `x` and `money` take from one shared stream: with values {2, 50}, a country code
// followed by `money` shows the name of country 2 and then 50. Reordering the codes in a template
// therefore means reordering the values too.
std::string TalkMarkup::TowerEventText(std::string_view text, const std::vector<int>& values,
                                       const TalkTables& tables) {
    ValueStream next(values, 0);
    auto number = [&](const std::string&) { return Bold(std::to_string(next.take())); };
    const std::vector<Code> codes = {
        {"country", false, [&](const std::string&) { return Bold(tables.CountryName(next.take())); }},
        {"x", false, number},
        {"money", false, number},
    };
    return Expand(text, codes);
}

std::string TalkMarkup::TowerShopText(const heroDateBase::PataShopOptionDate& option, int rank,
                                      const TalkTables& tables) {
    // A repeatable option uses its first text at whatever rank; otherwise the rank is the index,
    // and a rank outside the list leaves the text empty.
    const std::string text = textAt(option.Talk, option.IsRepeat ? 0 : rank);
    // The name codes take their number from the argument in the text, while the other three derive
    // from the rank: at rank 3, `h` shows 15, `s` shows 12 and `r` shows 3.
    const std::vector<Code> codes = {
        {"job", true, [&](const std::string& a) { return Bold(tables.JobName(ParseInt(a))); }},
        {"country", true, [&](const std::string& a) { return Bold(tables.CountryName(ParseInt(a))); }},
        {"h", false, [&](const std::string&) { return Bold(std::to_string(rank * 5)); }},
        {"s", false, [&](const std::string&) { return Bold(std::to_string(rank * 4)); }},
        {"r", false, [&](const std::string&) { return Bold(std::to_string(rank)); }},
    };
    return Expand(text, codes);
}
