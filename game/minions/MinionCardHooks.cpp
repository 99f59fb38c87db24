#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/HeroEvents.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionScripts.h"
#include "game/minions/MinionSkill.h"

// The common part of the attack hooks; the rows of particular cards are their entries in the script
// table (MinionScripts), looked up by the card's own number.

int MinionSkill::AttackDamage(int number) {
    HeroEvents::AddHeroScollNumber(8, 1);
    if (FightQuery::HasItem(89)) {
        if (GameManager* board = FightQuery::Board()) {
            board->ChessAdd(2, TableEnums::ChessColourType::Attack_Sword);
        }
    }
    if (FightQuery::HasItem(113)) {
        for (int slot : FightQuery::OccupiedMinionSlots()) {
            if (FightQuery::Minion(slot)->TheCard.Power > 0) {
                FightQuery::MinionBehaviour(slot)->ManaAdd(ColourType::All, 2);
            }
        }
    }
    if (MinionC && GetPassNumber() == 205 && EnemyNumber >= 0) {
        if (const EnemyC* target = FightQuery::Enemy(EnemyNumber);
            target && target->NowAttack < MinionC->NowAttack) {
            number *= 2;
        }
    }
    if (const MinionHooks* s = MinionC ? MinionScripts::Hooks(MinionC->TheCard.Number) : nullptr;
        s && s->AttackDamage) {
        return s->AttackDamage(*this, number);
    }
    return number;
}

void MinionSkill::AfterAttack(bool IsAttackMinion) {
    if (const MinionHooks* s = MinionC ? MinionScripts::Hooks(MinionC->TheCard.Number) : nullptr;
        s && s->AfterAttack) {
        s->AfterAttack(*this, IsAttackMinion);
    }
}

void MinionSkill::SkillAnimation() {
    if (!MinionC) {
        return;
    }
    PlayAttackSound();
    AttackSorting(false);
    if (!IsSkill) {
        if (GameFightC* fight = FightQuery::Fight()) {
            fight->DamageEffects(EnemyNumber, AttackDamage(MinionC->NowAttack), true, false);
        }
        AfterAttack(false);
        return;
    }
    // A skill strike deals the card's skill hit; a card without one deals nothing.
    if (const MinionHooks* s = MinionScripts::Hooks(MinionC->TheCard.Number); s && s->SkillHit) {
        s->SkillHit(*this);
    }
    IsSkill = false;
}
