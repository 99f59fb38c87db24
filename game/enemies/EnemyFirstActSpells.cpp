/*
 * Leaves the spell table it receives unchanged, adding no entries.
 */
#include "game/enemies/EnemySpells.h"

void FillFirstActEnemySpells(EnemySpells::Table&) {}
