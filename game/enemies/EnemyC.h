#pragma once

// An enemy slot of the battle (GameFightC::Enemys[0..3]). The slot object lives as long as the battle
// scene and is refilled with one enemy after another: the set-up fills all four from the wave queue
// (Globle::EnemyNumbersList), a dead enemy's slot takes the next queued number. An enemy is a card
// number: the slot copies the card row and the enemy row of that number; card 0 marks an empty slot.
//
// Some fields belong to the slot, not to its occupant, and survive a refill: tempMaxHealth,
// tempPlusStates, TurnNumber, CountDownList, WaveNumber, CanRecruit, DeadCardNumber. The states, marks
// and their objects are cleared by a death, not by a refill (a transform or a revival keeps them).
//
// The operations are split by area: EnemyC.cpp (filling, stats, auras, elites, hover), EnemyTurn.cpp
// (the turn, the action choice, the count-down, defence, turn-start hooks), EnemyCombat.cpp (attacks,
// pick-ups, damage intake and the hurt reaction), EnemyDeath.cpp (death, waves, revival, eating, the
// frog and the delayed blasts), EnemyStates.cpp (states, marks, count-down entries, the turn-start state
// effects) and EnemySpellFrame.cpp (the spell sequence, its targets and timing, the skill hits).

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/data/CardDateBase.h"
#include "game/data/EnemyDateBase.h"
#include "game/data/StatesDate.h"
#include "game/data/TableEnums.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SortingC;
class StateShowC;
class CardC;

class EnemyC : public hx::Component, public hx::AnimationEventReceiver {
    HX_COMPONENT(EnemyC)

public:
    // Stat vectors are {health, shield, attack, magic}.
    using StatArray = std::array<int, 4>;
    // A mark on a unit: {mark type, placer side (1 an enemy, 0 a minion), placer slot}.
    using Mark = std::array<int, 3>;
    // A scheduled spell hit: {mark type, due turn of the caster, target side (0 minion, 1 enemy), target
    // slot}.
    using CountDown = std::array<int, 4>;

    // ---- The slot and its occupant ----
    int PosNumber = 0;              // slot 0..3, set in the scene
    CardDateBase::Card TheCard;     // the occupant's card row; Number 0 = empty slot
    int DeadCardNumber = 0;         // the last enemy that died here (revival); 0 = none
    EnemyDateBase::Enemy ThisEnemy; // the occupant's enemy row
    bool IsStart = false;           // false until the first turn start prepared an action
    int ThisActionNumber = 0;       // position in the action loop
    TableEnums::AtionType NowAction = TableEnums::AtionType::Attack;
    int ColdNumber = 10; // enemy turns left until NowAction runs

    // ---- The slot's view ----
    hx::Handle<::StateShowC> StateShowC; // hover info panel
    hx::Handle<::CardC> CardC;           // hover card preview
    hx::Handle<hx::TextRenderer> Name;   // shown only on hover
    hx::Handle<hx::SpriteRenderer> Tu;   // the enemy picture
    hx::Handle<hx::Entity> Magic;        // stat icons and their numbers
    hx::Handle<hx::TextRenderer> MagicText;
    hx::Handle<hx::Entity> Sheild;
    hx::Handle<hx::TextRenderer> SheildText;
    hx::Handle<hx::Entity> Health;
    hx::Handle<hx::TextRenderer> HealthText;
    hx::Handle<hx::Entity> Attack;
    hx::Handle<hx::TextRenderer> AttackText;
    hx::Handle<hx::SpriteRenderer> AttackType; // attack-kind icon
    hx::Handle<hx::Entity> Specially;          // passive-skill badge
    hx::Handle<hx::Entity> BadassDi;           // elite frame
    hx::Handle<hx::Entity> Choice;             // highlight
    hx::Handle<hx::Entity> Cold;               // count-down icon
    hx::Handle<hx::TextRenderer> ColdText;
    hx::Handle<hx::SpriteRenderer> Action; // next-action icon, with an animator of its own
    std::vector<std::string> AttackTypes;  // sprite names by TableEnums::AttackType
    std::vector<std::string> ActionTypes;  // sprite names by TableEnums::AtionType
    std::string ThisAu;                    // sound of the attack under way (clip reference)
    std::string AttackAu;
    std::string HeavyAu;
    std::string AttackHeroAn;        // animation state of the attack on the hero
    std::string AttackFrontAn;       // on a front minion
    std::string AttackBackAn;        // on a back minion
    std::array<std::string, 4> EFA;  // free attack on minion slot 0..3
    std::array<std::string, 4> EFAE; // free attack on enemy slot 0..3

    // ---- Live stats ----
    int MaxHealth = 0;
    int NowHealth = 0;
    int NowShield = 0;
    int NowAttack = 0;
    int NowMagic = 0;
    int AuraAttack = 0;
    int AuraMagic = 0;
    int AuraShield = 0; // always 0
    int AuraHealth = 0; // always 0
    int BuffAttack = 0;
    int BuffMagic = 0;
    int BuffShield = 0; // always 0
    int BuffHealth = 0;
    // The sorting-order behaviours of the slot's animator, bound to this slot at start (not a field:
    // they belong to the animator).
    std::vector<SortingC*> SortingCs;
    int WaveNumber = 0;    // occupants the slot has had: 1 after the set-up, +1 per refill
    int tempMaxHealth = 0; // sum of max-health changes (ChangeStats kind 0)
    bool CanRecruit = true;
    int TurnNumber = 0; // enemy turns this slot has started
    int OurNumber = 0;  // target of the attack under way: minion slot 0..3, 4 = hero
    int DamageNumber = 0;
    int EnemyNumber = 0; // target enemy slot of a free attack on an enemy
    int EnemyDamageNumber = 0;
    hx::TaskHandle nowCor; // latest started of hooks, defence, spell, hurt reaction, entry; stopped at death
    bool IsSkill = false;  // the next free-attack hit is a spell hit
    std::array<int, 2> tempPlusStates{0, 0}; // attack and magic bonus rolled beside enemy 54
    std::vector<CountDown> CountDownList;
    std::vector<StatesDate::State> states;
    std::vector<hx::Handle<hx::Entity>> statesEff; // one marker per state
    std::vector<Mark> MarkDates;
    hx::Handle<hx::Entity> MarkGo; // the mark icon, present while the enemy bears marks
    int ShowTime = 0;              // hover frames counted towards the card preview
    bool ShowSwich = false;        // the card preview is shown

    HX_FIELDS(PosNumber, TheCard, DeadCardNumber, ThisEnemy, IsStart, ThisActionNumber, NowAction, ColdNumber,
              StateShowC, CardC, Name, Tu, Magic, MagicText, Sheild, SheildText, Health, HealthText, Attack,
              AttackText, AttackType, Specially, BadassDi, Choice, Cold, ColdText, Action, AttackTypes,
              ActionTypes, ThisAu, AttackAu, HeavyAu, AttackHeroAn, AttackFrontAn, AttackBackAn, EFA, EFAE,
              MaxHealth, NowHealth, NowShield, NowAttack, NowMagic, AuraAttack, AuraMagic, AuraShield,
              AuraHealth, BuffAttack, BuffMagic, BuffShield, BuffHealth, WaveNumber, tempMaxHealth,
              CanRecruit, TurnNumber, OurNumber, DamageNumber, EnemyNumber, EnemyDamageNumber, IsSkill,
              tempPlusStates, CountDownList, states, statesEff, MarkDates, MarkGo, ShowTime, ShowSwich)

    // ---- Slot, stats, elites and hover (EnemyC.cpp) ----
    void awake() override;
    // Binds every SortingC of the slot's animator to this slot.
    void start() override;
    // Fills the slot with enemy EnemyNumber (0 empties it); mid-fight it also starts the newcomer's turn.
    void IntoDate(int EnemyNumber);
    // {health, shield, attack, magic} of the occupant for the current mode, difficulty or tower rank.
    StatArray GetStats() const;
    void Aura();
    void Buff();
    // Recomputes and shows every live stat; a slot at 0 health or less dies.
    void RefreshStats();
    // Signed change of shield (2), health (1) or max health (0).
    void ChangeStats(int Stats, int Number);
    // Tower fights: the next queued elite kind.
    void IntoBadass();
    bool IsBadass() const;
    // The set-up bonuses of the first four enemies.
    void EnemyAppear();
    void onPointerEnter(const hx::PointerEvent& e) override;
    void onPointerOver() override;
    void onPointerExit(const hx::PointerEvent& e) override;
    void CloseCardShow();

    // ---- Turn and action choice (EnemyTurn.cpp) ----
    hx::Task TurnStart();
    void ChoiceAction();
    void ColdNumberReduce(int Number);
    // True when some minion slot holds a card without state 14 (the name reads the other way round).
    bool IsMinionsAllDie() const;
    hx::Task Defence();
    hx::Task IntoBattleField();
    hx::Task EnemyTurnStart();
    hx::Task EnemySkillAfterHeroAttack();

    // ---- Attacks and damage intake (EnemyCombat.cpp) ----
    void EnemyAttack(bool IsHeavy);
    int ChoiceAttackTarget() const;
    void EnemyFreeAttack(bool ToMinions, int pos, bool NoTarget);
    void AttackAnimation();
    void AttackEnemyAnimation();
    void AfterAttack();
    void BeShield(int number);
    void BeHealth(int number);
    // The damage that passes on to the routing (0 stops it); starts the hurt reaction.
    int HurtNumber(int Number, bool IsAttack, bool IsMagic);
    hx::Task HurtAfter(int number, bool IsAttack, bool IsMagic);
    // A minion has taken damage.
    void AfterEnemyHurt(int hurtnumber);

    // ---- Death, waves, revival, eating and the frog (EnemyDeath.cpp) ----
    void EnemyDeath();
    void FrogOut();
    void Revive(int Health);
    void EatOne(bool IsMinion, int Pos);
    bool IsAllOtherDie() const;
    hx::Task DeathBoom();
    hx::Task AfterDeath();
    hx::Task WolfDead(int posnumber, int hurt);
    hx::Task GhostDead(int health, int chessboom);
    hx::Task Skill48(int Attack, bool IsDead);
    void AfterEnemyDeath() {}
    // The frog (card 271) swallows the minion in `slot`: kept in its state 40, the slot emptied with the
    // clean-up of a removal (the marks it placed, its count-down entries, the marks on it) but no pile.
    void FrogSwallow(int slot);
    void LevLeveBattleField() {}

    // ---- States, marks and count-downs (EnemyStates.cpp) ----
    int GetStatesNumber(int statesType) const;
    void AddStates(int stateType, int stateRank, bool CanReduce, std::vector<int> date);
    void CloseStates(int statePos);
    void StatesTurnAdd();
    hx::Entity* GetStatesEff(int statesNumber) const;
    int GetStatesEffNumber(int statesNumber) const;
    void AddMark(int MarkType, int IsMinons, int Pos);
    bool HaveMark(int MarkType, int IsMinons, int Pos) const;
    void CloseMark(int MarkType, int IsMinons, int Pos);
    bool IsTargetDead(int pos) const;
    void ClearMark(int pos);
    bool IsMarkHappen(int CountDownPos) const;
    hx::Task CountDownSkill();
    // The per-turn state effects, at every turn start.
    void StatesLogic();

    // ---- Spell frame, targeting, timing and skill hits (EnemySpellFrame.cpp) ----
    // A new spell sequence of this enemy's card (nothing runs until it is started).
    hx::Task Skill();
    int IsChoiceJudge(bool IsOur);
    bool IsTimeJudge() const;
    // The hit frame of the free-attack and charge clips.
    void SkillAnimation();
    // A spell sequence of this enemy is under way.
    bool IsCasting() const { return !spellCor_.done(); }

    // Hit frames of the attack clips: AttackAnimation, AttackEnemyAnimation, SkillAnimation.
    void onAnimationEvent(std::string_view function, std::optional<int> arg) override;
    bool handlesAnimationEvent(std::string_view function) const override;

    // ---- Shared with the spell bodies ----
    // The slot holds an enemy (card number not 0).
    bool Occupied() const { return TheCard.Number != 0; }
    // The length of an animation state of the slot's animator (0 when it has none).
    float StateLength(std::string_view state) const;
    void PlayState(std::string_view state);
    // The slot's drawing orders (sorting group, canvas).
    void SetOrders(int group, int canvas);
    // Plays a sound clip once on the slot's source.
    void PlayOnce(const std::string& clip);
    // A hit from this enemy on our slot (4 = the hero) or on an enemy slot; a hit of 0 or less deals
    // nothing. Returns what the routing returns.
    int HitOurs(int slot, int damage, bool IsAttack, bool IsMagic);
    int HitEnemy(int slot, int damage, bool IsAttack, bool IsMagic);

private:
    // The firebird of card 272 finishes its slot's death with the same refill.
    friend class FirebirdC;
    // Lines up the state markers over the slot.
    void LayoutMarkers();
    // State 25's free attack on a random minion or other enemy.
    void ConfusedAttack();
    // The dead slot takes the next queued enemy, or stays empty.
    void Refill();
    // Card 272's rebirth; false when it cannot start (the slot then dies as any other).
    bool StartFirebird();
    // Hides the hover panel, the name and the card preview and lowers the slot from its hover lift.
    void CloseHover();
    // The waiting-enemy counter shows the queue's length, or hides when it is empty.
    void ShowWaiting() const;
    // The count-down number and the action icon's look: ready (full, animated) or waiting (half, still).
    void ShowCold();
    void ActionLook(bool ready);

    // The base magic was above 0 at filling: the magic icon shows and magic may change.
    bool magicShown_ = false;
    // The spell under way; a death stops it even when a later sequence took nowCor.
    hx::TaskHandle spellCor_;
    // The hero-attack clip is playing for a free attack (its hit lands as a free-attack hit), or as the
    // pose of an action that never resolved (no hit at all).
    bool freeOnHero_ = false;
    bool poseOnly_ = false;
};
