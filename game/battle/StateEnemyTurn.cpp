#include "game/battle/StateEnemyTurn.h"

#include "game/battle/FSM.h"

StateEnemyTurn::StateEnemyTurn(FSM& machine) : manager(&machine), parameter(machine.parameter) {}

// The enemy turn (GameFightC.EnemyTurnStart) lands with the battle controller's turn flow.
void StateEnemyTurn::OnEnter() {}

void StateEnemyTurn::OnUpdate() {}

void StateEnemyTurn::OnExit() {}
