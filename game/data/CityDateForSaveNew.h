#pragma once

// BMapC::CityDateForSaveNew: a city as the run save holds it (the live record is BMapC::CityDate). The
// army base is kept as reduced cards, and the city's market price table travels in EnemyDate while
// MarketItemCost is written as "no array" (null); CityMapping converts both ways.

#include "engine/core/Fields.h"
#include "game/data/CardDateBase.h"
#include "game/data/Globle.h"
#include "game/data/GridDateBase.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

struct CityDateForSaveNew {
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
    std::vector<Globle::CardForSaveNew> AmyBase;
    int UpdateTimes = 0;
    int MarketItemRank = 0;
    std::vector<std::array<int, 2>> MarketItems;
    // Null in every save written now; kept apart from an empty table so a file reads back as written.
    std::optional<std::vector<std::vector<int>>> MarketItemCost;
    int MarketAmyRank = 0;
    std::vector<int> MarketAmy;
    std::vector<int> HealthTrain;
    std::vector<int> SheildTrain;
    std::vector<int> AttackTrain;
    std::vector<int> MagicTrain;
    std::vector<std::vector<int>> EnemyDate; // the city's MarketItemCost
    std::vector<int> MassageNumber;
    int PosNumber = 0;
    bool IsUsed = false;
    std::vector<std::string> Dates;

    friend bool operator==(const CityDateForSaveNew&, const CityDateForSaveNew&) = default;
    HX_FIELDS(CityNumber, GridNumber, Name, OverCountryType, TrueCountryType, GridBuildType, functions,
              FoodForYear, NowFood, MoneyForYear, NowMoney, FoodCost, AmyBaseNumber, AmyBase, UpdateTimes,
              MarketItemRank, MarketItems, MarketItemCost, MarketAmyRank, MarketAmy, HealthTrain, SheildTrain,
              AttackTrain, MagicTrain, EnemyDate, MassageNumber, PosNumber, IsUsed, Dates)
};
