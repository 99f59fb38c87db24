#pragma once

// The battle controller of the scene "SampleScene", reached through GameFightC::Ins(). It sets the fight
// up from the run, owns the turn state machine, runs the enemy turn slot by slot and the start of the
// player's turn, routes every hit, forecasts the coming enemy turn and ends the fight.
//
// One class, its operations split by area:
//   GameFightC.cpp          creation, scene start, set-up, the drag of minions in the set-up phase, the
//                           turn flow (enemy turn, player-turn start, banner, tutorial page)
//   GameFightCombat.cpp     mana, combos, quads, the hero's attack, damage routing, field lookups
//   GameFightForecast.cpp   the forecast of the coming enemy turn
//   GameFightEnd.cpp        the end of the fight, rewards, the next scene
//   GameFightStats.cpp      the fight counters turned into quests and profile statistics

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/StateType.h"
#include "game/data/CardDateBase.h"
#include "game/data/GridDateBase.h"
#include "game/data/TableEnums.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class EnemyC;
class MinionC;
class HandDeckC;
class DeckC;
class HeroC;
class StatesDate;
class EnvironmentStates;
class FSM;
class UIC;
class GameManager;
class TipsC;
class ItemTipsC;

class GameFightC : public hx::Component {
    HX_COMPONENT(GameFightC)

public:
    using Card = ::CardDateBase::Card;
    using ChessColour = TableEnums::ChessColourType;
    using CardColour = TableEnums::ColourType;
    using TemplateRef = std::shared_ptr<hx::Template>;

    // The controller of the open battle, null outside "SampleScene".
    static GameFightC* Ins();

    // ---- Wired in the scene ----
    std::array<hx::Handle<EnemyC>, 4> Enemys;   // enemy slots 0..3 (0 and 1 the front row)
    std::array<hx::Handle<MinionC>, 4> Minions; // the player's slots 0..3 (0 and 1 the front row)
    // Mana particle targets: hero skill buttons 0..3, then minion slots 0..3.
    std::array<hx::Handle<hx::Entity>, 8> ClearEffEnd;
    hx::Handle<::HandDeckC> HandDeckC; // the hand; its `line` is the drag arrow
    hx::Handle<::DeckC> DeckC;         // the piles
    hx::Handle<::HeroC> HeroC;         // the hero block
    hx::Handle<::StatesDate> StatesDate;
    hx::Handle<::EnvironmentStates> EnvironmentStates;
    hx::Handle<hx::Entity> IconDi; // parent of the environment-state icons
    hx::Handle<::FSM> FSM;
    hx::Handle<::UIC> UIC;
    hx::Handle<::GameManager> GameManager;
    hx::Handle<hx::Entity> MoreEnemy;   // badge counting the waiting enemies, child "Text"
    hx::Handle<hx::Entity> CardShowEff; // card-skill banner, child "Image"
    std::string CardShowAni;            // its animator state
    hx::Handle<::TipsC> TipsC;          // the shared tooltip box of the pieces and the skill buttons
    hx::Handle<::ItemTipsC> ItemTipsC;  // the item tooltip of the scene
    hx::Handle<hx::Entity> TurnChange;  // turn banner: image child "Zi" and an animator
    hx::Handle<hx::Entity> WinChoose;   // the result panel
    hx::Handle<hx::Entity> AllDeckShow; // the deck view
    hx::Handle<hx::Entity> Teach;       // the tutorial overlay
    hx::Handle<hx::SpriteRenderer> BG;  // battle background

    // ---- Templates taken from the card table holder at creation ----
    TemplateRef HurtGo; // floating damage number
    TemplateRef DefenceGo;
    TemplateRef BeShieldGo;
    TemplateRef BeHealthGo;
    TemplateRef EatGo;
    TemplateRef Bow;
    TemplateRef Through;
    TemplateRef Sweep;
    TemplateRef Boom;

    // ---- Run-time state ----
    std::string DateBaseFight;        // the fight archive's name ("AB/datefight.date")
    std::vector<Card> ThisTurnMinion; // cards placed from the hand since the player's turn began
    std::vector<int> ThisTurnCard;    // card numbers placed in this fight (gathered at turn starts)
    std::vector<int> EnemyBadass;     // elite kinds of the coming enemies (tower runs only)
    hx::Handle<MinionC> DragCardC;    // the slot pressed for a rearrangement drag
    std::array<std::vector<int>, 4> SureAttackHurtNumber; // forecast per minion slot
    std::array<std::vector<int>, 4> SureMagicHurtNumber;
    std::array<std::vector<int>, 4> NoSureAttackHurtNumber;
    std::array<std::vector<int>, 4> NoSureMagicHurtNumber;
    // False from the start of the turn-ending combo chain (and from a refresh-button press) until the
    // next player-turn start: no swap and no refresh is accepted meanwhile.
    bool ChessCanTrans = true;
    int RoundNumber = 0;                       // enemy turns begun in this fight
    std::shared_ptr<hx::AsyncSceneLoad> async; // the preloaded next scene
    bool IsFightOver = false;                  // won or lost: damage to our side stops
    bool IsOnFireBired = false; // an enemy firebird is in flight: an empty enemy side is no win yet
    std::vector<Card> RecruitList;
    std::vector<int> ToRecruitList; // card numbers of the recruitable enemies killed, in kill order
    int GetMoney = 0;
    // The 39 fight counters, each a one-element array (made anew when the scene starts).
    std::vector<std::vector<int>> ActionScrollList =
        std::vector<std::vector<int>>(39, std::vector<int>(1, 0));
    std::vector<int> ThisTurnHurtedCard;     // minion slot numbers (not cards) hurt in this fight
    std::vector<int> ThisTurnAttackBuffCard; // OnlyNumbers of the cards that got an attack buff

    HX_FIELDS(Enemys, Minions, ClearEffEnd, HandDeckC, DeckC, HeroC, StatesDate, EnvironmentStates, IconDi,
              FSM, UIC, GameManager, MoreEnemy, CardShowEff, CardShowAni, TipsC, ItemTipsC, TurnChange,
              WinChoose, AllDeckShow, Teach, BG, HurtGo, DefenceGo, BeShieldGo, BeHealthGo, EatGo, Bow,
              Through, Sweep, Boom, DateBaseFight, ThisTurnMinion, ThisTurnCard, EnemyBadass, DragCardC,
              SureAttackHurtNumber, SureMagicHurtNumber, NoSureAttackHurtNumber, NoSureMagicHurtNumber,
              ChessCanTrans, RoundNumber, async, IsFightOver, IsOnFireBired, RecruitList, ToRecruitList,
              GetMoney, ActionScrollList, ThisTurnHurtedCard, ThisTurnAttackBuffCard)

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // ==== Set-up and turn flow (GameFightC.cpp) ====
    void LoadAB();
    // The background picture by the terrain of the fight.
    void TransBG();
    // The opening tutorial page, two frames after the scene starts.
    hx::Task OpenTeach(int type);
    // Enemy slots 0..3 take the first numbers of the enemy queue; the badge counts the rest.
    void InsEnemy();
    // The listed minion slots take the empty card.
    void InsMinion(std::vector<int> MinionNumber);
    // Hides the drag highlight of every minion slot.
    void AllNoChoice();
    // Whether a pointer action on the field may act now (tutorial gating, interface hit test).
    bool IsCanClick();
    // True when the card (by OnlyNumber) was placed from the hand since the player's turn began.
    bool IsNowTurnMinion(const Card& card) const;
    // The set-up phase's rearrangement of minions with the drag arrow (every frame in FightStart).
    void MinionTrans();
    // Hides the drag arrow and forgets the dragged slot.
    void MinionTransOver();
    // End of a player move: the streaks are settled and the board ends the turn.
    void OurTurnEnd();
    void EnemyTurnStart();
    // The enemy turn: slots 0..3 in order, each awaited, then the board hands the turn back.
    hx::Task EnemyTurn();
    void OurTurnStart();
    // The turn banner, 0.5 s.
    hx::Task TrunChangeAni(bool IsEnemy);
    // Developer key F (Globle.IsTest): a fixed sequence of board operations.
    hx::Task test();

    // ==== Combat resolution and damage routing (GameFightCombat.cpp) ====
    // One mana of board colour `colour`, `time` seconds later.
    void ManaAddLater(ChessColour colour, float time);
    hx::Task ManaAddLaterCor(ChessColour colour, float time);
    // Mana and colour-state effects of one cleared piece.
    void ManaAdd(ChessColour colour);
    // Starts the per-colour triggers and the combo chain of a swap; returns the combo targets (hero
    // skill buttons 0..3, minion slots 4 + slot).
    std::vector<int> LetsComBo(ChessColour colour, bool IsEnd);
    hx::Task OnebyoneCombo(CardColour colour, bool IsEnd);
    hx::Task HandClearEvent(ChessColour ChessColour, CardColour CardColour);
    // A cleared run of four or more pieces of `colour`.
    void LetsQuad(ChessColour colour, int number);
    hx::Task OnebyoneQuead(int number);
    // A cleared sword run of `number` pieces: the hero attacks.
    void OurAttack(int number);
    // Damage to enemy slot 0..3; returns the health loss.
    int DamageEffects(int EnemyNumber, int HurtNumber, bool IsAttack, bool IsMagic);
    // Damage to minion slot 0..3, or the hero (4 or more); returns the minion's health loss (0 for the hero).
    int HurtEffects(int OurNumber, int HurtNumber, bool IsAttack, bool IsMagic);
    void BooldEffects();
    void PoisonEffects();
    // First slot 0..3 of that side whose card Number or Fix equals CardNumber, else -1.
    int IsOnField(bool IsMinions, int CardNumber) const;
    // Removes the marks one unit placed (IsMinion 1: an enemy placed them, 0: a minion) at its slot.
    void ClearCountDown(int IsMinion, int PosNumber);
    // Records a card placed from the hand onto a minion slot.
    void ThisTurnMinionAdd(const Card& card);
    // The card-skill banner.
    void ShowCardShowEff(int Cardnumber);

    // ==== Damage forecast (GameFightForecast.cpp) ====
    // 2: the slot dies in the coming enemy turn, 1: it may die, 0: it survives.
    int IsWillDie(int MinionNumber);
    void IntoSureHurtNumber();
    // One hit on {health, shield}, shield first; returns the same pair.
    std::array<int, 2>& GetMinionHS(std::array<int, 2>& OldMinionHS, int hurt) const;
    void IntoAllNoSureDate(int number, bool IsAttack, bool IsIgnore14, bool IsIgnore15);

    // ==== Fight end, rewards and result panels (GameFightEnd.cpp) ====
    // True when the fight ended now.
    bool JudgeFightEnd();
    bool IsAllEnemyDie() const;
    void WinSkill();
    void Recruit();
    void PataRecruit();
    void CardDateOuttoGlobe();
    void PataCardDateOuttoGlobe();
    bool IsLastFight() const;
    hx::Task LoadBigMap(int Index);
    void GoBigmap();
    void GetTrophy(int cardnumber);
    void AddCardState(int CardPos, int statesType, int Plus);
    void OpenAllDeack();
    void CloseAllDeck();

    // ==== Fight statistics (GameFightStats.cpp) ====
    void ActionScrollLogic();
    void AddCountDate();

    // ==== Helpers of the controller (not part of the scene's fields) ====
    // The state machine's current state; FightStart before it has started.
    StateType TurnState() const;
    // The background index of a terrain.
    static std::size_t BGIndex(GridDateBase::GridType field);
    // Shows the badge of the waiting enemies with their count, or hides it when none wait.
    void ShowMoreEnemy();
    // What a release of the drag arrow does in the set-up phase.
    enum class DragOutcome {
        Cancel,        // released on its own slot
        Exchange,      // on a slot whose card was also placed this turn: the two swap
        ReplaceTarget, // on an empty slot or an older minion: that one leaves, the dragged card moves in
        BackToHand,    // on nothing: the card placed this turn goes back to the hand
        RemoveDragged, // an older minion released on nothing leaves the field
        Nothing,       // an older minion released on a slot
    };
    static DragOutcome ReleaseOutcome(bool draggedIsNew, bool overSlot, bool sameSlot, bool targetIsNew);
    // Card 0 of the card table (the empty slot's card).
    static Card EmptyCard();
    // Shows the result panel with the outcome.
    void ShowFightEnd(bool won);
    // False for the fixed test run of SampleScene: it must never overwrite a player's run save.
    bool SaveRun = true;
    // The card numbers of the minions hurt in this fight, each once, taken when they were hurt
    // (ThisTurnHurtedCard keeps their slots); the fighters' ritual tests these.
    std::vector<int> HurtedCardNumbers;

private:
    // The enemy turn under way, which a re-entered enemy turn waits for, and how many are queued.
    hx::TaskHandle enemyTurnTask_;
    int enemyTurnsQueued_ = 0;

    static hx::Handle<GameFightC> ins_;
};
