/*
 * Turns the counters of a fight into ritual amounts, and reads and rewrites records kept as lines
 * of text. All of it works on values passed in. WriteRecords returns a changed copy, while
 * ShortestFight edits the caller's list and returns the best value, so the caller has to keep both
 * results together.
 */
#include "game/battle/FightStatsRules.h"

#include "game/data/SaveTexts.h"

#include <algorithm>
#include <set>

namespace FightStatsRules {

namespace {

constexpr char kSep = '-';
constexpr std::string_view kSkill = "SkillCount";
constexpr std::string_view kDamage = "DamageCount";
constexpr std::string_view kClear = "ClearCount";
constexpr std::string_view kShortFight = "ShortFightRound";

// The first value of counter k; a missing or empty list counts as 0, so a short counter table is
// never read out of range.
int C(const Counters& c, std::size_t k) {
    return k < c.size() && !c[k].empty() ? c[k][0] : 0;
}

const std::vector<int>& List(const Counters& c, std::size_t k) {
    // A static empty list gives the returned reference something that outlives the call.
    static const std::vector<int> none;
    return k < c.size() ? c[k] : none;
}

int If(bool condition) {
    return condition ? 1 : 0;
}

// Both ends are included: 11 to 16 checks six counters, and values 10, 12, 30, 10, 11, 9 with
// least 10 fail on the last.
bool EachAtLeast(const Counters& c, std::size_t from, std::size_t to, int least) {
    for (std::size_t k = from; k <= to; ++k) {
        if (C(c, k) < least) {
            return false;
        }
    }
    return true;
}

// The first value of the first record of `key`, if any.
std::optional<int> FirstValue(const std::vector<std::string>& dates, std::string_view key) {
    for (const std::string& entry : dates) {
        if (SaveTexts::keyOf(entry, kSep) != key) {
            continue;
        }
        const auto values = SaveTexts::readIntRecord(entry, key, kSep);
        if (values && !values->empty()) {
            return values->front();
        }
        // The first entry with the key decides: if it is unreadable or empty, later entries with
        // the same key are not tried.
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::vector<std::pair<int, int>> Rituals(const Counters& c, TableEnums::CountryType heroCountry,
                                         const std::vector<int>& hurtCards, const CardLookup& card) {
    const std::vector<int>& placed = List(c, 3);
    // all_of is true for an empty list, so a fight with no placed cards gives ritual 6 its 1;
    // ritual 9 does the same when no minion was hurt.
    const bool allHome =
        std::all_of(placed.begin(), placed.end(), [&](int n) { return card(n).country == heroCountry; });
    std::set<TableEnums::CountryType> countries;
    for (int n : placed) {
        countries.insert(card(n).country);
    }
    const bool allFighters = std::all_of(hurtCards.begin(), hurtCards.end(),
                                         [&](int n) { return card(n).job == TableEnums::JobType::fighter; });
    // Some amounts are raw counts and others a 0 or 1 for a met condition. Pairs with amount 0
    // stay in the list.
    return {
        {2, C(c, 1)},
        {3, If(C(c, 1) < 1)},
        {4, 1},
        {5, C(c, 2)},
        {6, If(allHome)},
        {7, If(C(c, 4) <= 20)},
        {8, C(c, 5)},
        {9, If(allFighters)},
        {10, If(List(c, 7).size() > 3)},
        {11, If(C(c, 5) >= 200)},
        {12, If(countries.size() > 2)},
        {13, If(C(c, 4) < 1)},
        {14, If(C(c, 8) >= 6)},
        {19, static_cast<int>(List(c, 9).size())},
        {21, C(c, 10)},
        {23, C(c, 1)},
        {24, If(EachAtLeast(c, 11, 16, 10))},
        {25, C(c, 16)},
        {26, If(C(c, 13) >= 20 && C(c, 15) >= 20)},
        {30, C(c, 19)},
        {31, C(c, 23)},
        {32, C(c, 20)},
        {34, If(EachAtLeast(c, 11, 16, 30))},
        {36, C(c, 24)},
        {37, C(c, 25)},
        {40, C(c, 28) + C(c, 30)},
        {41, If(C(c, 18) >= 8)},
        {43, If(EachAtLeast(c, 32, 37, 1))},
    };
}

Records ReadRecords(const std::vector<std::string>& dates) {
    return Records{FirstValue(dates, kSkill).value_or(0), FirstValue(dates, kDamage).value_or(0),
                   FirstValue(dates, kClear).value_or(0)};
}

std::vector<std::string> WriteRecords(std::vector<std::string> dates, const Records& r) {
    // Walking backwards keeps erase simple: it returns the position after the removed entry, and
    // the next step back lands on the entry before it.
    for (auto it = dates.end(); it != dates.begin();) {
        --it;
        const std::string_view key = SaveTexts::keyOf(*it, kSep);
        if (key == kSkill || key == kDamage || key == kClear || key == "DamageCount ") {
            it = dates.erase(it);
        }
    }
    const int skill[] = {r.skill};
    const int damage[] = {r.damage};
    const int clear[] = {r.clear};
    dates.push_back(SaveTexts::intRecord(kSkill, skill, kSep));
    dates.push_back(SaveTexts::intRecord(kDamage, damage, kSep));
    dates.push_back(SaveTexts::intRecord(kClear, clear, kSep));
    return dates;
}

int ShortestFight(int stored, std::vector<std::string>& dates, int roundNumber) {
    // Only the presence of a readable text record matters, not its value. Stored 0 without a
    // record and 7 rounds gives 7; stored 0 with a record stays 0; stored 9 and 7 rounds gives 7.
    const bool set = stored != 0 || FirstValue(dates, kShortFight).has_value();
    const int best = set ? std::min(stored, roundNumber) : roundNumber;
    const int value[] = {best};
    const std::string record = SaveTexts::intRecord(kShortFight, value, kSep);
    auto it = std::find_if(dates.begin(), dates.end(),
                           [](const std::string& e) { return SaveTexts::keyOf(e, kSep) == kShortFight; });
    if (it != dates.end()) {
        *it = record;
    } else {
        dates.push_back(record);
    }
    return best;
}

} // namespace FightStatsRules
