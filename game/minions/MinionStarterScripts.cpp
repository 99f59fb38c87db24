#include "game/minions/MinionScripts.h"

void FillStarterMinionScripts(MinionScripts::Tables&) {}
