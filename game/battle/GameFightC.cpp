// The battle controller: creation, scene start, the background, the opening tutorial page and the
// set-up steps of the fight (minion slots, enemy slots).

#include "game/battle/GameFightC.h"

#include "engine/core/StaticState.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Text.h"
#include "game/battle/EnvironmentStates.h"
#include "game/battle/FSM.h"
#include "game/data/Globle.h"
#include "game/data/StatesDate.h"
#include "game/enemies/EnemyC.h"
#include "game/frontend/TeachC.h"
#include "game/minions/MinionC.h"

#include <algorithm>
#include <string>

// The handle follows the life of the battle: awake fills it, onDestroy empties it, and Ins() gives
// null before and after.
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
    // Only the registered controller clears the handle. If a newer one has already registered
    // itself, the late end of an older one must not wipe that entry.
    if (ins_.get() == this) {
        ins_.reset();
    }
}

void GameFightC::LoadAB() {
    const Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    // On Android the name is left as it was, so DateBases is not read there at all.
    if (!g->IsAndroid) {
        DateBaseFight = g->DateBases[2];
    }
    // The fight's status table is the one the game-state object took out of the fight archive at start-up;
    // the environment object is placed by the scene with the same archive's half.
    if (!StatesDate && g->entity()) {
        StatesDate = g->entity()->getComponentInChildren<::StatesDate>(true);
    }
}

void GameFightC::start() {
    Globle* g = Globle::Ins();
    if (g) {
        g->ChangeBGM(2);
    }
    // Fresh counters, all 0, so that nothing counted earlier is carried into this fight. Each of
    // the 39 is its own one-element list.
    ActionScrollList.assign(39, std::vector<int>(1, 0));
    ThisTurnMinion.clear();
    if (g) {
        g->TopRefresh();
    }
    TransBG();
    // The elite queue is the tower's: a campaign fight never reads the tower's record (its index need not
    // be valid there), and it is bound here, before the state machine's set-up hands it to the enemies.
    EnemyBadass.clear();
    // Act 0 is the tower. The first map grid holds the index of its event record, whose MarketAmy
    // list becomes the elite queue. A negative index, or one past the end of CityDates, leaves the
    // queue empty with a warning, and the fight goes on without elites.
    if (g && g->ActNumber == 0 && !g->MapGrids.empty()) {
        const int i = g->MapGrids[0].MassageNumber;
        if (i >= 0 && static_cast<std::size_t>(i) < g->CityDates.size()) {
            EnemyBadass = g->CityDates[static_cast<std::size_t>(i)].MarketAmy;
        } else {
            hx::Log::warning("GameFightC: the tower's event record %d does not exist; no elites this fight",
                             i);
        }
    }
    if (g) {
        if (SaveRun) {
            g->BeSaveGame();
        }
        // Random draws made after this point follow from the run's stored seed, so the same seed
        // and the same order of draws give the same results. A draw added to the set-up shifts the
        // ones after it.
        hx::Random::initState(g->RandomSeed);
    }
    // 33 is the one type OpenTeach reacts to; with another value the task ends after its wait.
    startTask(OpenTeach(33));
    if (g && g->ActNumber == 0) {
        g->OpenBigTips(56);
    }
}

void GameFightC::TransBG() {
    const Globle* g = Globle::Ins();
    const ::EnvironmentStates* env = EnvironmentStates.get();
    if (!g || !env || !BG) {
        return;
    }
    // BGIndex gives 0 to 8, but the environment may list fewer pictures. In that case the picture
    // set in the scene stays and a warning is logged.
    const std::size_t k = BGIndex(g->NowField);
    if (k < env->BGs.size()) {
        BG->spriteName = env->BGs[k];
    } else {
        hx::Log::warning("GameFightC::TransBG: no background %zu (the environment lists %zu)", k,
                         env->BGs.size());
    }
}

// The numbers are positions in the environment's BGs list, so the order there and the cases here
// must change together. Zork and Swamp share picture 6, and a terrain without a case of its own
// gets 8.
std::size_t GameFightC::BGIndex(GridDateBase::GridType field) {
    using G = GridDateBase::GridType;
    switch (field) {
    case G::Sea:
        return 0;
    case G::Forest:
        return 1;
    case G::Earth:
        return 2;
    case G::Dust:
        return 3;
    case G::Grass:
        return 4;
    case G::Snowland:
        return 5;
    case G::Zork:
    case G::Swamp:
        return 6;
    case G::City:
        return 7;
    default:
        return 8;
    }
}

hx::Task GameFightC::OpenTeach(int type) {
    co_await hx::frames(2);
    Globle* g = Globle::Ins();
    // The page opens only when the four tutorial values match exactly. They are read after the
    // two-frame wait, so a change made during these frames still counts.
    if (type != 33 || !g || g->UnBlockTeach != std::array<int, 4>{0, 1, 9, 0}) {
        co_return;
    }
    if (Teach) {
        Teach->setActive(true);
        if (auto* teach = Teach->getComponent<TeachC>()) {
            teach->InsTeachDate(9, 1);
        }
    }
}

void GameFightC::InsEnemy() {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    std::vector<int>& queue = g->EnemyNumbersList;
    // The numbers are taken off the run's own queue, so what is left in it afterwards is what
    // still waits. With {12, 0, 7, 3, 9} the slots get 12, nothing, 7 and 3, and the badge shows
    // 1. A 0 in the queue uses up its slot, while a slot without an enemy object is skipped and
    // takes no number.
    for (const hx::Handle<EnemyC>& slot : Enemys) {
        EnemyC* enemy = slot.get();
        if (!enemy) {
            continue;
        }
        // A queue shorter than four leaves the remaining slots empty.
        const int number = queue.empty() ? 0 : queue.front();
        enemy->IntoDate(number);
        // An empty slot is loaded with 0 like the others but gets no elite step.
        if (number != 0) {
            enemy->IntoBadass();
        }
        if (!queue.empty()) {
            queue.erase(queue.begin());
        }
        enemy->WaveNumber = 1;
        enemy->EnemyAppear();
    }
    ShowMoreEnemy();
}

void GameFightC::ShowMoreEnemy() {
    const Globle* g = Globle::Ins();
    hx::Entity* badge = MoreEnemy.get();
    if (!g || !badge) {
        return;
    }
    const std::size_t waiting = g->EnemyNumbersList.size();
    // The badge is switched before its text is looked up, so it disappears at zero even if the
    // child is missing.
    badge->setActive(waiting > 0);
    if (waiting == 0) {
        return;
    }
    if (hx::Entity* text = badge->findChild("Text")) {
        if (auto* t = text->getComponent<hx::TextRenderer>()) {
            t->text = std::to_string(waiting);
        } else if (auto* ui = text->getComponent<hx::ui::Text>()) {
            ui->text = std::to_string(waiting);
        }
    }
}

void GameFightC::InsMinion(std::vector<int> MinionNumber) {
    const Card empty = EmptyCard();
    for (int i : MinionNumber) {
        // Numbers outside the slots are ignored. The test for negative values has to come before
        // the cast, which would turn -1 into a huge index.
        if (i < 0 || i >= static_cast<int>(Minions.size())) {
            continue;
        }
        if (MinionC* m = Minions[static_cast<std::size_t>(i)].get()) {
            m->InsMinion(empty);
        }
    }
}

void GameFightC::AllNoChoice() {
    for (const hx::Handle<MinionC>& slot : Minions) {
        if (const MinionC* m = slot.get(); m && m->ChoiceThis) {
            m->ChoiceThis->setActive(false);
        }
    }
}

StateType GameFightC::TurnState() const {
    const ::FSM* fsm = FSM.get();
    // Without a state machine the fight counts as still being set up, so callers need no null
    // check.
    return fsm ? fsm->CurrentType() : StateType::FightStart;
}
