#pragma once

// The hero skill bodies by skill number, one table for used skills and one for combo skills. SkillC runs
// the shared frame of a used skill (fight counters, aiming off, the damage tally into the counters at the
// end) and of a combo skill, and looks the body up here. A number without a body is logged once and does
// nothing; its frame still runs. Bodies are written with the words of game/battle/ScriptVocabulary.h and
// added by fill functions, one per file of bodies, listed in SkillScripts.cpp (the same shape as the
// minions' tables, game/minions/MinionScripts.h).

#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/battle/ScriptTable.h"

class SkillC;

// What a running body works with; it lives in the frame's coroutine, so a body may keep a reference.
struct SkillRun {
    SkillC& skill;                 // the button that fired
    hx::Handle<hx::Entity> target; // the clicked unit or piece; none for skills without target
    int tally = 0;                 // damage dealt, added to fight counter 5 when the frame ends
};

using SkillScript = hx::Task (*)(SkillRun& run);

namespace SkillScripts {

struct Tables {
    ScriptTable<SkillScript> Fire;
    ScriptTable<SkillScript> Combo;
};

// The body of a used skill of that number, null when none is written (numbers 8 and 29 are combos).
SkillScript Fire(int skillNumber);
// The body of a combo skill of that number, null when none is written.
SkillScript Combo(int skillNumber);

const Tables& All();

} // namespace SkillScripts

// Fill functions, one per file of bodies.
void FillStarterHeroSkills(SkillScripts::Tables& t);
