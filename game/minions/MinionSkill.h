#pragma once

// The behaviour half of a minion slot, on the same object as its MinionC: attacks and the hits that
// land at the attack clips' events, damage taken (also as a forecast free of side effects), healing,
// shields, mana, death, the state rules of each turn, count-down strikes, the active skill's charge and
// aiming, combos, and the trigger tasks that placement, turns, quads, hits and removal start.
//
// Split by area: MinionSkill.cpp (stat parts, mana, heal, shield, death, eat, summon, frog),
// MinionHurt.cpp (damage taken), MinionAttack.cpp (attacks and their hits), MinionStateRules.cpp
// (per-turn states, count-downs), MinionTriggers.cpp (the trigger tasks), MinionCombo.cpp (combo
// progress); the frames later work fills: MinionSkillFrame.cpp (click, aiming, the active skill),
// MinionComboFrame.cpp (the combo skill), MinionCardHooks.cpp (per-card attack hooks),
// MinionDeathBoom.cpp (the death shatter).

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/data/CardDateBase.h"
#include "game/minions/UnitStates.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MinionC;

class MinionSkill : public hx::Component, public hx::AnimationEventReceiver {
    HX_COMPONENT(MinionSkill)

public:
    using ColourType = ::CardDateBase::ColourType;

    hx::Handle<::MinionC> MinionC;
    std::shared_ptr<const hx::AudioClip> AttackAu;
    // Animator states played by name: the basic attack on the enemy front row (slots 0, 1) and back row
    // (2, 3), the free attack by enemy slot (MFA) and by minion slot (MFAM).
    std::string AttackFrontAn;
    std::string AttackBackAn;
    std::vector<std::string> MFA;
    std::vector<std::string> MFAM;
    int EnemyNumber = -1;  // target of the attack in flight; -1 while a minion is the target
    int MinionNumber = -1; // minion target of a free attack
    bool IsSkill = false;  // the next hit is the card's skill hit
    bool SkillPerper = false;
    bool SkillMode = false;
    // The last skill or trigger task started for the slot; the minion's death stops it.
    hx::TaskHandle nowCor;
    int TurnNumber = 0; // own turns since placement
    std::vector<UnitStates::CountDown> CountDownList;
    HX_FIELDS(MinionC, AttackAu, AttackFrontAn, AttackBackAn, MFA, MFAM, EnemyNumber, MinionNumber, IsSkill,
              SkillPerper, SkillMode, nowCor, TurnNumber, CountDownList)

    void awake() override;
    void update() override;
    void onPointerOver() override;

    // ---- Keys of the hooks ----
    // The card's own Number when it IsPassive, else its Fix: the key of every passive hook.
    int GetPassNumber() const;
    // Globle.GetLevel of the card's Number, Rare and Fix.
    int GetCardLevel() const;

    // ---- Stat parts (MinionSkill.cpp) ----
    void Aura();
    void Buff();

    // ---- States, marks and count-downs (MinionStateRules.cpp) ----
    int GetStatesNumber(int stateType) const;
    void CloseStates(int statePos);
    void StatesLogic();
    void StatesTrunAdd();
    hx::Entity* GetStatesEff(int statesNumber) const;
    int GetStatesEffNumber(int statesNumber) const;
    bool IsTargetDead(int pos) const;
    void ClearMark(int pos);
    hx::Task CountDownSkill();

    // ---- Attacks (MinionAttack.cpp) ----
    // Starts the basic lane attack; the target enemy slot, or -1.
    int MinionAttack();
    void MinionFreeAttack(bool ToEnemy, int pos, bool HaveTarget);
    void AttackAnimation();
    void AttackMinionAnimation();
    void SkillAnimation();
    void onAnimationEvent(std::string_view function, std::optional<int> arg) override;
    bool handlesAnimationEvent(std::string_view function) const override;

    // ---- Per-card attack hooks (MinionCardHooks.cpp) ----
    int AttackDamage(int number);
    void AfterAttack(bool IsAttackMinion);

    // ---- Heal, shield, mana (MinionSkill.cpp) ----
    void BeHealth(int number);
    void BeShield(int number);
    void ManaAdd(ColourType colour, int number);

    // ---- Damage taken (MinionHurt.cpp) ----
    // The damage this minion takes from a hit after its rules; IsTrue false is a forecast that changes
    // nothing.
    int HurtNumber(int Number, bool IsAttack, bool IsMagic, bool IsTrue);
    hx::Task HurtAfter(int number, bool IsAttack, bool IsMagic);
    // The pass-number rows of the damage taken (HurtNumber's last modifiers).
    int PassHurt(int h, bool IsAttack, bool IsTrue);

    // ---- Eat, summon, death (MinionSkill.cpp) ----
    void EatOne(bool IsMinion, int Pos);
    void CallMinions(int CallNumber, int Pos);
    void Death();
    void FrogOut();
    hx::Task DeathBoom();
    void AfterEnemyHurt(int hurtnumber);
    void AfterEnemyDeath();

    // ---- Trigger tasks (MinionTriggers.cpp) ----
    hx::Task MinionAppear();
    hx::Task IntoBattleField();
    hx::Task LeveBattleField(bool IsDead, int CardNumber, int FixNumber);
    hx::Task MinionTurnStart();
    hx::Task MinionQuad(int number);
    hx::Task MinionSkillAfterHeroAttack();

    // ---- Combo (MinionCombo.cpp; the combo skill in MinionComboFrame.cpp) ----
    hx::Task ComboAdd(ColourType colour);
    hx::Task ComboSkill();

    // ---- Active skill (MinionSkillFrame.cpp) ----
    void ClickSkillMode();
    void SkillModeOff();
    hx::Task SkillModeOn();
    // The card's active skill, with the clicked object (empty for untargeted skills).
    hx::Task SkillFire(hx::Handle<hx::Entity> target);
    void SkillOver();
    void SkillClose(int Times);
    // Starts a skill of this minion (an active or combo skill, or an automatic cast) as `nowCor` and keeps
    // its handle apart, so that the minion's death stops it even after a later task (a hurt reaction) took
    // `nowCor`: a dead caster's skill never acts on with the next card's stats.
    hx::TaskHandle StartSkill(hx::Task skill);
    // Stops every skill started that way (the death steps).
    void StopSkills();

    // True while one of the slot's attack clips plays (its hit is still to come or just landed).
    bool IsAttacking() const;
    // Plays an animator state of the slot by name (nothing for "").
    void PlayClip(const std::string& state);
    void PlayAttackSound();
    // The raised drawing orders of an attack (group 20, canvas 21) and the resting ones after the hit.
    void AttackSorting(bool attacking);
    // The expected colour of the next combo step (Empty when none).
    ColourType NextComboColour() const;
    // True while the minion bears one of the states that stop mana and combo steps (18, 25, 27, 43).
    bool IsChargeBlocked() const;

private:
    std::vector<hx::TaskHandle> skillCors_; // the skills under way (not a field)
};
