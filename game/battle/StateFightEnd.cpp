#include "game/battle/StateFightEnd.h"

#include "game/battle/FSM.h"

StateFightEnd::StateFightEnd(FSM& machine) : manager(&machine), parameter(machine.parameter) {}

// The fight's end is shown by the result panel, not by this state: it does nothing.
void StateFightEnd::OnEnter() {}

void StateFightEnd::OnUpdate() {}

void StateFightEnd::OnExit() {}
