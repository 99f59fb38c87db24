/*
 * Sets the battle up once on entering: the piles through DeckC, then slots, hero and enemies
 * through GameFightC. Leaving calls AllNoChoice on the fight.
 */
#include "game/battle/StateFightStart.h"

#include "game/battle/DeckC.h"
#include "game/battle/FSM.h"
#include "game/battle/GameFightC.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"

StateFightStart::StateFightStart(FSM& machine) : manager(&machine), parameter(machine.parameter) {}

// The fight's set-up: the piles and the opening hand, four empty minion slots, the hero, the enemies.
void StateFightStart::OnEnter() {
    GameFightC* fight = parameter.GameFightC.get();
    // The piles are dealt before the fight is checked, so a missing fight skips only the slots,
    // hero and enemies.
    if (DeckC* piles = parameter.DeckC.get()) {
        piles->InsDeck();
    }
    if (!fight) {
        return;
    }
    fight->InsMinion({0, 1, 2, 3});
    if (HeroC* hero = fight->HeroC.get()) {
        hero->InsHero();
        if (hero->HeroEvents) {
            hero->HeroEvents->HeroAppear();
        }
    }
    fight->InsEnemy();
}

void StateFightStart::OnUpdate() {}

void StateFightStart::OnExit() {
    if (GameFightC* fight = parameter.GameFightC.get()) {
        fight->AllNoChoice();
    }
}
