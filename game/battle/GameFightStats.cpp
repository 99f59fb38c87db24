// The fight counters turned into quest progress and profile statistics after a win.
//
// Seam: the members below log once and do nothing until the statistics land in this file.

#include "game/battle/GameFightC.h"
#include "game/battle/NotBuiltYet.h"

void GameFightC::ActionScrollLogic() {
    NotBuiltYet("GameFightC::ActionScrollLogic: the ritual progress of a win");
}

void GameFightC::AddCountDate() {
    NotBuiltYet("GameFightC::AddCountDate: the profile statistics of a win");
}
