/*
 * Hands the player's turn to GameFightC: entering starts it, leaving calls AllNoChoice, and
 * without a fight object both do nothing.
 */
#include "game/battle/StateOurTurn.h"

#include "game/battle/FSM.h"
#include "game/battle/GameFightC.h"

StateOurTurn::StateOurTurn(FSM& machine) : manager(&machine), parameter(machine.parameter) {}

void StateOurTurn::OnEnter() {
    if (GameFightC* fight = parameter.GameFightC.get()) {
        fight->OurTurnStart();
    }
}

void StateOurTurn::OnUpdate() {}

void StateOurTurn::OnExit() {
    if (GameFightC* fight = parameter.GameFightC.get()) {
        fight->AllNoChoice();
    }
}
