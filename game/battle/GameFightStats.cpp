// The fight counters of a won fight turned into quest-scroll progress and profile statistics (rules in
// FightStatsRules).

#include "game/battle/FightStatsRules.h"
#include "game/battle/GameFightC.h"
#include "game/data/FileDateNew.h"
#include "game/data/Globle.h"

#include <algorithm>

// Some action lists are refreshed from this turn's lists, then the rituals that follow from them
// are paid into the quest scrolls.
void GameFightC::ActionScrollLogic() {
    // The writes below need indexes up to 9. A shorter list grows to 39 entries, each new one a
    // single 0, and existing entries are kept.
    if (ActionScrollList.size() < 39) {
        ActionScrollList.resize(39, std::vector<int>(1, 0));
    }
    ActionScrollList[3] = ThisTurnCard;
    ActionScrollList[6] = ThisTurnHurtedCard;
    ActionScrollList[7] = ThisTurnAttackBuffCard;
    ActionScrollList[9] = ToRecruitList;
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    auto card = [g](int number) {
        FightStatsRules::CardFacts f;
        if (const Card* row = g->CardRow(number)) {
            f.country = row->countryType;
            f.job = row->JobType;
        }
        return f;
    };
    for (const auto& [job, amount] :
         FightStatsRules::Rituals(ActionScrollList, g->NowHero.CountryType, HurtedCardNumbers, card)) {
        // Progress is added only to a scroll whose first number is not 0.
        if (g->ScrollNumberGet(job)[0] != 0) {
            g->ScrollNumberAdd(job, amount);
        }
    }
}

void GameFightC::AddCountDate() {
    Globle* g = Globle::Ins();
    FileDateNew* p = g ? g->NowProfile() : nullptr;
    if (!p) {
        return; // no profile chosen (a test run): nothing to count into
    }
    // Reads the first number of list k, or 0 if that list is missing or empty.
    auto c = [this](std::size_t k) {
        return k < ActionScrollList.size() && !ActionScrollList[k].empty() ? ActionScrollList[k][0] : 0;
    };
    // Lists 11..16 feed slots 0..5: the total grows by the fight's count, while the record keeps
    // the larger value. A record of 12 and a count of 9 leave 12.
    for (std::size_t i = 0; i < 6; ++i) {
        p->AllClearCount[i] += c(11 + i);
        p->MostClearCount[i] = std::max(p->MostClearCount[i], c(11 + i));
    }
    p->ShortFightRound = FightStatsRules::ShortestFight(p->ShortFightRound, p->Dates, RoundNumber);
    const std::vector<int> killed = ActionScrollList.size() > 9 ? ActionScrollList[9] : ToRecruitList;
    for (int number : killed) {
        const Card* row = g->CardRow(number);
        if (!row) {
            continue;
        }
        // The cast to an unsigned type turns a negative value into a huge one, so the single size
        // check rejects both ends.
        const auto country = static_cast<std::size_t>(row->countryType);
        if (row->countryType != CardDateBase::CountryType::Empty && country < p->MostCountryEnemy.size()) {
            p->MostCountryEnemy[country] += 1;
        }
        if (const auto nation = static_cast<std::size_t>(row->nationType);
            nation < p->MostNationEnemy.size()) {
            p->MostNationEnemy[nation] += 1;
        }
    }
    p->MostHeroDamage = std::max(p->MostHeroDamage, c(5));
    p->MostHeroAttack = std::max(p->MostHeroAttack, c(2));
    g->SaveNowProfile();
}
