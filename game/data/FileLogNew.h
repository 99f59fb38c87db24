#pragma once

// One logged campaign in a profile's run log (FileDateNew::fileLogs).

#include "engine/core/Fields.h"
#include "game/data/Globle.h"

#include <array>
#include <string>
#include <vector>

struct FileLogNew {
    std::array<int, 5> NowTime = {}; // start of the run: year, month, day, hour, minute
    std::array<int, 2> AllTime = {}; // run play time: minutes, seconds
    int AllFightTimes = 0;
    bool Succee = false; // the campaign was won
    Globle::TheHero NowHero;
    std::vector<int> EquipItems;
    std::vector<Globle::CardForSaveNew> DeckForSave; // every card at full health
    std::vector<std::vector<int>> EventLog;          // [year, month, day, code, arguments...]
    std::vector<std::string> Dates;

    friend bool operator==(const FileLogNew&, const FileLogNew&) = default;
    HX_FIELDS(NowTime, AllTime, AllFightTimes, Succee, NowHero, EquipItems, DeckForSave, EventLog, Dates)
};
