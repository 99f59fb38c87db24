#pragma once

// The per-number scripts of minions, one table per kind:
//   - Active: the active skill, by the card's own Number, run inside the skill frame (SkillFire);
//   - Combo: the combo skill, by the card's own Number, run inside the combo frame (ComboSkill);
//   - Hooks: the attack hooks (damage of an attack hit, the follow-up after it, the skill hit of a free
//     attack), by the card's own Number;
//   - Triggers: the trigger scripts (field entry, turn start, quad, after the hero's attack, after a hit,
//     after an enemy was hurt), by the pass number (MinionSkill::GetPassNumber).
// Most numbers have nothing: the lookups give null and the caller goes on without a word.
//
// A script is a plain function (a coroutine for the tasks) of the minion's behaviour half; it runs on that
// minion, so it dies with the slot object, and the skill frames stop it when the minion dies. Scripts are
// written with the words of game/battle/ScriptVocabulary.h and added by fill functions, one per file of
// scripts, listed in MinionScripts.cpp:
//
//     void FillStarterMinionScripts(MinionScripts::Tables& t) {
//         t.Active.Add(336, &Active336);
//         t.Combo.Add(335, &Combo335);
//     }

#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/battle/ScriptTable.h"
#include "game/battle/ScriptVocabulary.h"

class MinionSkill;
class MinionC;

// What a running active or combo script works with; it lives in the frame's coroutine, so a script may
// keep a reference to it across its waits.
struct MinionRun {
    MinionSkill& skill;            // the caster's behaviour half
    hx::Handle<hx::Entity> target; // the clicked unit or piece; none for skills without target and combos
    bool spent = false;            // the skill was paid for (SkillOver ran): only then the backlash of 273

    MinionC& me() const;
    // The caster as a unit, and its card number (whose effect template its script shows).
    Script::Unit Self() const;
    int Card() const;
    // The skill's bookkeeping once its target is accepted (MinionSkill::SkillOver), then, for a skill used
    // at most `cap` times a fight, the use cap (MinionSkill::SkillClose). cap 0: no cap.
    void Spend(int cap = 0);
};

using MinionActive = hx::Task (*)(MinionRun& run);
using MinionCombo = hx::Task (*)(MinionRun& run);

struct MinionHooks {
    // The damage of an attack hit with base `number` (after the hooks every card shares).
    int (*AttackDamage)(MinionSkill& self, int number) = nullptr;
    // After the hit of a basic attack (false), an attack on a minion (true) or a plain free-attack hit.
    void (*AfterAttack)(MinionSkill& self, bool IsAttackMinion) = nullptr;
    // The card's skill hit at the free-attack clip's event.
    void (*SkillHit)(MinionSkill& self) = nullptr;
};

struct MinionTriggers {
    hx::Task (*EnterField)(MinionSkill& self) = nullptr;
    hx::Task (*TurnStart)(MinionSkill& self) = nullptr; // after the count-down hits
    hx::Task (*Quad)(MinionSkill& self) = nullptr;
    hx::Task (*AfterHeroAttack)(MinionSkill& self) = nullptr;
    hx::Task (*Hurt)(MinionSkill& self, int number, bool IsAttack, bool IsMagic) = nullptr;
    void (*AfterEnemyHurt)(MinionSkill& self, int hurtnumber) = nullptr;
};

namespace MinionScripts {

struct Tables {
    ScriptTable<MinionActive> Active;
    ScriptTable<MinionCombo> Combo;
    ScriptTable<MinionHooks> Hooks;
    ScriptTable<MinionTriggers> Triggers;
};

// The script of a card number (pass number for the triggers), or null.
MinionActive Active(int card);
MinionCombo Combo(int card);
const MinionHooks* Hooks(int card);
const MinionTriggers* Triggers(int passNumber);

// Every table, for tests that walk them.
const Tables& All();

} // namespace MinionScripts

// Fill functions, one per file of scripts.
void FillMinionTriggerScripts(MinionScripts::Tables& t);
void FillMinionHookScripts(MinionScripts::Tables& t);
void FillStarterMinionScripts(MinionScripts::Tables& t);
