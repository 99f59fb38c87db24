#pragma once

// The reward rules of a won fight as plain functions: the recruit chance of a killed enemy in a campaign,
// the card candidates and upgrade points of a tower win, the item tiers of the result panel and the order
// in which more than four recruit offers are shown. GameFightC (GameFightEnd.cpp) and the result panel
// (WinChooseC) draw the random numbers and apply them.

#include "game/data/CardDateBase.h"

#include <array>
#include <utility>
#include <vector>

namespace FightEndRules {

using Card = CardDateBase::Card;

// What the recruit chance of one killed enemy reads.
struct RecruitInput {
    int rare = 0;      // the enemy card's Rare
    int heroLevel = 0; // NowHero.Level
    bool sameJob = false;
    bool sameCountry = false;
    bool hasCountry = false; // the card's country is not Empty
    CardDateBase::NationType nation = CardDateBase::NationType::No;
    bool item39 = false; // worn
    bool passive12 = false;
    // Cards 203 and 204 in the deck: {found, level}.
    std::array<int, 2> deck203{};
    std::array<int, 2> deck204{};
};

// The chance in percent that the killed enemy's card becomes a recruit offer (may be below 0 or above 100).
int RecruitChance(const RecruitInput& in);

// The money range [lo, hi) one killed enemy of rarity `rare` adds in a campaign.
std::pair<int, int> RecruitMoney(int rare);

// What the chance of a tower card candidate reads.
struct CandidateInput {
    int rare = 0;
    int heroLevel = 0;
    int bonus = 0; // b: by the kill count
    bool sameJob = false;
    bool sameCountry = false;
    bool hasCountry = false;
    bool undead = false;
    bool passive12 = false;
    bool passive31 = false;
};

// The chance d in percent that a card of the order list is a tower candidate (never for rarity 3: the
// caller does not draw for it).
int CandidateChance(const CandidateInput& in);

// The bonus range [lo, hi) of the tower candidates by the kill count; {0, 0} below five kills (no draw).
std::pair<int, int> CandidateBonus(int kills);

// The money a tower win adds per kill on top of the drawn part, by the meta option PataShopOption[2].
int TowerKillBonus(int shopOption2);

// The range [lo, hi) of a tower pick's upgrade points in rank `year`.
std::pair<int, int> UpgradePoints(int year, bool item39, bool item47);

// The item tier of the money reward, before lowering.
int ItemTier(int money);
// The tier after lowering with the random value `v`; the shorter campaign lowers less often.
int LowerTier(int tier, bool actTwo, float v);
// The four item views of a tier: 0 hidden, 1 a normal item, 2 a rare item.
std::array<int, 4> ItemViews(int tier);

// The chance bonus s of the tower's item reward by the meta option PataShopOption[4].
float TowerItemBonus(int shopOption4);
// The tower's four item views by the kill count and the random value `v`.
std::array<int, 4> TowerItemViews(int kills, float s, float v);

// The four offers shown when more than four were made: rarity 3, then 2, 1 and 0 (a copy's Rare, as the
// table card's), kill order within a rarity.
std::vector<Card> FirstFourByRarity(const std::vector<Card>& offers);

// The health of a card healed by n: max(0, min(Health, NowHealth + n)).
int Healed(const Card& card, int n);

} // namespace FightEndRules
