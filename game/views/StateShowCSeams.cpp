// Rows of the info panel that later work fills.

#include "game/battle/NotBuiltYet.h"
#include "game/views/StateShowC.h"

void StateShowC::ShowEnemy(int) {
    NotBuiltYet("StateShowC::ShowEnemy: the enemy rows of the info panel");
}
