#include "game/battle/StateFightStart.h"

#include "game/battle/FSM.h"

StateFightStart::StateFightStart(FSM& machine) : manager(&machine), parameter(machine.parameter) {}

// The fight set-up (piles, empty minion slots, hero, enemies) lands with the battle controller.
void StateFightStart::OnEnter() {}

void StateFightStart::OnUpdate() {}

// Hiding the minion choice markers lands with the minion slots.
void StateFightStart::OnExit() {}
