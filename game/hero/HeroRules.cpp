/*
 * Works out the hero's attack and magic terms, attack pattern, sword damage and target purely from
 * the values passed in, keeping no state between calls. ComputeAura and ComputeBuff return their
 * terms separately and leave the adding up to the caller. The type that Pattern returns is what
 * ChooseTarget takes to set its scan direction.
 */
#include "game/hero/HeroRules.h"

#include <algorithm>

namespace HeroRules {

namespace {

// Items and passives the stat block and the attack test.
constexpr int kItemWounded = 38;    // attack rises with the missing health
constexpr int kPassiveCity = 20;    // attack by level in a city battle
constexpr int kPassiveWizards = 26; // magic per Wizard minion

} // namespace

bool Has(const std::vector<int>& list, int number) {
    return std::find(list.begin(), list.end(), number) != list.end();
}

Aura ComputeAura(const AuraInput& in) {
    Aura aura;
    if (in.deckCard172) {
        aura.attack = in.deckCard172Level + 1;
    }
    // Integer division gives one point per 3 missing health, capped at 9, plus 1 for being wounded
    // at all. Missing 7 gives 2 + 1 = 3, and missing 27 or more gives 10.
    if (in.equipItems && Has(*in.equipItems, kItemWounded) && in.nowHealth < in.maxHealth) {
        aura.attack += std::min((in.maxHealth - in.nowHealth) / 3, 9) + 1;
    }
    if (in.passives && Has(*in.passives, kPassiveCity) && in.field == TableEnums::GridType::City) {
        aura.attack += in.heroLevel;
    }
    if (in.passives && Has(*in.passives, kPassiveWizards) && in.inBattle) {
        aura.magic = in.wizardMinions;
    }
    return aura;
}

Buff ComputeBuff(const std::vector<StatesDate::State>& states) {
    Buff buff;
    for (const StatesDate::State& s : states) {
        // States of both types add up. A state 56 with an empty Date adds nothing, which keeps
        // Date[0] from being read out of range.
        if (s.type == 48 || s.type == 49) {
            buff.attack += s.Rank;
        } else if (s.type == 56 && !s.Date.empty()) {
            buff.magic += s.Date[0];
        }
    }
    return buff;
}

TableEnums::AttackType Pattern(const std::vector<int>& equipItems, const std::vector<int>& passives) {
    using AT = TableEnums::AttackType;
    AT pattern = AT::Normal;
    if (Has(equipItems, 5)) {
        pattern = AT::Bow;
    }
    if (Has(equipItems, 9)) {
        pattern = AT::Through;
    }
    if (Has(equipItems, 10)) {
        pattern = AT::Sweep;
    }
    if (Has(passives, 35)) {
        pattern = AT::Bow;
    }
    return pattern;
}

int SwordDamage(int clearNumber, int attack) {
    // The cast drops the fraction: 4 swords at attack 7 give 1.5 * 7 = 10.5, so 10. One sword
    // gives a factor of 0.
    const float factor = (static_cast<float>(clearNumber) - 3.0f) * 0.5f + 1.0f;
    return static_cast<int>(factor * static_cast<float>(attack));
}

int ChooseTarget(const std::array<EnemySlot, 4>& slots, TableEnums::AttackType pattern, bool item137) {
    auto qualifies = [&](int i) {
        const EnemySlot& s = slots[static_cast<std::size_t>(i)];
        return s.live && !s.hidden && (item137 || !s.flying);
    };
    // With enemies that qualify in slots 0 and 2, Bow picks 2 and the other patterns pick 0.
    if (pattern == TableEnums::AttackType::Bow) {
        for (int i = 3; i >= 0; --i) {
            if (qualifies(i)) {
                return i;
            }
        }
        return -1;
    }
    for (int i = 0; i < 4; ++i) {
        if (qualifies(i)) {
            return i;
        }
    }
    return -1;
}

} // namespace HeroRules
