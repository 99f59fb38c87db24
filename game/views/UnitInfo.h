#pragma once

// A unit of the open battle as the info panel reads it: a minion slot, an enemy slot or the hero, copied
// out of its component (so the panel's rules never hold a unit object), and the placer of a mark.

#include "game/data/CardDateBase.h"
#include "game/data/EnemyDateBase.h"
#include "game/data/StatesDate.h"
#include "game/data/TableEnums.h"
#include "game/views/TalkMarkup.h"

#include <array>
#include <vector>

struct UnitInfo {
    bool Present = false; // the slot exists in the open battle
    bool IsEnemy = false;
    ::CardDateBase::Card Card; // the unit's card copy (Number 0: empty slot)
    EnemyDateBase::Enemy Row;  // an enemy's row copy
    int Attack = 0;            // current attack and magic
    int Magic = 0;
    bool IsStart = false; // an enemy has prepared its first action
    TableEnums::AtionType NowAction = TableEnums::AtionType::Attack;
    std::vector<StatesDate::State> States;
    std::vector<std::array<int, 3>> Marks;

    static UnitInfo Minion(int pos);
    static UnitInfo Enemy(int pos);
    // The battle hero: its states only.
    static UnitInfo Hero();
    // A unit by side (true: enemy) and slot.
    static UnitInfo Of(bool isEnemy, int pos);

    // The mark text's values: the placer's current attack and magic and the turns left of its count-down
    // entry for the mark (0 when the placer is gone or has none).
    static TalkMarkup::MarkInput MarkOf(const std::array<int, 3>& mark);
};
