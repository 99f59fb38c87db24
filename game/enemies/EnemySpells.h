#pragma once

// What an enemy card number does beyond the rules every enemy shares, registered by card number: its
// spell body, its own target rule, its own cast condition and its skill hit. The spell sequence, the
// target query, the cast test and the hit frame of EnemyC look a number up here; what a number without an
// entry does is said at each member of EnemyC (EnemySpellFrame.cpp).

#include "engine/core/Task.h"
#include "game/battle/ScriptTable.h"

class EnemyC;

struct EnemySpell {
    // The body of the spell (the close that follows every body is the frame's); null: no body.
    hx::Task (*body)(EnemyC& caster) = nullptr;
    // The card's own target rule for IsChoiceJudge; null: the default rule.
    int (*choice)(EnemyC& caster, bool IsOur) = nullptr;
    // The card's own cast condition for IsTimeJudge; null: "some minion slot is occupied".
    bool (*time)(const EnemyC& caster) = nullptr;
    // The card's skill hit at the hit frame of a skill attack; null: nothing beyond the sound.
    void (*hit)(EnemyC& caster) = nullptr;
};

class EnemySpells {
public:
    using Table = ScriptTable<EnemySpell>;

    // The entry of card `number`, or null.
    static const EnemySpell* Find(int number);

    // Card numbers the game gives a spell body, a target rule of its own, a cast condition of its own or
    // a skill hit. A listed number whose entry is missing is a behaviour not written yet: the frame logs
    // it once per number and falls back as its members say.
    static bool HasBody(int number);
    static bool HasChoiceRule(int number);
    static bool HasTimeRule(int number);
    static bool HasSkillHit(int number);

    // Every entry, for tests that walk them.
    static const Table& All();
};

// Fill functions, one per file (each writes the members of its numbers): the target rules and cast
// conditions, the skill hits, and the spell bodies by group of cards.
void FillEnemyTargetRules(EnemySpells::Table& t);
void FillEnemySkillHits(EnemySpells::Table& t);
void FillEnemySpells2To38(EnemySpells::Table& t);
