#pragma once

// The battle controller of the scene "SampleScene", reached through GameFightC::Ins. Only the members the
// game-state object calls are here so far; the battle builds the rest on this class.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/data/TableEnums.h"

#include <array>
#include <vector>

class MinionC;
class FSM;
class EnvironmentStates;
class GameManager;
class DeckC;
class HeroC;
class UIC;
class TipsC;

class GameFightC : public hx::Component {
    HX_COMPONENT(GameFightC)

public:
    // The controller of the open battle, null outside "SampleScene".
    static GameFightC* Ins();

    // The player's slots 0..3.
    std::array<hx::Handle<MinionC>, 4> Minions;
    // ---- Board side (wired by the battle scene) ----
    // False from the start of the turn-ending combo chain (and from a refresh-button press) until the
    // next player-turn start: no swap and no refresh is accepted meanwhile.
    bool ChessCanTrans = true;
    hx::Handle<::FSM> FSM;
    hx::Handle<::EnvironmentStates> EnvironmentStates;
    hx::Handle<::GameManager> GameManager;
    hx::Handle<::DeckC> DeckC;
    hx::Handle<::HeroC> HeroC;     // the hero block; its skill buttons take mana like the minions
    hx::Handle<hx::Entity> IconDi; // parent of the environment-state icons
    // Mana particle targets: hero skill slots 0..3, then minion slots 0..3.
    std::array<hx::Handle<hx::Entity>, 8> ClearEffEnd;
    // The 39 fight counters, each a one-element array (the fight set-up makes them anew).
    std::vector<std::vector<int>> ActionScrollList =
        std::vector<std::vector<int>>(39, std::vector<int>(1, 0));
    hx::Handle<::UIC> UIC;        // the battle's interface (its dark overlay so far)
    hx::Handle<::TipsC> TipsC;    // the shared tooltip box of the pieces and the skill buttons
    hx::Handle<hx::Entity> Teach; // the tutorial overlay object
    HX_FIELDS(Minions, ChessCanTrans, FSM, EnvironmentStates, GameManager, DeckC, HeroC, IconDi, ClearEffEnd,
              ActionScrollList, UIC, TipsC, Teach)

    void awake() override;
    void onDestroy() override;

    // First slot 0..3 of that side whose card Number or Fix equals CardNumber, else -1.
    int IsOnField(bool IsMinions, int CardNumber) const;

    // ---- Called by the board; combat, the turn flow and mana come with the battle controller ----
    // A cleared run of four or more pieces of `colour`.
    void LetsQuad(TableEnums::ChessColourType colour, int number);
    // A cleared sword run of `number` pieces: the hero attacks.
    void OurAttack(int number);
    // Starts the combo chain of a matching swap; returns its targets (hero skills 0..3, minions 4 + slot).
    std::vector<int> LetsComBo(TableEnums::ChessColourType colour, bool IsEnd);
    // The turn banner.
    hx::Task TrunChangeAni(bool IsEnemy);
    // One mana of board colour `colour` to the minions and the hero's skills, `delay` seconds later.
    void ManaAddLater(TableEnums::ChessColourType colour, float delay);

private:
    static hx::Handle<GameFightC> ins_;
};
