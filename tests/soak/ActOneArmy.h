#pragma once

// The army a player leads out of act one, built by the campaign's own rules on a live game-state object:
// a new run of a job and home country (Globle::InsGlobleDate: the job's starters, the enemy country),
// the starting-deck choice drawn as the choice panel draws it (BMChoicDeckC::CountryCards, reseeded with
// the run seed, two rare offers and six common ones; the player takes the rare ones first, then commons
// he has not taken yet), and the recruits of act one's won field fights: each fight's group drawn from
// the list the map reads (MapRules::FieldList: Iron for the first four fights, IronMore after), every
// enemy of it killed, each kill offered by the fight's recruit roll (FightEndRules::RecruitChance) and,
// as the result panel shows them, at most four offers a fight, all taken. Act one's sieges are of the
// enemy country's cities, whose captives do not join (BMapC::Siege), so they add no card.
//
// Left out: what the money of act one buys (markets, training, upgrades) and the items won; so this
// army is, if anything, weaker than a player's.

#include "engine/platform/Random.h"
#include "game/battle/FightEndRules.h"
#include "game/data/EventsDateBase.h"
#include "game/data/Globle.h"
#include "game/map/BMChoicDeckC.h"
#include "game/map/MapRules.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace soaktest {

struct Campaigner {
    std::string name;
    heroDateBase::JobType job = heroDateBase::JobType::fighter;
    TableEnums::CountryType home = TableEnums::CountryType::QiQiu;
    int fieldFights = 6; // act one's won field fights
};

namespace actone {

inline std::vector<int> StartingChoice(const Globle& g, int picks) {
    const CardDateBase& table = *g.CardDateBase;
    const std::vector<int> common = BMChoicDeckC::CountryCards(table, g.NowHero.CountryType, 0);
    const std::vector<int> rare = BMChoicDeckC::CountryCards(table, g.NowHero.CountryType, 1);
    std::vector<int> offers;
    for (int i = 0; i < BMChoicDeckC::kOffers; ++i) {
        const std::vector<int>& pool =
            i < 2 ? (rare.empty() ? common : rare) : (common.empty() ? rare : common);
        if (!pool.empty()) {
            offers.push_back(
                pool[static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(pool.size())))]);
        }
    }
    std::vector<int> taken;
    auto isRare = [&](int n) { return std::find(rare.begin(), rare.end(), n) != rare.end(); };
    auto has = [&](int n) { return std::find(taken.begin(), taken.end(), n) != taken.end(); };
    for (int pass = 0; pass < 3; ++pass) {
        for (int n : offers) {
            const bool wanted = pass == 0 ? isRare(n) && !has(n) : pass == 1 ? !has(n) : true;
            if (wanted && static_cast<int>(taken.size()) < picks) {
                taken.push_back(n);
            }
        }
    }
    return taken;
}

// The recruit offers of one won campaign fight against `group` (the result panel's first four).
inline std::vector<int> RecruitOffers(const Globle& g, const std::vector<int>& group) {
    std::vector<CardDateBase::Card> offers;
    for (int number : group) {
        const CardDateBase::Card* card = number > 0 ? g.CardRow(number) : nullptr;
        if (!card) {
            continue;
        }
        const auto [lo, hi] = FightEndRules::RecruitMoney(card->Rare);
        (void)hx::Random::range(lo, hi); // the fight draws the money before the roll
        FightEndRules::RecruitInput in;
        in.rare = card->Rare;
        in.heroLevel = g.NowHero.Level;
        in.sameJob = card->JobType == g.NowHero.JobType;
        in.sameCountry = card->countryType == g.NowHero.CountryType;
        in.hasCountry = card->countryType != TableEnums::CountryType::Empty;
        in.nation = card->nationType;
        if (hx::Random::range(0, 100) < FightEndRules::RecruitChance(in)) {
            offers.push_back(*card);
        }
    }
    std::vector<int> out;
    for (const CardDateBase::Card& c : FightEndRules::FirstFourByRarity(offers)) {
        out.push_back(c.Number);
    }
    return out;
}

} // namespace actone

// Starts a new run of `who` on `g` and gives it the deck it has after act one; returns the cards that
// joined after the job's starters (for a failure message).
inline std::vector<int> BuildActOneArmy(Globle& g, const EventsDateBase& events, const Campaigner& who,
                                        std::uint32_t seed) {
    g.InsGlobleDate(who.job, who.home, 0);
    g.UnBlockTeach[0] = 1;
    hx::Random::initState(static_cast<int>(seed));
    std::vector<int> joined = actone::StartingChoice(g, BMChoicDeckC::CampaignMax(0, true));
    static constexpr TableEnums::GridType kTerrains[] = {
        TableEnums::GridType::Forest, TableEnums::GridType::Grass, TableEnums::GridType::Earth,
        TableEnums::GridType::Dust, TableEnums::GridType::Snowland};
    const auto& rows = events.FightDate;
    for (int fight = 1; fight <= who.fieldFights; ++fight) {
        MapRules::FieldRun run;
        run.terrain = kTerrains[hx::Random::range(0, 5)];
        run.tempFightTimes = fight;
        run.level = g.NowHero.Level;
        run.firstJob = g.NowHero.IsIns;
        const std::vector<CustomArrays>* list = MapRules::FieldList(rows, run);
        if (!list || list->empty()) {
            continue;
        }
        const auto& group =
            (*list)[static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(list->size())))];
        for (int n : actone::RecruitOffers(g, group.Array)) {
            joined.push_back(n);
        }
    }
    for (int n : joined) {
        g.GetCard(n);
    }
    return joined;
}

} // namespace soaktest
