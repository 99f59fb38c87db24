#pragma once

// The run save: one SaveNew per file, "/ZheShiCunDang.cundang" for the running campaign and "/Pata.cundang"
// for the running tower run, shared by the three profiles. Field names and order are what a stored save
// is read back by; the text records of Dates are SaveTexts.

#include "engine/core/Fields.h"
#include "engine/core/OrderedMap.h"
#include "game/data/CardDateBase.h"
#include "game/data/CityDateForSaveNew.h"
#include "game/data/Globle.h"
#include "game/data/GridDateBase.h"
#include "game/data/StatesDate.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct SaveNew {
    static constexpr std::string_view CampaignFile = "/ZheShiCunDang.cundang";
    static constexpr std::string_view TowerFile = "/Pata.cundang";

    int Difficulty = 0;
    int RandomSeed = 0;
    std::vector<int> EnemyNumbersList;
    GridDateBase::GridType NowField = GridDateBase::GridType::Sea;
    bool InFight = false; // saved in the battle scene: loading resumes the fight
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
    std::vector<CityDateForSaveNew> CityDates;
    int NowGridNumber = 0;
    bool IsSea = false;
    int MapNumber = 0;
    int ActNumber = 0;
    bool IsBack = false;
    int GaiTeCountry = 0;
    ::CardDateBase::CountryType EnemyCountry = ::CardDateBase::CountryType::Empty;
    hx::OrderedMap<::CardDateBase::CountryType, int> CountryDic; // insertion order is part of the run
    std::vector<int> UsedEvents;
    std::vector<int> MovedGridNumber;
    int FightTimes = 0; // the run's TempFightTimes
    int LastOnlyNumber = 0;
    std::vector<Globle::CardForSaveNew> DeckForSave;
    Globle::TheHero NowHero;
    Globle::EquipStats MinionState;
    Globle::EquipStats HeroState;
    std::vector<int> EquipItems = std::vector<int>(9, 0);
    std::vector<int> PackItems;
    std::vector<std::array<int, 4>> ScrollNumber; // [item, job, need, progress]
    std::string FileName;
    int FileNumber = 0;
    std::array<int, 5> NowTime = {};
    std::array<int, 2> AllTime = {};
    int AllFightTimes = 0;
    std::vector<std::vector<int>> EventLog;
    std::vector<std::string> Dates;

    friend bool operator==(const SaveNew&, const SaveNew&) = default;
    HX_FIELDS(Difficulty, RandomSeed, EnemyNumbersList, NowField, InFight, Money, Food, Year, Mouth, Day,
              eventactnumber, eventdatesave, HaveCaptive, ArtifactItem, states, MapGrids, CityDates,
              NowGridNumber, IsSea, MapNumber, ActNumber, IsBack, GaiTeCountry, EnemyCountry, CountryDic,
              UsedEvents, MovedGridNumber, FightTimes, LastOnlyNumber, DeckForSave, NowHero, MinionState,
              HeroState, EquipItems, PackItems, ScrollNumber, FileName, FileNumber, NowTime, AllTime,
              AllFightTimes, EventLog, Dates)
};
