/*
 * Holds one run in progress as a plain value: map, cities, deck, hero, items and counters, with no
 * logic of its own. Its field list names the members for generic code, and equality compares them
 * one by one.
 */
#pragma once

// The run save of older versions, read once by the upgrade (SaveUpgrade): the fields of SaveNew without
// Dates, with the old city and card forms.

#include "engine/core/Fields.h"
#include "engine/core/OrderedMap.h"
#include "game/data/CardDateBase.h"
#include "game/data/CityDateForSave.h"
#include "game/data/Globle.h"
#include "game/data/GridDateBase.h"
#include "game/data/StatesDate.h"

#include <array>
#include <string>
#include <vector>

// DeckForSave without Dates is how SaveUpgrade::detectSave recognises this form, so neither
// renaming that member nor adding a Dates member here is harmless.
struct Save {
    int Difficulty = 0;
    int RandomSeed = 0;
    std::vector<int> EnemyNumbersList;
    GridDateBase::GridType NowField = GridDateBase::GridType::Sea;
    bool InFight = false;
    int Money = 0;
    int Food = 0;
    int Year = 0;
    int Mouth = 0;
    int Day = 0;
    int eventactnumber = 0;
    int eventdatesave = 0;
    bool HaveCaptive = false;
    std::vector<int> ArtifactItem;
    std::vector<StatesDate::State> states;
    std::vector<GridDateBase::Grid> MapGrids;
    // The element type differs from SaveNew's, as it does for DeckForSave, so these two lists need
    // converting element by element while the other members have matching types.
    std::vector<CityDateForSave> CityDates;
    int NowGridNumber = 0;
    bool IsSea = false;
    int MapNumber = 0;
    int ActNumber = 0;
    bool IsBack = false;
    int GaiTeCountry = 0;
    ::CardDateBase::CountryType EnemyCountry = ::CardDateBase::CountryType::Empty;
    hx::OrderedMap<::CardDateBase::CountryType, int> CountryDic;
    std::vector<int> UsedEvents;
    std::vector<int> MovedGridNumber;
    int FightTimes = 0;
    int LastOnlyNumber = 0;
    std::vector<Globle::CardForSave> DeckForSave;
    Globle::TheHero NowHero;
    Globle::EquipStats MinionState;
    Globle::EquipStats HeroState;
    // Starts as nine zeros rather than empty, the same as in SaveNew, so a default record already
    // has nine entries to index.
    std::vector<int> EquipItems = std::vector<int>(9, 0);
    std::vector<int> PackItems;
    std::vector<std::array<int, 4>> ScrollNumber;
    std::string FileName;
    int FileNumber = 0;
    std::array<int, 5> NowTime = {};
    std::array<int, 2> AllTime = {};
    int AllFightTimes = 0;
    std::vector<std::vector<int>> EventLog;

    // Defaulted, so a new member joins the comparison by itself; its type must be comparable too.
    friend bool operator==(const Save&, const Save&) = default;
    // Unlike the comparison, this list is kept by hand: a new member has to be added here as well,
    // under its exact name.
    HX_FIELDS(Difficulty, RandomSeed, EnemyNumbersList, NowField, InFight, Money, Food, Year, Mouth, Day,
              eventactnumber, eventdatesave, HaveCaptive, ArtifactItem, states, MapGrids, CityDates,
              NowGridNumber, IsSea, MapNumber, ActNumber, IsBack, GaiTeCountry, EnemyCountry, CountryDic,
              UsedEvents, MovedGridNumber, FightTimes, LastOnlyNumber, DeckForSave, NowHero, MinionState,
              HeroState, EquipItems, PackItems, ScrollNumber, FileName, FileNumber, NowTime, AllTime,
              AllFightTimes, EventLog)
};
