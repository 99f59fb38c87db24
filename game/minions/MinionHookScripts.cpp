// The attack hooks of particular cards: what they add to the damage of an attack hit, what follows a hit,
// and the skill hit of their free attacks. Keyed by the card's own number.

#include "game/minions/MinionScripts.h"

void FillMinionHookScripts(MinionScripts::Tables&) {}
