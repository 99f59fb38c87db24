#pragma once

// The content rules of the table holders, shared by the packer (which fails the build on any issue) and
// the loader (which logs each issue and mends it the safe way, so bad content never stops the game).

#include "game/data/TableIssue.h"
#include "game/data/TableSet.h"

#include <functional>
#include <string>
#include <vector>

class TableChecks {
public:
    enum class Mode {
        Pack, // report everything, change nothing
        Load, // report and mend: bad numbered rows become empty rows, dangling references become none
    };
    // True when a reference can be resolved (or cannot be judged yet).
    using AssetCheck = std::function<bool(const AssetRef&)>;

    static void check(CardDateBase& t, Mode mode, const AssetCheck& assets, std::vector<TableIssue>& issues);
    static void check(EnemyDateBase& t, Mode mode, const AssetCheck& assets, std::vector<TableIssue>& issues);
    static void check(heroDateBase& t, Mode mode, const AssetCheck& assets, std::vector<TableIssue>& issues);
    static void check(SkillDateBase& t, Mode mode, const AssetCheck& assets, std::vector<TableIssue>& issues);
    static void check(ItemDateBase& t, Mode mode, const AssetCheck& assets, std::vector<TableIssue>& issues);
    static void check(GridDateBase& t, Mode mode, const AssetCheck& assets, std::vector<TableIssue>& issues);
    static void check(EventsDateBase& t, Mode mode, const AssetCheck& assets,
                      std::vector<TableIssue>& issues);
    static void check(StatesDate& t, Mode mode, const AssetCheck& assets, std::vector<TableIssue>& issues);
    static void check(EnvDateBase& t, Mode mode, const AssetCheck& assets, std::vector<TableIssue>& issues);

    // A rule across tables: every enemy number a fight group names has a written card row (name, picture,
    // attack) and an enemy row with health at every difficulty; 0 stands for an empty slot. The issues
    // name EventDateBase.json, the row of the group's list and the list.
    static void checkEnemyGroups(const EventsDateBase& groups, const CardDateBase& cards,
                                 const EnemyDateBase& enemies, std::vector<TableIssue>& issues);

    // Rows the code keys on by number: a table must reach at least this count.
    static constexpr int kCardRows = 351;    // cards and enemy bodies 0..350
    static constexpr int kItemRows = 202;    // items 0..201
    static constexpr int kJobRows = 45;      // jobs 0..44
    static constexpr int kActiveRows = 41;   // hero active skills 0..40
    static constexpr int kPassiveRows = 43;  // hero passives 0..42
    static constexpr int kStateRows = 93;    // unit states 0..92
    static constexpr int kMarkRows = 8;      // mark types 0..7
    static constexpr int kEventNumbers = 91; // map and tower events 1..91
};
