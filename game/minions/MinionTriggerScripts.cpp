#include "game/minions/MinionScripts.h"

// The pass-number trigger scripts; each number that reacts at a trigger moment gets its entry here.
void RegisterMinionTriggerScripts(MinionScripts::Table&) {}
