// The end of a fight: the win and loss tests, rewards, the write-back of the cards' health, the result
// panel and the next scene.
//
// The win and loss tests and the order of the win's steps are built; the steps themselves (rewards,
// write-back, statistics, the result panel's menus and the next scene) are seams: they log once and do
// nothing until the fight end lands in this file.

#include "game/battle/GameFightC.h"

#include "engine/core/Entity.h"
#include "engine/platform/Random.h"
#include "engine/ui/Text.h"
#include "game/battle/NotBuiltYet.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/HeroC.h"

bool GameFightC::IsAllEnemyDie() const {
    for (const hx::Handle<EnemyC>& slot : Enemys) {
        if (const EnemyC* e = slot.get(); e && e->TheCard.Number != 0) {
            return false;
        }
    }
    return true;
}

bool GameFightC::JudgeFightEnd() {
    Globle* g = Globle::Ins();
    // The win is tested first: the last enemy and the hero falling in one exchange is a win.
    if (IsAllEnemyDie() && !IsFightOver && !IsOnFireBired) {
        IsFightOver = true;
        if (g) {
            hx::Random::initState(g->RandomSeed);
        }
        if (g && g->ActNumber == 0) {
            PataCardDateOuttoGlobe();
            WinSkill();
            PataRecruit();
            ActionScrollLogic();
            AddCountDate();
            ShowFightEnd(true);
            startTask(LoadBigMap(4));
            return true;
        }
        WinSkill();
        Recruit();
        ActionScrollLogic();
        AddCountDate();
        CardDateOuttoGlobe();
        ShowFightEnd(true);
        if (g && g->UnBlockTeach[0] != 0 && IsLastFight()) {
            return true;
        }
        startTask(LoadBigMap(2));
        return true;
    }
    const ::HeroC* hero = HeroC.get();
    if (hero && hero->NowHealth <= 0 && !IsFightOver) {
        IsFightOver = true;
        ShowFightEnd(false);
        return true;
    }
    return false;
}

void GameFightC::ShowFightEnd(bool won) {
    // The result panel's menus come with the rewards; until then the panel shows the outcome.
    NotBuiltYet("GameFightC::ShowFightEnd: the result panel's win and lose menus");
    hx::Entity* panel = WinChoose.get();
    if (!panel) {
        return;
    }
    panel->setActive(true);
    if (hx::Entity* title = panel->findChild("Title")) {
        if (auto* text = title->getComponent<hx::ui::Text>()) {
            text->text = won ? "战斗胜利" : "战斗失败";
        }
    }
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
