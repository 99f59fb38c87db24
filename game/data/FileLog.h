#pragma once

// The run-log entry of older profiles, read once by the upgrade: FileLogNew without Dates, with the old
// reduced cards.

#include "engine/core/Fields.h"
#include "game/data/Globle.h"

#include <array>
#include <vector>

struct FileLog {
    std::array<int, 5> NowTime = {};
    std::array<int, 2> AllTime = {};
    int AllFightTimes = 0;
    bool Succee = false;
    Globle::TheHero NowHero;
    std::vector<int> EquipItems;
    std::vector<Globle::CardForSave> DeckForSave;
    std::vector<std::vector<int>> EventLog;

    friend bool operator==(const FileLog&, const FileLog&) = default;
    HX_FIELDS(NowTime, AllTime, AllFightTimes, Succee, NowHero, EquipItems, DeckForSave, EventLog)
};
