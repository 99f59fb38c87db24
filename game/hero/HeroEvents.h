#pragma once

// The battle hero's behaviour, on the same object as its HeroC: the aura and buff terms of the stat
// block, the hero's states with their markers, the attack on a sword run, the relays of mana and combo
// colours to the skill buttons, the three trigger lists (turn start, fight set-up, a match of four or
// more) and the writer of the fight counters. Its presence also marks the hero object as a target of
// own-side skills.

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/data/StatesDate.h"
#include "game/data/TableEnums.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class HeroC;

class HeroEvents : public hx::Component, public hx::AnimationEventReceiver {
    HX_COMPONENT(HeroEvents)

public:
    using ColourType = TableEnums::ColourType;

    hx::Handle<::HeroC> HeroC; // bound at creation to the HeroC of the same object
    // ---- States ----
    std::vector<StatesDate::State> states;         // in the order first added, one per type
    std::vector<hx::Handle<hx::Entity>> statesEff; // one marker per state, matched by type
    // ---- Attack ----
    std::shared_ptr<const hx::AudioClip> AttackAu; // the attack sound
    std::array<std::string, 4> AttackAn;           // attack states by target slot, played by name
    int EnemyNumber = 0;                           // the current target's slot
    int HurtNumber = 0;                            // damage of the current attack
    ::TableEnums::AttackType AttackType = ::TableEnums::AttackType::Normal;

    HX_FIELDS(HeroC, states, statesEff, AttackAu, AttackAn, EnemyNumber, HurtNumber, AttackType)

    void awake() override;
    void onPointerEnter(const hx::PointerEvent&) override;
    void onPointerExit(const hx::PointerEvent&) override;
    void onAnimationEvent(std::string_view function, std::optional<int> arg) override;
    bool handlesAnimationEvent(std::string_view function) const override;

    // ---- Stat terms (HeroEvents.cpp) ----
    // Fill the aura and buff fields of the bound HeroC.
    void Aura();
    void Buff();

    // Adds `addnumber` to GameFightC.ActionScrollList[pos][0]; nothing outside a battle or for a bad pos.
    static void AddHeroScollNumber(int pos, int addnumber);

    // ---- States (HeroEventsStates.cpp) ----
    // Gives the hero a state, or merges it into the one of that type (stacking types add the ranks,
    // others keep the larger; the new CanReduce and Date win); then refreshes the hero.
    void AddStates(int stateType, int stateRank, bool CanReduce, std::vector<int> date);
    // Removes the state at list position `statePos` with its marker.
    void CloseStates(int statePos);
    // Turn start: reducible states lose a rank, states at rank 0 or below go; then a refresh.
    void StatesTrunAdd();
    // The hero's per-turn state effects: none.
    void StatesLogic();
    // List position of the state of that type, or -1.
    int GetStatesNumber(int stateType) const;
    // The marker showing that state type, or null.
    hx::Entity* GetStatesEff(int statesNumber) const;
    // Position of that marker in statesEff, or -1.
    int GetStatesEffNumber(int statesNumber) const;

    // ---- Attack (HeroEventsAttack.cpp) ----
    // The hero's attack after a cleared sword run of `ClearNumber` pieces.
    void HeroAttack(int ClearNumber);
    // The target slot of the current pattern, or -1.
    int ChoceAttackTarget() const;
    // The impact event of the attack clips (patterns other than Bow).
    void AttackAnimation();
    // The once-per-attack effects, before the hits.
    void Attackeff();
    // One hit on enemy slot `Enemynumber`.
    void AttackEnemyEff(int Enemynumber, int Hurtnumber, bool IsAttack, bool IsMagic);
    hx::Task AttackBow();
    hx::Task AttackThough();
    hx::Task AttackSweep();

    // ---- Skill buttons (HeroEvents.cpp) ----
    // Mana to every button that holds a skill, in slot order.
    void ManaAdd(ColourType colour, int number);
    // A swap colour to buttons 0..3 in turn, each to its end (a fired combo skill included).
    hx::Task ComboAdd(ColourType colour);

    // ---- Trigger lists (HeroEventsTriggers.cpp) ----
    // Start of a player turn: state decay, the turn-start list, then the cooldowns tick (unless state 59).
    void TurnStart();
    hx::Task HeroTurnStart();
    // Fight set-up: the set-up list, then the delayed board list.
    void HeroAppear();
    hx::Task AppearChessEvent();
    // A match of four or more pieces (`number` is not used).
    hx::Task HeroQuad(int number);

private:
    void SetAttackOrder(int order);
    void PlayAttackSound();
    void LayoutMarkers();
};
