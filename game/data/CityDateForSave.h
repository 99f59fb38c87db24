#pragma once

// BMapC::CityDateForSave: the city form of the old run saves, read once by the upgrade. It has no
// MarketItemCost and no Dates, and its army base holds the old reduced cards (no Fix, no Dates).

#include "engine/core/Fields.h"
#include "game/data/CardDateBase.h"
#include "game/data/Globle.h"
#include "game/data/GridDateBase.h"

#include <array>
#include <string>
#include <vector>

struct CityDateForSave {
    int CityNumber = 0;
    int GridNumber = 0;
    std::string Name;
    ::CardDateBase::CountryType OverCountryType = ::CardDateBase::CountryType::Empty;
    ::CardDateBase::CountryType TrueCountryType = ::CardDateBase::CountryType::Empty;
    GridDateBase::GridBuildType GridBuildType = GridDateBase::GridBuildType::None;
    std::vector<int> functions;
    int FoodForYear = 0;
    int NowFood = 0;
    int MoneyForYear = 0;
    int NowMoney = 0;
    int FoodCost = 0;
    int AmyBaseNumber = 0;
    std::vector<Globle::CardForSave> AmyBase;
    int UpdateTimes = 0;
    int MarketItemRank = 0;
    std::vector<std::array<int, 2>> MarketItems;
    int MarketAmyRank = 0;
    std::vector<int> MarketAmy;
    std::vector<int> HealthTrain;
    std::vector<int> SheildTrain;
    std::vector<int> AttackTrain;
    std::vector<int> MagicTrain;
    std::vector<std::vector<int>> EnemyDate; // the city's market price table, as in the current form
    std::vector<int> MassageNumber;
    int PosNumber = 0;
    bool IsUsed = false;

    friend bool operator==(const CityDateForSave&, const CityDateForSave&) = default;
    HX_FIELDS(CityNumber, GridNumber, Name, OverCountryType, TrueCountryType, GridBuildType, functions,
              FoodForYear, NowFood, MoneyForYear, NowMoney, FoodCost, AmyBaseNumber, AmyBase, UpdateTimes,
              MarketItemRank, MarketItems, MarketAmyRank, MarketAmy, HealthTrain, SheildTrain, AttackTrain,
              MagicTrain, EnemyDate, MassageNumber, PosNumber, IsUsed)
};
