// The forecast of the coming enemy turn for each minion slot.
//
// Seam: the members below log once and return a neutral verdict until the forecast lands in this file.

#include "game/battle/GameFightC.h"
#include "game/battle/NotBuiltYet.h"

int GameFightC::IsWillDie(int) {
    NotBuiltYet("GameFightC::IsWillDie: the damage forecast");
    return 0;
}

void GameFightC::IntoSureHurtNumber() {
    NotBuiltYet("GameFightC::IntoSureHurtNumber: the damage forecast");
}

std::array<int, 2>& GameFightC::GetMinionHS(std::array<int, 2>& OldMinionHS, int) const {
    NotBuiltYet("GameFightC::GetMinionHS: the damage forecast");
    return OldMinionHS;
}

void GameFightC::IntoAllNoSureDate(int, bool, bool, bool) {
    NotBuiltYet("GameFightC::IntoAllNoSureDate: the damage forecast");
}
