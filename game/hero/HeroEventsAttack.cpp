// The hero's attack on a cleared sword run: pattern, target, damage, the timed hits of each pattern and
// what items and passives add to it.

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Template.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/battle/DeckC.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/hero/HeroRules.h"
#include "game/hero/HeroVisuals.h"
#include "game/hero/ThrowBurst.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"

namespace {

using ChessColour = TableEnums::ChessColourType;
using ChessType = GameManager::ChessType;

// Fight counters of the hero.
constexpr int kHeroAttacks = 2;
// Both counter numbers are positions in GameFightC.ActionScrollList, reached through
// AddHeroScollNumber.
constexpr int kHeroDamage = 5;
// Drawing order of the hero while it attacks, and at rest.
constexpr int kAttackOrder = 20;
constexpr int kRestCanvas = 10;
constexpr int kRestGroup = 9;
// Enemy states the attack looks at.
constexpr int kFlying = 15;

bool Equipped(int item) {
    return FightQuery::HasItem(item);
}

// Null for a slot outside 0..3, so a caller may pass a computed slot without checking it first.
EnemyC* EnemyAt(const GameFightC& fight, int slot) {
    if (slot < 0 || slot > 3) {
        return nullptr;
    }
    return fight.Enemys[static_cast<std::size_t>(slot)].get();
}

// The slot's component may stay while its card number is 0, so both are tested.
bool LiveEnemy(const GameFightC& fight, int slot) {
    const EnemyC* e = EnemyAt(fight, slot);
    return e && e->TheCard.Number != 0;
}

// Occupied minion slots, in slot order.
std::vector<MinionC*> OccupiedMinions(const GameFightC& fight) {
    // The raw pointers serve only the loop that asked for them; no caller keeps them across a
    // wait.
    std::vector<MinionC*> out;
    for (const auto& m : fight.Minions) {
        if (m && m->TheCard.Number != 0) {
            out.push_back(m.get());
        }
    }
    return out;
}

// Null when the fight has no such template, so callers go on without the visual.
hx::Entity* Spawn(const GameFightC::TemplateRef& tpl, hx::Vec3 at) {
    return tpl ? hx::instantiate(*tpl, at) : nullptr;
}

} // namespace

// Only kAttackOrder raises the hero; any other value puts it back to rest.
void HeroEvents::SetAttackOrder(int order) {
    // At rest the hero's canvas and group stand at 10 and 9; while it attacks both at 20.
    HeroVisuals::SetDrawOrder(entity(), order == kAttackOrder ? kAttackOrder : kRestCanvas,
                              order == kAttackOrder ? kAttackOrder : kRestGroup);
}

// Settles pattern, target and damage, and starts the clip or the arrow. The hits come later:
// AttackAnimation runs on the clip's impact event, AttackBow when its arrow is done, and both read
// the EnemyNumber and HurtNumber left here.
void HeroEvents::HeroAttack(int ClearNumber) {
    Globle* g = Globle::Ins();
    GameFightC* fight = GameFightC::Ins();
    if (!g || !fight || !HeroC) {
        return;
    }
    // The attack is counted, and card 178 changes the money, before a target is sought, so both
    // happen even when there is none.
    AddHeroScollNumber(kHeroAttacks, 1);
    AttackType = HeroRules::Pattern(g->EquipItems, g->NowHero.Passives);
    if (g->IsInDeck(178)[0] == 1) {
        g->ChangeMoney(15, false);
    }
    // AttackType must be set by now, because the choice of target depends on the pattern.
    const int target = ChoceAttackTarget();
    if (target == -1) {
        return;
    }
    EnemyNumber = target;
    // Puts the immediate strike off to the end of the method: HurtNumber still holds the previous
    // attack's damage at this point.
    bool strikeNow = false;
    if (AttackType == TableEnums::AttackType::Bow) {
        startTask(AttackBow());
    } else if (auto* animator = entity()->getComponent<hx::Animator>();
               animator && !AttackAn[static_cast<std::size_t>(EnemyNumber)].empty()) {
        animator->play(AttackAn[static_cast<std::size_t>(EnemyNumber)]);
    } else {
        // Without its clips the hero still strikes, at once, so a fight never waits for an impact.
        hx::Log::error("HeroEvents::HeroAttack: the hero has no attack clip for slot %d", EnemyNumber);
        strikeNow = true;
    }
    // With passive 3 a run of four or more lets the minions in the first slots attack too, one
    // slot per hero level up to 4. At level 2 these are slots 0 and 1; an empty one is passed over
    // without a later slot taking its place.
    if (ClearNumber > 3 && FightQuery::HasPassive(3)) {
        const int count = std::min(g->NowHero.Level, 4);
        for (int i = 0; i < count; ++i) {
            MinionC* m = fight->Minions[static_cast<std::size_t>(i)].get();
            if (m && m->TheCard.Number != 0 && m->MinionSkill) {
                m->MinionSkill->MinionAttack();
            }
        }
    }
    // Item 3 heals only minions below their maximum health.
    if (Equipped(3)) {
        for (MinionC* m : OccupiedMinions(*fight)) {
            if (m->NowHealth < m->MaxHealth && m->MinionSkill) {
                m->MinionSkill->BeHealth(3);
            }
        }
    }
    // NowAttack is read after the minion steps above, so a change they make to it counts in this
    // attack.
    HurtNumber = HeroRules::SwordDamage(ClearNumber, HeroC->NowAttack);
    SetAttackOrder(kAttackOrder);
    if (strikeNow) {
        AttackAnimation();
    }
}

int HeroEvents::ChoceAttackTarget() const {
    const GameFightC* fight = GameFightC::Ins();
    if (!fight) {
        return -1;
    }
    // An empty slot keeps the default entry; an occupied one reports whether its enemy has state
    // 14 and state 15, the flying one.
    std::array<HeroRules::EnemySlot, 4> slots{};
    for (int i = 0; i < 4; ++i) {
        if (const EnemyC* e = EnemyAt(*fight, i); e && e->TheCard.Number != 0) {
            slots[static_cast<std::size_t>(i)] = {true, e->GetStatesNumber(14) != -1,
                                                  e->GetStatesNumber(15) != -1};
        }
    }
    return HeroRules::ChooseTarget(slots, AttackType, Equipped(137));
}

// The once-per-attack effects run first, then the hits of the pattern. Sweep and Through go on as
// tasks of their own, so the hero returns to its rest order without waiting for their later hits.
void HeroEvents::AttackAnimation() {
    Attackeff();
    switch (AttackType) {
    case TableEnums::AttackType::Sweep:
        startTask(AttackSweep());
        break;
    case TableEnums::AttackType::Through:
        startTask(AttackThough());
        break;
    default:
        AttackEnemyEff(EnemyNumber, HurtNumber, true, false);
        PlayAttackSound();
        break;
    }
    SetAttackOrder(kRestCanvas);
}

void HeroEvents::PlayAttackSound() {
    if (!AttackAu) {
        return;
    }
    if (auto* source = entity()->getComponent<hx::AudioSource>()) {
        source->playOneShot(AttackAu);
    }
}

hx::Task HeroEvents::AttackBow() {
    GameFightC* fight = GameFightC::Ins();
    if (!fight) {
        co_return;
    }
    // Without a Bow template this handle stays empty, the loop below ends after one frame and the
    // hit still lands.
    hx::Handle<ThrowBurst> arrow;
    if (hx::Entity* shot = Spawn(fight->Bow, transform().position())) {
        ThrowBurst* burst = shot->getComponent<ThrowBurst>();
        if (!burst) {
            burst = shot->addComponent<ThrowBurst>();
        }
        // The arrow gets its target before the first wait. The loop then holds the hit back until
        // the arrow is gone or its toend is false, whichever comes first.
        burst->IsEnemy = true;
        burst->Target = EnemyNumber;
        arrow = burst;
    }
    // At least one frame: the attack sets the damage after it has started this sequence.
    do {
        co_await hx::nextFrame();
    } while (arrow && arrow->toend);
    Attackeff();
    AttackEnemyEff(EnemyNumber, HurtNumber, true, false);
    PlayAttackSound();
    SetAttackOrder(kRestCanvas);
}

hx::Task HeroEvents::AttackThough() {
    GameFightC* fight = GameFightC::Ins();
    if (!fight) {
        co_return;
    }
    // Kept locally, so both hits belong to the same lane even if EnemyNumber changes during the
    // wait.
    const int target = EnemyNumber;
    const EnemyC* aimed = EnemyAt(*fight, target);
    hx::Handle<hx::Entity> effect = Spawn(fight->Through, aimed ? aimed->transform().position() : hx::Vec3{});
    PlayAttackSound();
    // The enemy behind the target in its lane is hit too, whatever its states.
    const int behind = target == 0 ? 2 : target == 1 ? 3 : -1;
    AttackEnemyEff(target, HurtNumber, true, false);
    // Target 0 reaches slot 2 and target 1 slot 3; targets 2 and 3 have nobody behind them.
    // Whether the slot is occupied is checked after the first hit has landed.
    if (behind != -1 && LiveEnemy(*fight, behind)) {
        co_await hx::seconds(0.1f);
        AttackEnemyEff(behind, HurtNumber, true, false);
    }
    // The handle is empty when there was no template, and is tested again because the wait may
    // have outlived the effect.
    if (effect) {
        hx::destroy(effect.get(), 1.0f);
    }
}

hx::Task HeroEvents::AttackSweep() {
    GameFightC* fight = GameFightC::Ins();
    if (!fight) {
        co_return;
    }
    const int target = EnemyNumber;
    // Slots 0 and 1 form one row and slots 2 and 3 the other, whose effect starts 2 units lower.
    const hx::Vec3 at = target <= 1 ? hx::Vec3{-3, 0, 0} : hx::Vec3{-3, -2, 0};
    hx::Handle<hx::Entity> effect = Spawn(fight->Sweep, at);
    co_await hx::seconds(0.1f);
    PlayAttackSound();
    // The target's neighbour in the same row is hit too; the front row first, left to right.
    const int first = target <= 1 ? 0 : 2;
    // For target 3, first is 2 and the neighbour is 2; for target 2 the neighbour is 3.
    const int neighbour = target == first ? first + 1 : first;
    // With both slots in play the order is by slot, not target first: target 1 is hit after slot
    // 0. An empty neighbour leaves one hit, on the target alone.
    if (LiveEnemy(*fight, neighbour)) {
        AttackEnemyEff(first, HurtNumber, true, false);
        AttackEnemyEff(first + 1, HurtNumber, true, false);
    } else {
        AttackEnemyEff(target, HurtNumber, true, false);
    }
    if (effect) {
        hx::destroy(effect.get(), 1.0f);
    }
}

void HeroEvents::Attackeff() {
    GameFightC* fight = GameFightC::Ins();
    const Globle* g = Globle::Ins();
    if (!fight || !g || !HeroC) {
        return;
    }
    // Passive 44 strikes one random occupied enemy slot, which need not be the attack's target,
    // for twice the hero's magic: 7 magic gives 14.
    if (FightQuery::HasPassive(44)) {
        std::vector<int> live;
        for (int i = 0; i < 4; ++i) {
            if (LiveEnemy(*fight, i)) {
                live.push_back(i);
            }
        }
        // With no enemy left there is no slot to draw, and the list must not be indexed.
        if (!live.empty()) {
            const int slot =
                live[static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(live.size())))];
            const int damage = static_cast<int>(static_cast<float>(HeroC->NowMagic) * 2.0f);
            AddHeroScollNumber(kHeroDamage, fight->DamageEffects(slot, damage, false, true));
        }
    }
    if (Equipped(153)) {
        for (const auto& m : fight->Minions) {
            if (m && m->MinionSkill) {
                m->MinionSkill->ManaAdd(TableEnums::ColourType::Dark, 2);
            }
        }
    }
    // Item 157 shields the occupied minion slots with 3 each, except on a Sea field.
    if (Equipped(157) && g->NowField != TableEnums::GridType::Sea) {
        for (MinionC* m : OccupiedMinions(*fight)) {
            if (m->MinionSkill) {
                m->MinionSkill->BeShield(3);
            }
        }
    }
    if (Equipped(158) && fight->GameManager) {
        GameManager& board = *fight->GameManager;
        // The number of normal grey pieces on the board sets the argument: 11 give 2, 12 give 3.
        board.ClearColorChess(board.GetChessNumber(ChessType::Normal, ChessColour::Wind_Gary) >= 12 ? 3 : 2,
                              ChessColour::Wind_Gary);
    }
    if (Equipped(195) && fight->DeckC) {
        fight->DeckC->DrawACard();
    }
    // The units' reactions to a hero attack run on their own; the attack does not wait for them.
    for (MinionC* m : OccupiedMinions(*fight)) {
        if (m->MinionSkill) {
            m->MinionSkill->startTask(m->MinionSkill->MinionSkillAfterHeroAttack());
        }
    }
    // Occupancy is read here, after the damage of passive 44, so a slot emptied by then does not
    // react.
    for (const auto& e : fight->Enemys) {
        if (e && e->TheCard.Number != 0) {
            e->startTask(e->EnemySkillAfterHeroAttack());
        }
    }
}

// Makes one hit: item effects on the enemy first, then the changes to the damage, then the damage
// itself. Through and Sweep call it once per enemy hit, so everything in here repeats for each of
// them, unlike the effects in Attackeff.
void HeroEvents::AttackEnemyEff(int Enemynumber, int Hurtnumber, bool IsAttack, bool IsMagic) {
    GameFightC* fight = GameFightC::Ins();
    const Globle* g = Globle::Ins();
    if (!fight || !g || !HeroC) {
        return;
    }
    if (EnemyC* enemy = EnemyAt(*fight, Enemynumber)) {
        if (Equipped(4)) {
            enemy->ChangeStats(1, -3);
        }
        if (Equipped(24)) {
            enemy->AddStates(0, 4, true, {});
        }
        // Item 137 takes the flying state off the enemy before the damage is dealt.
        if (Equipped(137)) {
            if (const int pos = enemy->GetStatesNumber(kFlying); pos != -1) {
                enemy->CloseStates(pos);
            }
        }
        // Item 156 raises the damage as the enemy's health falls, from just above 1 times towards
        // 2 times. At 5 of 20 health the share is 0.25, so 8 damage becomes 1.75 * 8 = 14. It
        // reads the health after item 4 has acted, and the test of MaxHealth keeps the division
        // from a zero divisor.
        if (Equipped(156) && enemy->NowHealth < enemy->MaxHealth && enemy->MaxHealth > 0) {
            const float share = static_cast<float>(enemy->NowHealth) / static_cast<float>(enemy->MaxHealth);
            Hurtnumber = static_cast<int>((2.0f - share) * static_cast<float>(Hurtnumber));
        }
    }
    // Item 160 adds 1 damage for each piece it counts, at most 2 per colour: 5 yellow and 1 purple
    // add 3. Coming after item 156, this bonus is not multiplied.
    if (Equipped(160) && fight->GameManager) {
        GameManager& board = *fight->GameManager;
        // Both colours are counted before either is cleared, so the first clearing cannot alter
        // the second count.
        const int light = std::min(board.GetChessNumber(ChessType::Normal, ChessColour::Light_Yellow), 2);
        const int dark = std::min(board.GetChessNumber(ChessType::Normal, ChessColour::Dark_Purple), 2);
        board.ClearColorChess(light, ChessColour::Light_Yellow);
        board.ClearColorChess(dark, ChessColour::Dark_Purple);
        Hurtnumber += light + dark;
    }
    // Passive 35 gives the enemy state 55 before the damage, with the hero's level as rank and the
    // current magic as its data.
    if (FightQuery::HasPassive(35)) {
        if (EnemyC* enemy = EnemyAt(*fight, Enemynumber)) {
            enemy->AddStates(55, g->NowHero.Level, true, {HeroC->NowMagic});
        }
    }
    // The counter takes what DamageEffects returns, not the Hurtnumber passed in.
    AddHeroScollNumber(kHeroDamage, fight->DamageEffects(Enemynumber, Hurtnumber, IsAttack, IsMagic));
}
