#include "game/battle/StateOurTurn.h"

#include "game/battle/FSM.h"

StateOurTurn::StateOurTurn(FSM& machine) : manager(&machine), parameter(machine.parameter) {}

// The player-turn start (GameFightC.OurTurnStart) lands with the battle controller's turn flow.
void StateOurTurn::OnEnter() {}

void StateOurTurn::OnUpdate() {}

// Hiding the minion choice markers lands with the minion slots.
void StateOurTurn::OnExit() {}
