// The equipment effects after every used skill, in a fixed order, each only while its item is worn.
// The picks are random among the units that can take the effect; a side with none is skipped with no
// draw, so the global sequence is not moved by an item that has nothing to act on.

#include "engine/core/Task.h"
#include "game/battle/DeckC.h"
#include "game/battle/GameFightC.h"
#include "game/battle/ScriptVocabulary.h"
#include "game/data/Globle.h"
#include "game/hero/HeroRules.h"
#include "game/hero/SkillC.h"
#include "game/hero/effects/Effects.h"

namespace {

using namespace Script;

constexpr int kBoltItem = 149; // a bolt at a random enemy
constexpr int kMendItem = 150; // a heal on a random hurt minion
constexpr int kWardItem = 151; // a state on a random minion
constexpr int kSlowItem = 152; // a random enemy's count-down goes up
constexpr int kDrawItem = 200; // a card from the draw pile
constexpr int kBoltSkill = 19; // the bolt flies as hero skill 19's missile
constexpr int kMendCard = 2;   // the heal shows card 2's effect
constexpr int kWardCard = 14;  // the state shows card 14's effect
constexpr int kWardState = 60;
constexpr hx::Vec3 kLaunch{-8, 5, 0}; // above the hero's portrait

bool Worn(int item) {
    const Globle* g = Globle::Ins();
    return g && HeroRules::Has(g->EquipItems, item);
}

} // namespace

hx::Task SkillC::SrollItemEvent() {
    if (Worn(kBoltItem)) {
        const Unit foe = EnemyAt(Pick(Occupied(true)));
        if (foe) {
            co_await Effects::Landed(
                Effects::Shoot(Effects::SkillTemplate(kBoltSkill), kLaunch, true, foe.slot));
            Hit(foe, 5, Kind::Magic);
        }
    }
    if (Worn(kMendItem)) {
        const Unit hurt =
            MinionAt(Pick(OccupiedWhere(false, [](const Unit& u) { return NowHealth(u) < MaxHealth(u); })));
        if (hurt) {
            CardEffectAt(kMendCard, hurt, 2.0f);
            co_await hx::seconds(0.1f);
            Heal(hurt, 6);
        }
    }
    if (Worn(kWardItem)) {
        const Unit minion = MinionAt(Pick(Occupied(false)));
        if (minion) {
            CardEffectAt(kWardCard, minion, 2.0f);
            co_await hx::seconds(0.1f);
            AddState(minion, kWardState, 2, true);
        }
    }
    if (Worn(kSlowItem)) {
        const Unit foe = EnemyAt(Pick(Occupied(true)));
        if (foe) {
            co_await hx::nextFrame();
            Cooldown(foe, -1);
        }
    }
    if (Worn(kDrawItem)) {
        const GameFightC* fight = GameFightC::Ins();
        if (fight && fight->DeckC) {
            fight->DeckC->DrawACard();
        }
    }
}
