#pragma once

// A profile: the file "/dangan" + slot + ".filedate", one per save slot. It outlives runs: what the player
// has seen and owned, tips shown, tutorial state, fight statistics, up to 300 run logs and, as text
// records in Dates (SaveTexts), the tower meta progress.

#include "engine/core/Fields.h"
#include "game/data/FileLogNew.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct FileDateNew {
    static constexpr int MaxLogs = 300;

    // "/dangan1.filedate" for slot 1.
    static std::string path(int slot) { return "/dangan" + std::to_string(slot) + ".filedate"; }

    std::string FileName;
    int FileNumber = 0;
    std::vector<int> TipsList;
    std::array<int, 4> TeachList = {};
    std::vector<int> UnBlockFightCountryChoice = {3, 6};
    std::vector<int> UnBlockWizardCountryChoice = {1, 7};
    std::vector<int> UnBlockPastorCountryChoice;
    std::vector<int> UnBlockArchersCountryChoice;
    std::vector<int> UnBlockThiefCountryChoice;
    std::vector<int> GetCards;
    std::vector<int> UnBlockCards;
    std::vector<int> UnBlockItem;
    std::vector<int> UnBlockJob;
    int UnBlockDifficulty = 0;
    std::array<int, 2> AllTime = {};
    std::vector<FileLogNew> fileLogs; // oldest first
    std::array<int, 6> AllClearCount = {};
    std::array<int, 6> MostClearCount = {};
    std::array<int, 2> ShortAllTime = {}; // minutes, seconds; [0, 0] none yet
    int ShortFightRound = 0;
    std::array<int, 12> MostCountryEnemy = {}; // by CountryType
    std::array<int, 16> MostNationEnemy = {};  // by NationType
    int MostHeroDamage = 0;
    int MostHeroAttack = 0;
    std::vector<std::string> Dates;

    friend bool operator==(const FileDateNew&, const FileDateNew&) = default;
    HX_FIELDS(FileName, FileNumber, TipsList, TeachList, UnBlockFightCountryChoice,
              UnBlockWizardCountryChoice, UnBlockPastorCountryChoice, UnBlockArchersCountryChoice,
              UnBlockThiefCountryChoice, GetCards, UnBlockCards, UnBlockItem, UnBlockJob, UnBlockDifficulty,
              AllTime, fileLogs, AllClearCount, MostClearCount, ShortAllTime, ShortFightRound,
              MostCountryEnemy, MostNationEnemy, MostHeroDamage, MostHeroAttack, Dates)
};
