#pragma once

// The map's live city record, reached as BMapC::CityDate. It lives in a header of its own so that the
// game-state object (which keeps the cities between scenes) and the map controller can both hold it
// without one including the other.
//
// The save forms BMapC::CityDateForSaveNew and the older BMapC::CityDateForSave carry reduced cards of
// the game-state object, so they can only be completed after it: they are declared here and defined in
// game/data/CityDateForSaveNew.h and game/data/CityDateForSave.h; the mapping between the live record
// and the save form is game/data/CityMapping.h.

#include "engine/core/Fields.h"
#include "game/data/CardDateBase.h"
#include "game/data/GridDateBase.h"

#include <array>
#include <string>
#include <vector>

// One building of the map: its owner, stocks, food price, army base, training offers and markets. A value
// record: copied out of the list, changed and written back.
struct CityDate {
    int CityNumber = 0; // -1 the hero's main city, else the cell number
    int GridNumber = 0;
    std::string Name;
    ::CardDateBase::CountryType OverCountryType = ::CardDateBase::CountryType::Empty; // owner now
    ::CardDateBase::CountryType TrueCountryType = ::CardDateBase::CountryType::Empty; // owner at creation
    GridDateBase::GridBuildType GridBuildType = GridDateBase::GridBuildType::None;
    std::vector<int> functions; // one 0/1 flag per service button of the city panel
    int FoodForYear = 0;
    int NowFood = 0;
    int MoneyForYear = 0;
    int NowMoney = 0;
    int FoodCost = 0;
    int AmyBaseNumber = 0;
    // The city's army base; places with card number 0 are empty.
    std::vector<::CardDateBase::Card> AmyBase;
    int UpdateTimes = 0;
    int MarketItemRank = 0;
    // Item and price per market slot; {0, 0} is sold.
    std::vector<std::array<int, 2>> MarketItems;
    std::vector<std::vector<int>> MarketItemCost; // rectangular; travels in the save form's EnemyDate
    int MarketAmyRank = 0;
    std::vector<int> MarketAmy; // card numbers on offer; 0 is sold
    std::vector<int> HealthTrain;
    std::vector<int> SheildTrain;
    std::vector<int> AttackTrain;
    std::vector<int> MagicTrain;
    std::vector<int> MassageNumber; // {message number, event number}, or empty
    int PosNumber = 0;
    bool IsUsed = false;
    std::vector<std::string> Dates;

    friend bool operator==(const CityDate&, const CityDate&) = default;
    HX_FIELDS(CityNumber, GridNumber, Name, OverCountryType, TrueCountryType, GridBuildType, functions,
              FoodForYear, NowFood, MoneyForYear, NowMoney, FoodCost, AmyBaseNumber, AmyBase, UpdateTimes,
              MarketItemRank, MarketItems, MarketItemCost, MarketAmyRank, MarketAmy, HealthTrain, SheildTrain,
              AttackTrain, MagicTrain, MassageNumber, PosNumber, IsUsed, Dates)
};

struct CityDateForSaveNew;
struct CityDateForSave;
