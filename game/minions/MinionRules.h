#pragma once

// The minion's stat rules as pure functions of their inputs, so that each rule can be tested without a
// scene: the aura (field, equipment and hero), the buff (the slot's own states), whether a mana colour
// charges a card, and the expected colour of the next combo step.

#include "game/data/CardDateBase.h"
#include "game/data/GridDateBase.h"
#include "game/data/StatesDate.h"
#include "game/data/TableEnums.h"

#include <vector>

class MinionC;

namespace MinionRules {

struct Stats {
    int Attack = 0;
    int Magic = 0;
    int Health = 0;
    friend bool operator==(const Stats&, const Stats&) = default;
};

// Everything the aura reads, gathered from the fight (Gather) or written by a test.
struct AuraInputs {
    ::CardDateBase::Card card;
    int NowHealth = 0;
    int MaxHealth = 0;
    int NowMagic = 0;              // from the last refresh (the aura runs before magic is recomputed)
    bool runStatus15 = false;      // the tower's rank status: aura attack and magic start at 1
    std::vector<int> enemyState91; // Date[0] of state 91 of each enemy that bears it
    bool enemy108 = false;         // enemy card 108 on the field
    bool deck6 = false;            // card 6 in the run's deck
    int deck6Level = 0;
    std::vector<int> passives;
    std::vector<int> items;
    int heroLevel = 0;
    ::CardDateBase::CountryType heroCountry = ::CardDateBase::CountryType::Empty;
    GridDateBase::GridType field = GridDateBase::GridType::Sea;

    static AuraInputs Gather(const MinionC& slot);
};

Stats Aura(const AuraInputs& in);

// Attack, magic and health from the slot's states (types without a row add nothing).
Stats Buff(const std::vector<StatesDate::State>& states);

// Whether mana of `colour` charges this card: All, one of its colours, or a card whose first colour is All.
bool TakesMana(const ::CardDateBase::Card& card, ::CardDateBase::ColourType colour);

// Combo01..Combo03 for MaxCombo - NowCombo 0, 1, 2; Empty when MaxCombo < 1 or the step is outside.
::CardDateBase::ColourType NextComboColour(const ::CardDateBase::Card& card, int MaxCombo, int NowCombo);

} // namespace MinionRules
