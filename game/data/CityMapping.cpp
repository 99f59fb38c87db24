/*
 * Turns a live city into its save record and back, one assignment per field, with the army base
 * passed through CardMapping one card at a time. Both functions build a new value and leave their
 * argument unchanged. The two field lists must stay in step: a field missing from either one comes
 * back at its default after a save and load.
 */
#include "game/data/CityMapping.h"

#include "game/data/CardMapping.h"

CityDateForSaveNew CityMapping::toSave(const CityDate& city) {
    CityDateForSaveNew saved;
    saved.CityNumber = city.CityNumber;
    saved.GridNumber = city.GridNumber;
    saved.Name = city.Name;
    saved.OverCountryType = city.OverCountryType;
    saved.TrueCountryType = city.TrueCountryType;
    saved.GridBuildType = city.GridBuildType;
    saved.functions = city.functions;
    saved.FoodForYear = city.FoodForYear;
    saved.NowFood = city.NowFood;
    saved.MoneyForYear = city.MoneyForYear;
    saved.NowMoney = city.NowMoney;
    saved.FoodCost = city.FoodCost;
    saved.AmyBaseNumber = city.AmyBaseNumber;
    // The cards keep their order, and AmyBaseNumber above is copied as it stands rather than
    // counted from this list.
    saved.AmyBase.reserve(city.AmyBase.size());
    for (const CardDateBase::Card& card : city.AmyBase) {
        saved.AmyBase.push_back(CardMapping::reduce(card));
    }
    saved.UpdateTimes = city.UpdateTimes;
    saved.MarketItemRank = city.MarketItemRank;
    saved.MarketItems = city.MarketItems;
    // Left null on purpose, as the prices go into EnemyDate below: a city with costs {{5, 8}} is
    // saved with EnemyDate {{5, 8}} and no MarketItemCost.
    saved.MarketItemCost.reset();
    saved.MarketAmyRank = city.MarketAmyRank;
    saved.MarketAmy = city.MarketAmy;
    saved.HealthTrain = city.HealthTrain;
    saved.SheildTrain = city.SheildTrain;
    saved.AttackTrain = city.AttackTrain;
    saved.MagicTrain = city.MagicTrain;
    saved.EnemyDate = city.MarketItemCost;
    saved.MassageNumber = city.MassageNumber;
    saved.PosNumber = city.PosNumber;
    saved.IsUsed = city.IsUsed;
    saved.Dates = city.Dates;
    return saved;
}

// The card table should be loaded before this runs, because names, pictures and skills of the army
// base come from it. With a null table the city still loads, but each of its cards logs a warning
// and keeps only its saved fields.
CityDate CityMapping::fromSave(const CityDateForSaveNew& saved, const CardDateBase* table) {
    CityDate city;
    city.CityNumber = saved.CityNumber;
    city.GridNumber = saved.GridNumber;
    city.Name = saved.Name;
    city.OverCountryType = saved.OverCountryType;
    city.TrueCountryType = saved.TrueCountryType;
    city.GridBuildType = saved.GridBuildType;
    city.functions = saved.functions;
    city.FoodForYear = saved.FoodForYear;
    city.NowFood = saved.NowFood;
    city.MoneyForYear = saved.MoneyForYear;
    city.NowMoney = saved.NowMoney;
    city.FoodCost = saved.FoodCost;
    city.AmyBaseNumber = saved.AmyBaseNumber;
    city.AmyBase.reserve(saved.AmyBase.size());
    for (const Globle::CardForSaveNew& card : saved.AmyBase) {
        city.AmyBase.push_back(CardMapping::rebuild(card, table));
    }
    city.UpdateTimes = saved.UpdateTimes;
    city.MarketItemRank = saved.MarketItemRank;
    city.MarketItems = saved.MarketItems;
    // The reverse of the move in toSave(): prices are read from EnemyDate alone, and whatever the
    // record's own MarketItemCost holds is ignored.
    city.MarketItemCost = saved.EnemyDate;
    city.MarketAmyRank = saved.MarketAmyRank;
    city.MarketAmy = saved.MarketAmy;
    city.HealthTrain = saved.HealthTrain;
    city.SheildTrain = saved.SheildTrain;
    city.AttackTrain = saved.AttackTrain;
    city.MagicTrain = saved.MagicTrain;
    city.MassageNumber = saved.MassageNumber;
    city.PosNumber = saved.PosNumber;
    city.IsUsed = saved.IsUsed;
    city.Dates = saved.Dates;
    return city;
}
