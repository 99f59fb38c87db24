// The battle controller: creation, scene start, the background and the opening tutorial page.

#include "game/battle/GameFightC.h"

#include "engine/core/StaticState.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/battle/EnvironmentStates.h"
#include "game/battle/NotBuiltYet.h"
#include "game/data/Globle.h"

hx::Handle<GameFightC> GameFightC::ins_;

GameFightC* GameFightC::Ins() {
    return ins_.get();
}

void GameFightC::awake() {
    hx::setStaticInstance(ins_, this);
    LoadAB();
    if (Globle* g = Globle::Ins()) {
        g->LoadType = 0;
    }
}

void GameFightC::onDestroy() {
    if (ins_.get() == this) {
        ins_.reset();
    }
}

void GameFightC::LoadAB() {
    NotBuiltYet("GameFightC::LoadAB: the fight's tables and templates");
}

void GameFightC::start() {
    NotBuiltYet("GameFightC::start: the fight's scene start");
}

void GameFightC::update() {}

void GameFightC::TransBG() {
    NotBuiltYet("GameFightC::TransBG: the battle background");
}

hx::Task GameFightC::OpenTeach(int) {
    NotBuiltYet("GameFightC::OpenTeach: the opening tutorial page");
    co_return;
}

void GameFightC::InsEnemy() {
    NotBuiltYet("GameFightC::InsEnemy: the enemy slots' set-up");
}

void GameFightC::InsMinion(std::vector<int>) {
    NotBuiltYet("GameFightC::InsMinion: the minion slots' set-up");
}

void GameFightC::AllNoChoice() {
    NotBuiltYet("GameFightC::AllNoChoice: the minion slots' highlights");
}

bool GameFightC::IsCanClick() {
    NotBuiltYet("GameFightC::IsCanClick: the field's pointer gate");
    return false;
}

bool GameFightC::IsNowTurnMinion(const Card& card) const {
    for (const Card& c : ThisTurnMinion) {
        if (c.OnlyNumber == card.OnlyNumber) {
            return true;
        }
    }
    return false;
}

void GameFightC::MinionTrans() {
    NotBuiltYet("GameFightC::MinionTrans: the set-up phase's minion drag");
}

void GameFightC::MinionTransOver() {
    NotBuiltYet("GameFightC::MinionTransOver: the set-up phase's minion drag");
}

void GameFightC::OurTurnEnd() {
    NotBuiltYet("GameFightC::OurTurnEnd: the end of a player move");
}

void GameFightC::EnemyTurnStart() {
    NotBuiltYet("GameFightC::EnemyTurnStart: the enemy turn");
}

hx::Task GameFightC::EnemyTurn() {
    NotBuiltYet("GameFightC::EnemyTurn: the enemy turn");
    co_return;
}

void GameFightC::OurTurnStart() {
    NotBuiltYet("GameFightC::OurTurnStart: the player's turn start");
}

hx::Task GameFightC::TrunChangeAni(bool) {
    NotBuiltYet("GameFightC::TrunChangeAni: the turn banner");
    co_return;
}

hx::Task GameFightC::test() {
    NotBuiltYet("GameFightC::test: the developer key");
    co_return;
}
