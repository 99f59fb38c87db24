#pragma once

// The hero's rules that need no scene: the aura and buff terms of the stat block, the attack pattern,
// the sword-run damage and the attack's choice of target. HeroEvents feeds them from the fight.

#include "game/data/StatesDate.h"
#include "game/data/TableEnums.h"

#include <array>
#include <vector>

namespace HeroRules {

bool Has(const std::vector<int>& list, int number);

struct AuraInput {
    bool deckCard172 = false; // card 172 (or a card carrying it) in the deck
    int deckCard172Level = 0;
    const std::vector<int>* equipItems = nullptr;
    const std::vector<int>* passives = nullptr;
    int heroLevel = 0;
    TableEnums::GridType field = TableEnums::GridType::Sea;
    int nowHealth = 0; // the stat block's values of the previous refresh
    int maxHealth = 0;
    bool inBattle = false; // the battle scene is open
    int wizardMinions = 0; // minion slots holding a Wizard card
};
struct Aura {
    int attack = 0;
    int magic = 0;
};
Aura ComputeAura(const AuraInput& in);

struct Buff {
    int attack = 0;
    int magic = 0;
};
// Ranks of states 48 and 49 to the attack, Date[0] of state 56 to the magic.
Buff ComputeBuff(const std::vector<StatesDate::State>& states);

// Normal; item 5 Bow, then item 9 Through, then item 10 Sweep, then passive 35 Bow (later tests win).
TableEnums::AttackType Pattern(const std::vector<int>& equipItems, const std::vector<int>& passives);

// (int)((((float)n - 3) * 0.5 + 1) * (float)attack): 3 swords the attack, each more half of it again.
int SwordDamage(int clearNumber, int attack);

// What the attack's target choice sees of an enemy slot.
struct EnemySlot {
    bool live = false;   // holds an enemy (card number not 0)
    bool hidden = false; // state 14: never a target
    bool flying = false; // state 15: a target only with item 137
};
// Bow scans slots 3 down to 0, every other pattern 0 up; the first that qualifies, or -1.
int ChooseTarget(const std::array<EnemySlot, 4>& slots, TableEnums::AttackType pattern, bool item137);

} // namespace HeroRules
