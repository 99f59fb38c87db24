// The end of a fight: the win and loss tests, rewards, the write-back of the cards' health, the result
// panel and the next scene.
//
// Seam: the members below log once and return a neutral value until the fight end lands in this file.

#include "game/battle/GameFightC.h"
#include "game/battle/NotBuiltYet.h"

bool GameFightC::JudgeFightEnd() {
    NotBuiltYet("GameFightC::JudgeFightEnd: the end of the fight");
    return false;
}

bool GameFightC::IsAllEnemyDie() const {
    NotBuiltYet("GameFightC::IsAllEnemyDie: the end of the fight");
    return false;
}

void GameFightC::WinSkill() {
    NotBuiltYet("GameFightC::WinSkill: the after-win effects");
}

void GameFightC::Recruit() {
    NotBuiltYet("GameFightC::Recruit: the campaign's recruit offers");
}

void GameFightC::PataRecruit() {
    NotBuiltYet("GameFightC::PataRecruit: the tower's card offers");
}

void GameFightC::CardDateOuttoGlobe() {
    NotBuiltYet("GameFightC::CardDateOuttoGlobe: the write-back of the cards' health");
}

void GameFightC::PataCardDateOuttoGlobe() {
    NotBuiltYet("GameFightC::PataCardDateOuttoGlobe: the write-back of the cards' health");
}

bool GameFightC::IsLastFight() const {
    NotBuiltYet("GameFightC::IsLastFight: the end of the campaign");
    return false;
}

hx::Task GameFightC::LoadBigMap(int) {
    NotBuiltYet("GameFightC::LoadBigMap: the preload of the next scene");
    co_return;
}

void GameFightC::GoBigmap() {
    NotBuiltYet("GameFightC::GoBigmap: the way back from a won fight");
}

void GameFightC::GetTrophy(int) {
    NotBuiltYet("GameFightC::GetTrophy: the trophies of a kill");
}

void GameFightC::AddCardState(int, int, int) {
    NotBuiltYet("GameFightC::AddCardState: lasting card changes");
}

void GameFightC::OpenAllDeack() {
    NotBuiltYet("GameFightC::OpenAllDeack: the deck view");
}

void GameFightC::CloseAllDeck() {
    NotBuiltYet("GameFightC::CloseAllDeck: the deck view");
}
