#pragma once

// The per-number scripts of minions: one table, keyed by card number, of the hooks that give certain
// cards their own behaviour. The active skill, the combo skill and the three attack hooks are looked up
// by the card's own Number; the trigger scripts by its pass number (MinionSkill::GetPassNumber). Most
// numbers have nothing: Find gives null and the caller goes on without a word.
//
// A script is a plain function (a coroutine for the tasks) of the minion's behaviour half; it runs on
// that minion, so it dies with the slot object. Scripts are added by registration functions listed in
// MinionScripts.cpp, one per group of numbers:
//
//     void RegisterTriggerScripts(MinionScripts::Table& t) {
//         t[13].TurnStart = &Card13TurnStart;
//     }

#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

#include <map>

class MinionSkill;

struct MinionCardScripts {
    // The active skill after the frame's first step (MinionSkill::SkillFire), with the clicked object.
    hx::Task (*Active)(MinionSkill& self, hx::Handle<hx::Entity> target) = nullptr;
    // The combo skill after the frame's first step (MinionSkill::ComboSkill).
    hx::Task (*Combo)(MinionSkill& self) = nullptr;
    // The attack hooks: the damage of an attack hit with base `number`, the follow-up after a hit, and the
    // card's skill hit at the free-attack clip's event.
    int (*AttackDamage)(MinionSkill& self, int number) = nullptr;
    void (*AfterAttack)(MinionSkill& self, bool IsAttackMinion) = nullptr;
    void (*SkillHit)(MinionSkill& self) = nullptr;

    // Trigger scripts, keyed by pass number: field entry, own turn start (after the count-downs), a
    // match of four or more, after the hero's attack hit, after a real hit, after an enemy was hurt.
    hx::Task (*EnterField)(MinionSkill& self) = nullptr;
    hx::Task (*TurnStart)(MinionSkill& self) = nullptr;
    hx::Task (*Quad)(MinionSkill& self) = nullptr;
    hx::Task (*AfterHeroAttack)(MinionSkill& self) = nullptr;
    hx::Task (*Hurt)(MinionSkill& self, int number, bool IsAttack, bool IsMagic) = nullptr;
    void (*AfterEnemyHurt)(MinionSkill& self, int hurtnumber) = nullptr;
};

class MinionScripts {
public:
    using Table = std::map<int, MinionCardScripts>;

    // The scripts of a number, or null when it has none (the usual case).
    static const MinionCardScripts* Find(int number);

private:
    static const Table& table();
};

// Registration functions, one per group of numbers (each in its own file).
void RegisterMinionTriggerScripts(MinionScripts::Table& t);
