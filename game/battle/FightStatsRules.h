#pragma once

// The fight statistics as plain rules: what a won fight's counters are worth to each quest-scroll ritual,
// the streak records kept in the profile's text records ("SkillCount-n", "DamageCount-n", "ClearCount-n")
// and the record of the shortest won fight. GameFightC (GameFightStats.cpp) and the HUD (UIC) apply them.

#include "game/data/TableEnums.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace FightStatsRules {

// The 39 fight counters, each a list (entries 3, 6, 7 and 9 hold whole lists at a win).
using Counters = std::vector<std::vector<int>>;

struct CardFacts {
    TableEnums::CountryType country = TableEnums::CountryType::Empty;
    TableEnums::JobType job = TableEnums::JobType::fighter;
};
// The table card of a number.
using CardLookup = std::function<CardFacts(int number)>;

// {job, amount} of every ritual, in the order they are added. `hurtCards` are the card numbers of the
// minions hurt in the fight, as they were when hurt.
std::vector<std::pair<int, int>> Rituals(const Counters& c, TableEnums::CountryType heroCountry,
                                         const std::vector<int>& hurtCards, const CardLookup& card);

struct Records {
    int skill = 0;
    int damage = 0;
    int clear = 0;
    friend bool operator==(const Records&, const Records&) = default;
};

// The three streak records of the profile's text records (0 for a record that is absent or unreadable;
// the first of a key counts).
Records ReadRecords(const std::vector<std::string>& dates);
// `dates` without any streak record (also the old "DamageCount " with a trailing blank), other records in
// their order, then "SkillCount-", "DamageCount-" and "ClearCount-" with the values of `r`.
std::vector<std::string> WriteRecords(std::vector<std::string> dates, const Records& r);

// The shortest won fight in enemy turns: the stored value counts only when it was set (a profile that
// never recorded a win holds 0 there, as does a win before the first enemy turn; the text record
// "ShortFightRound-n" tells them apart). Returns the new stored value and updates the record.
int ShortestFight(int stored, std::vector<std::string>& dates, int roundNumber);

} // namespace FightStatsRules
