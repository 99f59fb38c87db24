// Globle: money, food, the campaign calendar, prices and the relations with the countries.

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/platform/Log.h"
#include "game/SceneNames.h"
#include "game/data/Globle.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/map_events/BMMarketItemC.h"

#include <algorithm>

using Country = ::CardDateBase::CountryType;
using Nation = ::CardDateBase::NationType;

namespace {

// Recruit prices by rarity (rows 0..3) and nation (columns Human .. Monster, nation values 1..15).
constexpr int kCardCost[4][15] = {
    {300, 200, 300, 300, 200, 200, 500, 200, 500, 300, 400, 300, 400, 400, 200},
    {500, 400, 500, 500, 400, 400, 800, 400, 700, 500, 700, 500, 600, 600, 400},
    {800, 600, 900, 900, 600, 700, 1500, 800, 1200, 900, 1400, 800, 1000, 1000, 600},
    {1500, 1000, 1500, 1700, 1200, 1500, 2000, 1500, 2000, 1500, 2000, 1700, 1800, 1800, 1200},
};

// Surcharge for a card from abroad, by country value (Empty .. HaiDao).
constexpr int kCountrySurcharge[12] = {0, 100, 50, 100, 0, 50, 100, 150, 100, 50, 0, 50};

} // namespace

// Adds or spends money, holding the purse within 0 to MoneyTop. A spend larger than the purse
// simply empties it and the shortfall is not reported, so a caller that needs the full price must
// compare it with Money first. TempMoney keeps the balance from before the change.
void Globle::ChangeMoney(int number, bool HaveNoisy) {
    TempMoney = Money;
    Money = std::max(0, Money + number);
    // Income in act 0 is tallied as asked for, before the cap below, so money lost to a full purse
    // still counts.
    if (ActNumber == 0 && number > 0) {
        PataCountDate[0] += number;
    }
    if (Money > MoneyTop) {
        Money = MoneyTop;
    }
    // This comes after both clamps, so Money is already final when the open market window is told
    // to recolour its text.
    if (ActiveScene() == SceneNames::BigMap) {
        if (BMapC* map = BMapC::Ins()) {
            BMEventC* events = map->getComponent<BMEventC>();
            if (events && events->NowWindow == 3 && events->UiWindows.size() > 3 && events->UiWindows[3]) {
                if (auto* market = events->UiWindows[3]->getComponent<BMMarketItemC>()) {
                    market->IsMoneyTextRed();
                }
            }
        }
    }
    if (HaveNoisy) {
        if (auto* source = getComponent<hx::AudioSource>(); source && GetMoneyAu) {
            source->playOneShot(GetMoneyAu);
        }
    }
    TopRefresh();
}

void Globle::ChangeFood(int number, bool HaveNoisy) {
    TempFood = Food;
    Food += number;
    // Landing exactly on zero counts as running out too, so the tip opens on each call that ends
    // there.
    if (Food <= 0) {
        Food = 0;
        OpenBigTips(35);
    }
    if (Food >= 1000) {
        Food = FoodTop;
    }
    if (HaveNoisy) {
        if (auto* source = getComponent<hx::AudioSource>(); source && GetFoodAu) {
            source->playOneShot(GetFoodAu);
        }
    }
    TopRefresh();
}

// Carries at most one month end per call, so number must not exceed 30. Day 28 plus 5 gives 33,
// which becomes day 3 of the next month.
void Globle::DayOver(int number) {
    Day += number;
    if (Day > 30) {
        Day -= 30;
        Mouth += 1;
        // The month-end work belongs to the map: in battle or tower a month can turn without it.
        if (ActiveScene() == SceneNames::BigMap) {
            // State 8 is closed before state 7 is looked up. In the other order, the state 8 that
            // follows from state 7 would be closed as soon as it was added. The second lookup also
            // has to wait for the first close, so that its position fits the list as it then
            // stands.
            const int pos8 = GetStatesNumber(8);
            if (pos8 >= 0) {
                CloseStates(pos8);
            }
            const int pos7 = GetStatesNumber(7);
            if (pos7 >= 0) {
                CloseStates(pos7);
                AddStates(8, 30, true, {});
            }
            if (IsInAmyBase(190)) {
                ChangeMoney(800, true);
            }
            if (IsInAmyBase(194)) {
                AddStates(10, 30, true, {});
            }
            if (BMapC* map = BMapC::Ins()) {
                map->CityDateRefresh();
            }
        }
    }
    // Runs after the month carry: day 30 of month 12 plus one day gives month 13, which turns into
    // day 1 of month 1 a year later.
    if (Mouth > 12) {
        Mouth -= 12;
        Year += 1;
    }
    ChangeFood(-number, false);
    if (std::find(EquipItems.begin(), EquipItems.end(), 41) != EquipItems.end()) {
        ChangeMoney(10 * number, false);
    }
    StatesTrunAdd(number);
    TopRefresh();
}

// The first seven eating cards are free, then every full three cost one food: 12 eaters give 5 / 3
// = 1. With passive 31, Level + 1 Undead cards go uncounted, so at level 2 three of them eat
// nothing.
int Globle::GetFoodCost() const {
    int free = HasPassive(31) ? NowHero.Level + 1 : 0;
    int count = 0;
    for (const auto& card : AllDeck) {
        if (card.Number == 4 || card.Fix == 4) {
            continue; // card 4 feeds itself
        }
        if (card.nationType == Nation::Undead && free > 0) {
            free -= 1;
        } else {
            count += 1;
        }
    }
    return std::max(0, count - 7) / 3;
}

// Rarity 2 with nation value 7 costs 1500; from a foreign country of value 2 it costs 1550. An
// unlisted rarity is priced as row 0, and an unlisted nation has base price 0 but still pays the
// surcharge.
int Globle::GetCardCost(int Rare, Nation nationType, Country countryType) const {
    const int row = (Rare == 1 || Rare == 2 || Rare == 3) ? Rare : 0;
    const int column = static_cast<int>(nationType);
    const int price = (column >= 1 && column <= 15) ? kCardCost[row][column - 1] : 0;
    if (countryType == NowHero.CountryType) {
        return price;
    }
    const int c = static_cast<int>(countryType);
    return price + ((c >= 0 && c < 12) ? kCountrySurcharge[c] : 0);
}

// Gives a step from 0 to 4. The tests run from the hardest step down and the first match wins, so
// their order matters.
int Globle::JudgeNowDiff() const {
    if (!IsActTwo) {
        return 0;
    }
    if (ActNumber == 1) {
        if (TempFightTimes > 4 || NowHero.Level > 1) {
            return 2;
        }
        if (TempFightTimes > 3) {
            return 1;
        }
        return NowHero.IsIns ? 0 : 1;
    }
    if (NowHero.Level > 2 || TempFightTimes > 4) {
        return 4;
    }
    if (TempFightTimes == 4) {
        return 3;
    }
    return 2;
}

// Keeps the relation within 1 to 9. Falling to 1 is final here: 3 with -5 is raised to 1, and
// later calls then return at the first test, whatever their number.
void Globle::ChangeCountryDic(Country countryType, int number) {
    const int* current = CountryDic.find(countryType);
    if (!current || *current == 1 || countryType == NowHero.CountryType) {
        return; // no relation, the enemy stays the enemy, and home is home
    }
    OpenBigTips(21);
    int relation = *current + number;
    if (relation <= 0) {
        relation = 1;
    }
    if (relation > 9) {
        relation = 9;
    }
    CountryDic.insert_or_assign(countryType, relation);

    struct Ritual {
        int job;
        Country country;
    };
    static constexpr Ritual kRituals[] = {{15, Country::QiQiu},  {16, Country::ShengJiao},
                                          {17, Country::GaoTa},  {33, Country::MuYuan},
                                          {38, Country::LongYa}, {39, Country::GaoTa}};
    // Each listed ritual is checked, not just those of the changed country. A nonzero first
    // element from ScrollNumberGet means that the scroll is held.
    for (const Ritual& r : kRituals) {
        const int* value = CountryDic.find(r.country);
        if (ScrollNumberGet(r.job)[0] != 0 && value && *value > 6) {
            // Zeroing first makes the progress one step however often this runs; without it, each
            // further change of relation would add another.
            ScrollNumberBeZero(r.job);
            ScrollNumberAdd(r.job, 1);
        }
    }
}

void Globle::ChangeGaiTeCountry(int number) {
    OpenBigTips(22);
    GaiTeCountry = std::min(3, std::max(0, GaiTeCountry + number));
}
