/*
 * Holds one whole profile as a plain value with no behaviour, so it can be filled, compared and
 * copied in one piece. Its members keep the types and sizes they have in FileDateNew, apart from
 * the run logs.
 */
#pragma once

// The profile of older versions, read once by the upgrade: FileDateNew without TipsList (the tips shown
// were kept in the setting "BigTips") and without Dates, with the old run logs.

#include "engine/core/Fields.h"
#include "game/data/FileLog.h"

#include <array>
#include <string>
#include <vector>

struct FileDate {
    std::string FileName;
    int FileNumber = 0;
    std::array<int, 4> TeachList = {};
    // The same starting values as in FileDateNew: two countries for each of these two jobs, none
    // for the other three.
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
    // These entries need converting one by one, since their cards are CardForSave, which has
    // neither Fix nor Dates.
    std::vector<FileLog> fileLogs;
    std::array<int, 6> AllClearCount = {};
    std::array<int, 6> MostClearCount = {};
    std::array<int, 2> ShortAllTime = {};
    int ShortFightRound = 0;
    std::array<int, 12> MostCountryEnemy = {};
    std::array<int, 16> MostNationEnemy = {};
    int MostHeroDamage = 0;
    int MostHeroAttack = 0;

    friend bool operator==(const FileDate&, const FileDate&) = default;
    HX_FIELDS(FileName, FileNumber, TeachList, UnBlockFightCountryChoice, UnBlockWizardCountryChoice,
              UnBlockPastorCountryChoice, UnBlockArchersCountryChoice, UnBlockThiefCountryChoice, GetCards,
              UnBlockCards, UnBlockItem, UnBlockJob, UnBlockDifficulty, AllTime, fileLogs, AllClearCount,
              MostClearCount, ShortAllTime, ShortFightRound, MostCountryEnemy, MostNationEnemy,
              MostHeroDamage, MostHeroAttack)
};
