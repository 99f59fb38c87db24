#pragma once

// The text records kept in the string lists of the saves and profiles: a key followed by its values, all
// joined by one separator.
//
//   run save (SaveNew::Dates, "-"):   "ActII", "Country-GaoTa-QiQiu", "PataCountDate-0-3-...-0" (17 values)
//   profile (FileDateNew::Dates, "/"): "PataMaxRank/rank/step", "PataShopOption/o0/.../o11",
//                                      "PataShopJobLock/j0/j1", "PataShopPoint/points"
//
// A record is found by cutting an entry at its separator and comparing the first piece with the key.
// Decoding never fails loudly: a record whose values do not parse is logged and read as if it were not
// there. A negative value in a "-" record is written as the separator followed by "-" and the digits
// ("PataCountDate--5"), so on reading an empty piece followed by a number is that number negated.

#include "game/data/TableEnums.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class SaveTexts {
public:
    static constexpr std::string_view ActII = "ActII";
    static constexpr std::string_view Country = "Country";
    static constexpr std::string_view PataCountDate = "PataCountDate";
    static constexpr std::string_view PataMaxRank = "PataMaxRank";
    static constexpr std::string_view PataShopOption = "PataShopOption";
    static constexpr std::string_view PataShopJobLock = "PataShopJobLock";
    static constexpr std::string_view PataShopPoint = "PataShopPoint";
    static constexpr char SaveSeparator = '-';
    static constexpr char ProfileSeparator = '/';
    static constexpr std::size_t CounterCount = 17;

    // The pieces of `text` cut at every `separator`, empty pieces kept ("a--b" gives "a", "", "b").
    static std::vector<std::string_view> split(std::string_view text, char separator);
    // The first piece of an entry: its key.
    static std::string_view keyOf(std::string_view entry, char separator);

    // `key` followed by each value, joined by `separator`.
    static std::string intRecord(std::string_view key, std::span<const int> values, char separator);
    // The values after the key, or nullopt when the entry has another key or a value does not parse (the
    // latter is logged).
    static std::optional<std::vector<int>> readIntRecord(std::string_view entry, std::string_view key,
                                                         char separator);

    // ---- Run save ----

    // The eight countries that can be friends; the others are never written.
    static bool isFriendCountry(TableEnums::CountryType country);
    // "Country" followed by the name of each friend country of `friends`, in order.
    static std::string countryRecord(const std::vector<TableEnums::CountryType>& friends);
    static std::string pataCountRecord(const std::array<int, CounterCount>& counters);

    // `old` followed by the mode's record: "Country" in a campaign (actNumber != 0), else "PataCountDate".
    static std::vector<std::string> saveDates(std::vector<std::string> old, int actNumber,
                                              const std::vector<TableEnums::CountryType>& friends,
                                              const std::array<int, CounterCount>& counters);
    // True when any entry has the key "ActII".
    static bool isActII(const std::vector<std::string>& dates);

    struct SaveRecords {
        std::array<int, CounterCount> PataCountDate = {};
        std::vector<TableEnums::CountryType> CityFriends;
        friend bool operator==(const SaveRecords&, const SaveRecords&) = default;
    };
    // Entries in order: "PataCountDate" fills the counters from 0 on (values past the 17th are ignored);
    // the first "Country" gives the friends (unknown names are skipped) and ends the reading.
    static SaveRecords readSaveDates(const std::vector<std::string>& dates);

    // ---- Profile tower records ----

    struct TowerRecords {
        std::array<int, 2> PataMaxRank = {}; // rank, step
        std::array<int, 12> PataShopOption = {};
        std::array<int, 2> PataShopJobLock = {};
        int PataShopPoint = 0;
        // Which of the four records were found readable.
        bool hasMaxRank = false;
        bool hasShopOption = false;
        bool hasJobLock = false;
        bool hasShopPoint = false;
        friend bool operator==(const TowerRecords&, const TowerRecords&) = default;
    };
    // Every readable tower record fills its values in order (a later record of the same key overwrites);
    // values past an array's length are ignored, missing ones stay 0.
    static TowerRecords readTowerRecords(const std::vector<std::string>& dates);

    static std::string maxRankRecord(int rank, int step);
    static std::string shopOptionRecord(const std::array<int, 12>& options);
    static std::string jobLockRecord(const std::array<int, 2>& locks);
    static std::string shopPointRecord(int points);

    // Replaces every entry with that key by `record`; returns how many were replaced.
    static int replaceRecords(std::vector<std::string>& dates, std::string_view key, char separator,
                              const std::string& record);
    // Each of the four tower records with no readable entry gets the record with zeros: unreadable entries
    // of that key are replaced where they stand, a missing record is appended. A key that has a readable
    // entry is left as it is. Returns true if anything changed.
    static bool ensureTowerRecords(std::vector<std::string>& dates);
};
