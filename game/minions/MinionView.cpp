#include "game/minions/MinionC.h"

void MinionC::ShowEmpty() {}
void MinionC::ShowCharge() {}
void MinionC::ShowPips(bool) {}
void MinionC::ShowNumbers() {}
void MinionC::LayoutStateIcons() {}
