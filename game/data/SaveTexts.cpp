/*
 * Writes and reads the text records kept in the Dates lists: a key followed by values, joined by
 * one separator character. Run saves use SaveSeparator and profiles use ProfileSeparator, so a
 * record must be read with the separator it was written with. Writing goes through intRecord() or
 * countryRecord(); reading goes through keyOf() to choose the record, then split() and the number
 * parsing. Integer records that do not parse are logged and treated as absent, so one bad entry
 * does not stop the rest from loading.
 */
#include "game/data/SaveTexts.h"

#include "engine/core/Fields.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

using CountryType = TableEnums::CountryType;

// The countries that may stand in a friends record; both writing and reading filter by this list.
constexpr CountryType kFriendCountries[] = {CountryType::GaoTa,  CountryType::LongYa,    CountryType::MuYuan,
                                            CountryType::QiQiu,  CountryType::ShengJiao, CountryType::ShenYun,
                                            CountryType::WanLin, CountryType::YiNa};

// Digits only (the separator may be '-', so a sign cannot be part of a piece there).
std::optional<std::int64_t> parseDigits(std::string_view piece) {
    // Twelve digits always fit in 64 bits, so from_chars cannot overflow here; the narrower int
    // range is checked later by toInt().
    if (piece.empty() || piece.size() > 12) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Trailing characters as in "12a" leave end short of the piece, and a sign that from_chars
    // would accept, as in "-5", is caught by the negative check.
    if (ec != std::errc() || end != piece.data() + piece.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> toInt(std::int64_t value) {
    if (!std::in_range<int>(value)) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// Reads the pieces after the key, all or nothing: one bad piece rejects the whole record. No
// pieces at all is valid and gives an empty list.
std::optional<std::vector<int>> parseValues(std::span<const std::string_view> pieces, char separator) {
    std::vector<int> values;
    values.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::string_view piece = pieces[i];
        bool negative = false;
        // With '-' as separator, "K-3--5" arrives as "3", "", "5" and gives 3 and -5. An empty
        // piece at the end, or two in a row, has no number to negate and fails.
        if (separator == '-' && piece.empty()) {
            // "-5" joined by "-" reads as an empty piece and "5".
            if (i + 1 == pieces.size()) {
                return std::nullopt;
            }
            negative = true;
            piece = pieces[++i];
        } else if (separator != '-' && piece.starts_with('-')) {
            negative = true;
            piece.remove_prefix(1);
        }
        std::optional<std::int64_t> digits = parseDigits(piece);
        if (!digits) {
            return std::nullopt;
        }
        // The sign is applied before the range check, so -2147483648 is accepted although
        // 2147483648 is not.
        std::optional<int> value = toInt(negative ? -*digits : *digits);
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

// A short record leaves the remaining elements as they were, and surplus values are ignored, so
// records of another length still load.
template <std::size_t N> void fillFrom(std::array<int, N>& target, const std::vector<int>& values) {
    std::copy_n(values.begin(), std::min(N, values.size()), target.begin());
}

} // namespace

// Returns at least one piece, even for empty text, and keeps empty pieces: "a--b" gives "a", "",
// "b". The pieces are views into text, which must outlive them.
std::vector<std::string_view> SaveTexts::split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string_view SaveTexts::keyOf(std::string_view entry, char separator) {
    // Without a separator find() gives npos and substr() returns the whole entry, so a bare key is
    // its own key.
    return entry.substr(0, entry.find(separator));
}

// A negative value after '-' produces a doubled separator, "K--5", which parseValues() turns back
// into -5.
std::string SaveTexts::intRecord(std::string_view key, std::span<const int> values, char separator) {
    std::string out(key);
    for (int value : values) {
        out += separator;
        out += std::to_string(value);
    }
    return out;
}

// An empty result has two causes: the entry belongs to another key, which is silent, or its values
// do not parse, which is logged.
std::optional<std::vector<int>> SaveTexts::readIntRecord(std::string_view entry, std::string_view key,
                                                         char separator) {
    if (keyOf(entry, separator) != key) {
        return std::nullopt;
    }
    std::vector<std::string_view> pieces = split(entry, separator);
    // Dropping the first piece, the key, is valid because split() never returns an empty list.
    std::optional<std::vector<int>> values =
        parseValues(std::span<const std::string_view>(pieces).subspan(1), separator);
    if (!values) {
        hx::Log::warning("text record \"%.*s\" does not parse; read as absent",
                         static_cast<int>(entry.size()), entry.data());
    }
    return values;
}

bool SaveTexts::isFriendCountry(CountryType country) {
    return std::find(std::begin(kFriendCountries), std::end(kFriendCountries), country) !=
           std::end(kFriendCountries);
}

std::string SaveTexts::countryRecord(const std::vector<CountryType>& friends) {
    std::string out(Country);
    for (CountryType country : friends) {
        // Filtering first means that enumName() is dereferenced only for the listed countries.
        // With no friends left the record is just the key.
        if (!isFriendCountry(country)) {
            continue;
        }
        out += SaveSeparator;
        out += *hx::enumName(country);
    }
    return out;
}

std::string SaveTexts::pataCountRecord(const std::array<int, CounterCount>& counters) {
    return intRecord(PataCountDate, counters, SaveSeparator);
}

std::vector<std::string> SaveTexts::saveDates(std::vector<std::string> old, int actNumber,
                                              const std::vector<CountryType>& friends,
                                              const std::array<int, CounterCount>& counters) {
    // Act number 0 stores the counters, any other the friends. The record goes last because
    // readSaveDates() stops at a friends record and would miss whatever followed it.
    old.push_back(actNumber != 0 ? countryRecord(friends) : pataCountRecord(counters));
    return old;
}

// Only the key counts, so the entry matches with or without values behind it.
bool SaveTexts::isActII(const std::vector<std::string>& dates) {
    return std::any_of(dates.begin(), dates.end(),
                       [](const std::string& entry) { return keyOf(entry, SaveSeparator) == ActII; });
}

SaveTexts::SaveRecords SaveTexts::readSaveDates(const std::vector<std::string>& dates) {
    SaveRecords records;
    for (const std::string& entry : dates) {
        std::string_view key = keyOf(entry, SaveSeparator);
        if (key == PataCountDate) {
            if (std::optional<std::vector<int>> values = readIntRecord(entry, PataCountDate, SaveSeparator)) {
                fillFrom(records.PataCountDate, *values);
            }
        } else if (key == Country) {
            std::vector<std::string_view> pieces = split(entry, SaveSeparator);
            for (std::size_t i = 1; i < pieces.size(); ++i) {
                // A name that is unknown or not a friend country is dropped alone; the other names
                // in the record are kept.
                std::optional<CountryType> country = hx::enumFromName<CountryType>(pieces[i]);
                if (country && isFriendCountry(*country)) {
                    records.CityFriends.push_back(*country);
                }
            }
            break; // the friends record ends the list as the game writes it
        }
    }
    return records;
}

// Reads the whole list without stopping early, so a later readable record of a key overwrites an
// earlier one. The has flags tell a stored zero from a record that was absent or unreadable.
SaveTexts::TowerRecords SaveTexts::readTowerRecords(const std::vector<std::string>& dates) {
    TowerRecords records;
    for (const std::string& entry : dates) {
        std::string_view key = keyOf(entry, ProfileSeparator);
        // This filter lets the last branch below assume PataShopPoint without testing for it.
        if (key != PataMaxRank && key != PataShopOption && key != PataShopJobLock && key != PataShopPoint) {
            continue;
        }
        std::optional<std::vector<int>> values = readIntRecord(entry, key, ProfileSeparator);
        if (!values) {
            continue;
        }
        if (key == PataMaxRank) {
            fillFrom(records.PataMaxRank, *values);
            records.hasMaxRank = true;
        } else if (key == PataShopOption) {
            fillFrom(records.PataShopOption, *values);
            records.hasShopOption = true;
        } else if (key == PataShopJobLock) {
            fillFrom(records.PataShopJobLock, *values);
            records.hasJobLock = true;
        } else {
            // A bare key parses to no values, so front() needs this guard; the record still counts
            // as present.
            if (!values->empty()) {
                records.PataShopPoint = values->front();
            }
            records.hasShopPoint = true;
        }
    }
    return records;
}

std::string SaveTexts::maxRankRecord(int rank, int step) {
    const int values[] = {rank, step};
    return intRecord(PataMaxRank, values, ProfileSeparator);
}

std::string SaveTexts::shopOptionRecord(const std::array<int, 12>& options) {
    return intRecord(PataShopOption, options, ProfileSeparator);
}

std::string SaveTexts::jobLockRecord(const std::array<int, 2>& locks) {
    return intRecord(PataShopJobLock, locks, ProfileSeparator);
}

std::string SaveTexts::shopPointRecord(int points) {
    const int values[] = {points};
    return intRecord(PataShopPoint, values, ProfileSeparator);
}

// Overwrites every entry with this key, duplicates included, and leaves the order of the list
// alone. A result of 0 means nothing matched and the caller has to append the record itself.
int SaveTexts::replaceRecords(std::vector<std::string>& dates, std::string_view key, char separator,
                              const std::string& record) {
    int replaced = 0;
    for (std::string& entry : dates) {
        if (keyOf(entry, separator) == key) {
            entry = record;
            ++replaced;
        }
    }
    return replaced;
}

// Makes sure each of the four tower keys has a record that parses, adding or resetting to zeros
// only where none does. Returns whether the list changed; a second call straight after finds all
// four readable and returns false.
bool SaveTexts::ensureTowerRecords(std::vector<std::string>& dates) {
    const std::pair<std::string_view, std::string> defaults[] = {
        {PataMaxRank, maxRankRecord(0, 0)},
        {PataShopOption, shopOptionRecord({})},
        {PataShopJobLock, jobLockRecord({})},
        {PataShopPoint, shopPointRecord(0)},
    };
    bool changed = false;
    for (const auto& [key, zeros] : defaults) {
        bool found = false;
        bool readable = false;
        for (const std::string& entry : dates) {
            if (keyOf(entry, ProfileSeparator) == key) {
                found = true;
                // One readable copy is enough, and once it is found the remaining copies are not
                // parsed, so they log no warning.
                readable = readable || readIntRecord(entry, key, ProfileSeparator).has_value();
            }
        }
        if (readable) {
            // An unreadable copy beside a good one is skipped on reading and rewritten by the next change.
            continue;
        }
        if (found) {
            // Started over where it stands rather than appended, so no second record of the key appears.
            replaceRecords(dates, key, ProfileSeparator, zeros);
        } else {
            dates.push_back(zeros);
        }
        changed = true;
    }
    return changed;
}
