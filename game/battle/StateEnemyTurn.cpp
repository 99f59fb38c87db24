#include "game/battle/StateEnemyTurn.h"

#include "game/battle/FSM.h"
#include "game/battle/GameFightC.h"

StateEnemyTurn::StateEnemyTurn(FSM& machine) : manager(&machine), parameter(machine.parameter) {}

void StateEnemyTurn::OnEnter() {
    if (GameFightC* fight = parameter.GameFightC.get()) {
        fight->EnemyTurnStart();
    }
}

void StateEnemyTurn::OnUpdate() {}

// Leaving the enemy turn (also to enter it again) changes nothing: a running enemy turn goes on.
void StateEnemyTurn::OnExit() {}
