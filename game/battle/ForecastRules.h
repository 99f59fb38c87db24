#pragma once

// The forecast of the coming enemy turn as a rule over a snapshot of the field: the hits the enemies
// have announced for each minion slot (sure and possible, attack and magic), and whether a slot will
// fall to them. GameFightC (GameFightForecast.cpp) takes the snapshot from the scene and shows the
// verdict; the rules here touch nothing but the lists they fill.
//
// An entry n >= 1 is a hit of n raw damage that passes the minion's damage rules and then its shield;
// an entry of 0 or below, -n, is a hit of n that goes straight to health. Entries keep their order:
// states 6 and 7 cancel the first attack or magic entry.

#include "game/data/CardDateBase.h"
#include "game/data/StatesDate.h"
#include "game/data/TableEnums.h"

#include <array>
#include <functional>
#include <vector>

namespace ForecastRules {

using Lists = std::array<std::vector<int>, 4>; // one list per minion slot 0..3

struct Hits {
    Lists SureAttack;   // SA
    Lists SureMagic;    // SM
    Lists NoSureAttack; // NA
    Lists NoSureMagic;  // NM
};

struct MinionView {
    int Number = 0; // 0: the slot is empty
    int NowHealth = 0;
    int MaxHealth = 0;
    int NowShield = 0;
    int NowAttack = 0;
    int Power = 0;                                    // the card's charge cost
    std::vector<TableEnums::ChessColourType> colours; // Globle.GetColourTypes of the card
    std::vector<StatesDate::State> states;
    bool Has(int type) const;
};

struct EnemyView {
    int Number = 0; // 0: the slot is empty
    int ColdNumber = 0;
    TableEnums::AtionType NowAction = TableEnums::AtionType::Attack;
    int A = 0; // NowAttack
    int M = 0; // NowMagic
    int L = 0; // the card's Level
    int NowHealth = 0;
    int NowShield = 0;
    CardDateBase::NationType nation = CardDateBase::NationType::No;
    CardDateBase::CountryType country = CardDateBase::CountryType::Empty;
    std::vector<StatesDate::State> states;
    int target = 4; // the slot its attack would hit (ChoiceAttackTarget): 0..3, 4 the hero
    // The count-down entries {mark type, turn, side, slot} that fire in the coming turn (the target
    // still bears the mark and the turn is the enemy's TurnNumber + 1).
    std::vector<std::array<int, 4>> dueCountDowns;
    bool Has(int type) const;
};

// The board's piece counts the forecast reads.
struct BoardView {
    std::array<int, 6> normal{}; // Normal pieces by element colour 0..5
    int normalSword = 0;
    int frozen = 0;   // NoMove pieces of any colour
    int fireBand = 0; // Fire pieces of any colourable kind in the band of three columns (spell 242)
};

struct Field {
    std::array<MinionView, 4> minions;
    std::array<EnemyView, 4> enemies;
    BoardView board;
};

// Appends `number` to NA (IsAttack) or NM of every minion slot the flags admit: both flags every slot;
// only IsIgnore14 the slots without state 15; only IsIgnore15 the slots without state 14; neither the
// slots with neither state.
void AddNoSure(Hits& hits, const Field& field, int number, bool IsAttack, bool IsIgnore14, bool IsIgnore15);

// The four lists from nothing. `drawSlot` gives a random slot 0..3; it is asked once for every enemy 174
// whose spell is due, and never otherwise.
Hits Build(const Field& field, const std::function<int()>& drawSlot);

// One hit of `hurt` on {health, shield}, shield first; returns the same pair.
std::array<int, 2>& ApplyHit(std::array<int, 2>& hs, int hurt);

// The damage rule of the minion: the damage a raw hit would deal, with no side effect.
using HurtRule = std::function<int(int number, bool IsAttack, bool IsMagic)>;

// The verdict for one slot: 2 it dies in the coming enemy turn, 1 it may die, 0 it survives. `hs` is
// its {health, shield}; `has6` / `has7` cancel the first attack / magic entry of each kind; `poison` and
// `black` the Normal poison and black pieces on the board.
int Verdict(const Hits& hits, int slot, std::array<int, 2> hs, bool has6, bool has7, int poison, int black,
            const HurtRule& hurt);

} // namespace ForecastRules
