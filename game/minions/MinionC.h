#pragma once

// A minion slot of the battle (slots 0..3: 0 and 1 the front row, 2 and 3 the back row; 0 and 2 one
// lane, 1 and 3 the other). The slot object lives for the whole fight; card number 0 marks an empty
// slot. MinionC holds the card, its live stats, states, marks and view and takes the drop of a hand
// card; its behaviour half, MinionSkill, sits on the same object.
//
// Split by area: MinionC.cpp (placement, stat formula, stat changes, removal), MinionStates.cpp
// (states and marks), MinionPointer.cpp (hover, preview and the drop), MinionView.cpp (badges, pips,
// state icons).

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/data/CardDateBase.h"
#include "game/data/StatesDate.h"
#include "game/minions/UnitStates.h"

#include <string>
#include <vector>

class MinionSkill;
class StateShowC;
class CardC;
class SortingC;
class HandDeckC;

class MinionC : public hx::Component {
    HX_COMPONENT(MinionC)

public:
    int PosNumber = 0;
    // The copy of the card in the slot (Number 0: empty). NowHealth is the health it brought from the
    // deck and is written back when it leaves; Power is the active skill's charge (0: none).
    ::CardDateBase::Card TheCard;
    hx::Handle<::MinionSkill> MinionSkill;
    hx::Handle<::StateShowC> StateShowC; // the hover info panel
    hx::Handle<::CardC> CardC;           // the card face shown as the hover preview
    hx::Handle<hx::SpriteRenderer> Tu;   // the card picture
    hx::Handle<hx::SpriteRenderer> DieIcon;
    hx::Handle<hx::Entity> Power; // the charge badge
    hx::Handle<hx::TextRenderer> PowerText;
    hx::Handle<hx::SpriteMask> mask1;
    hx::Handle<hx::SpriteMask> mask2;
    hx::Handle<hx::SpriteRenderer> Power1;
    hx::Handle<hx::SpriteRenderer> Power2;
    hx::Handle<hx::SpriteRenderer> Power3;
    hx::Handle<hx::SpriteRenderer> Button; // the badge face, charging or ready
    hx::Handle<hx::SpriteRenderer> Combo1;
    hx::Handle<hx::SpriteRenderer> Combo2;
    hx::Handle<hx::SpriteRenderer> Combo3;
    hx::Handle<hx::Entity> FixGo; // shown while the card carries another card's passive
    hx::Handle<hx::Entity> Magic;
    hx::Handle<hx::TextRenderer> MagicText;
    hx::Handle<hx::Entity> Sheild;
    hx::Handle<hx::TextRenderer> SheildText;
    hx::Handle<hx::Entity> Health;
    hx::Handle<hx::TextRenderer> HealthText;
    hx::Handle<hx::Entity> Attack;
    hx::Handle<hx::TextRenderer> AttackText;
    hx::Handle<hx::Entity> Choice;     // the active skill is ready
    hx::Handle<hx::Entity> ChoiceThis; // a hand card is dragged over the slot
    hx::Handle<hx::Entity> KeyDi;
    hx::Handle<hx::TextRenderer> KeyText;
    std::vector<std::string> Mask;       // badge masks by number of card colours (0..4 used)
    std::vector<std::string> Di;         // badge face: 0 charging, 1 ready
    std::vector<std::string> PowerColor; // by CardDateBase::ColourType
    std::vector<std::string> ComboDark;  // by CardDateBase::ColourType
    std::vector<std::string> ComboLight; // by CardDateBase::ColourType
    int MaxHealth = 0;
    int NowHealth = 0;
    int NowShield = 0;
    int NowAttack = 0;
    int NowMagic = 0;
    int NowPower = 0; // charge still missing; the skill is ready at 0
    int MaxCombo = 0; // 1..3, -1 for a card without combo, 0 for the empty slot
    int NowCombo = 0; // combo steps still missing
    int AuraAttack = 0;
    int AuraMagic = 0;
    int AuraShield = 0;
    int AuraHealth = 0;
    int BuffAttack = 0;
    int BuffMagic = 0;
    int BuffShield = 0;
    int BuffHealth = 0;
    int tempMaxHealth = 0; // maximum-health changes made during this fight
    // The SortingC behaviours of the slot's animator, bound to this slot when the scene starts. Not a
    // field: they belong to the animator, and a copy binds its own.
    std::vector<SortingC*> SortingCs;
    ::CardDateBase::Card DragCard; // the hand card dragged over the slot (all zero otherwise)
    int ShowTime = 0;              // frames the pointer has rested on the slot
    bool ShowSwich = false;        // the hover preview is shown
    std::vector<StatesDate::State> states;
    std::vector<hx::Handle<hx::Entity>> statesEff; // one marker per state
    std::vector<UnitStates::Mark> MarkDates;
    hx::Handle<hx::Entity> MarkGo; // the mark icon, present while the slot bears a mark
    // "本路没有敌人": shown while the slot's lane holds no enemy its lane attacks can reach, so a player
    // sees before a lane skill or combo is spent that it would hit nobody (set by the slot view).
    hx::Handle<hx::TextRenderer> NoLaneTarget;
    HX_FIELDS(PosNumber, TheCard, MinionSkill, StateShowC, CardC, Tu, DieIcon, Power, PowerText, mask1, mask2,
              Power1, Power2, Power3, Button, Combo1, Combo2, Combo3, FixGo, Magic, MagicText, Sheild,
              SheildText, Health, HealthText, Attack, AttackText, Choice, ChoiceThis, KeyDi, KeyText, Mask,
              Di, PowerColor, ComboDark, ComboLight, MaxHealth, NowHealth, NowShield, NowAttack, NowMagic,
              NowPower, MaxCombo, NowCombo, AuraAttack, AuraMagic, AuraShield, AuraHealth, BuffAttack,
              BuffMagic, BuffShield, BuffHealth, tempMaxHealth, DragCard, ShowTime, ShowSwich, states,
              statesEff, MarkDates, MarkGo)

    void awake() override;
    void start() override;

    // ---- Placement, stats and removal (MinionC.cpp) ----
    // Puts a copy of the card into the slot; card 0 empties it.
    void InsMinion(::CardDateBase::Card ThisCard);
    // Recomputes the live stats and redraws the slot; an occupied slot at 0 health or less dies.
    void RefreshStats();
    // Stats 2: shield (floor 0); 1: health (a loss under state 21 kills at once); 0: maximum health.
    void ChangeStats(int Stats, int Number);
    // Takes the card off the field: alive to the discard pile, dead to the dead pile.
    void RemoveMinion(bool IsDead, bool IsPataDead);
    // The alive removal that makes room for another card (a drop, a summon, a frog's release): the card
    // goes to its pile, but no replacement of hero passive 36 comes in, since the caller places its own
    // card right after (otherwise the slot would run the enter-field triggers twice).
    void RemoveForReplacement();
    // True while the card was placed in this set-up turn and may still be taken back.
    bool IsNowTurnMinion() const;
    hx::Task FoldDeckAdd(::CardDateBase::Card card, bool IsDead);
    hx::Task AfterDeath();

    // ---- Pointer, preview and the drop of a hand card (MinionPointer.cpp) ----
    bool IsCanClick() const;
    void CloseCardShow();
    void onPointerEnter(const hx::PointerEvent& e) override;
    void onPointerOver() override;
    void onPointerExit(const hx::PointerEvent& e) override;

    // ---- States and marks (MinionStates.cpp) ----
    void AddStates(int stateType, int stateRank, bool CanReduce, std::vector<int> date);
    hx::Entity* GetStatesEff(int statesNumber) const;
    int GetStatesEffNumber(int statesNumber) const;
    void AddMark(int MarkType, int IsMinons, int Pos);
    bool HaveMark(int MarkType, int IsMinons, int Pos) const;
    void CloseMark(int MarkType, int IsMinons, int Pos);

    // Sets the animator flag "IsLevitating" (state 15's pose).
    void SetLevitating(bool on);
    // Hides the hover panel and the card preview and lowers the slot from its hover lift.
    void CloseHover();
    // Shows or hides NoLaneTarget for the lane as it stands (every frame, from MinionSkill).
    void ShowLaneWarning();
    // Redraws the charge badge and the ready mark (out once the fight is over).
    void ShowCharge();

private:
    // The drop of the dragged hand card onto the slot.
    void DropDragCard(HandDeckC& hand);
    void RemoveMinionFor(bool IsDead, bool IsPataDead, bool Replacing);
    // The card that takes the slot after a removal: with hero passive 36 a random Undead card of the same
    // rarity for a deck card of rarity 0..2, else card 0.
    ::CardDateBase::Card ReplacementCard() const;
    void UpdateCharge();
    void UpdateDeathWarning();

    // ---- View (MinionView.cpp) ----
    void ShowEmpty();
    void ShowCard();
    void ShowPips(bool lit);
    void ShowNumbers();
    void LayoutStateIcons();
    // Removes every state and its marker, ending the levitation pose if state 15 was among them.
    void PurgeStates();
};
