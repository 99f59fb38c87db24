// The battle controller's turn flow: the end of a player move, the enemy turn slot by slot, the start of
// the player's turn, the turn banner and the developer key.
//
// The end of turn may be entered again while an enemy turn runs (an elite's death, an enemy spell): the
// state machine leaves EnemyTurn and enters it again, and the new enemy turn waits for the one under way,
// which is never cancelled. Only the last of them hands the turn back to the player, so the player's turn
// starts once however many enemy turns were queued.

#include "engine/anim/Animator.h"
#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/battle/DeckC.h"
#include "game/battle/EnvironmentStates.h"
#include "game/battle/FSM.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/battle/UIC.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/frontend/TeachC.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"

#include <algorithm>

namespace {

// The animator state named after a clip reference: the object's name without its folder and extension.
std::string ClipState(const AssetRef& clip) {
    std::string name = clip.object;
    if (const auto slash = name.rfind('/'); slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    if (const auto dot = name.rfind('.'); dot != std::string::npos) {
        name.erase(dot);
    }
    return name;
}

bool Wears(const Globle* g, int item) {
    return g && std::find(g->EquipItems.begin(), g->EquipItems.end(), item) != g->EquipItems.end();
}

} // namespace

void GameFightC::update() {
    if (TurnState() == StateType::FightStart && FSM && FSM->currenState) {
        MinionTrans();
    }
    if (hx::Input::getMouseButton(1)) {
        MinionTransOver();
    }
    const Globle* g = Globle::Ins();
    if (g && g->IsTest && hx::Input::getKeyDown(hx::Key::F)) {
        startTask(test());
    }
}

void GameFightC::OurTurnEnd() {
    if (UIC) {
        UIC->AllCountZero();
    }
    if (::GameManager* board = GameManager.get()) {
        startTask(board->IsEndTurnWithChess(true));
    }
}

void GameFightC::EnemyTurnStart() {
    for (const hx::Handle<MinionC>& slot : Minions) {
        const MinionC* m = slot.get();
        if (m && m->TheCard.Number == 0) {
            if (Globle* g = Globle::Ins()) {
                g->OpenBigTips(9);
            }
            break;
        }
    }
    RoundNumber += 1;
    ++enemyTurnsQueued_;
    enemyTurnTask_ = startTask(EnemyTurn());
}

hx::Task GameFightC::EnemyTurn() {
    // Read before the first wait: EnemyTurnStart replaces the handle with this task's own right after.
    hx::TaskHandle before = enemyTurnTask_;
    if (!before.done()) {
        co_await before;
    }
    for (const hx::Handle<EnemyC>& slot : Enemys) {
        EnemyC* enemy = slot.get();
        if (!enemy) {
            continue;
        }
        hx::TaskHandle turn = enemy->startTask(enemy->TurnStart());
        co_await turn;
        if (enemy->TheCard.Number != 0) {
            auto wait = hx::seconds(enemy->ColdNumber <= 0 ? 0.6f : 0.2f);
            co_await wait;
        }
    }
    if (--enemyTurnsQueued_ > 0) {
        co_return;
    }
    if (::GameManager* board = GameManager.get()) {
        startTask(board->IsEndTurnWithChess(false));
    }
}

void GameFightC::OurTurnStart() {
    Globle* g = Globle::Ins();
    if (::DeckC* piles = DeckC.get()) {
        if (Wears(g, 201)) {
            piles->DrawACard();
        }
        piles->DrawACard();
    }
    if (::GameManager* board = GameManager.get()) {
        board->ClearAll();
        board->startTask(board->AllFill());
    }
    if (::EnvironmentStates* env = EnvironmentStates.get()) {
        env->EnvironmentStatesLogic();
        env->EnvironmentStatesTurnAdd();
    }
    for (const Card& card : ThisTurnMinion) {
        ThisTurnCard.push_back(card.Number);
    }
    ThisTurnMinion.clear();
    if (::HeroC* hero = HeroC.get(); hero && hero->HeroEvents) {
        hero->HeroEvents->TurnStart();
    }
    BooldEffects();
    PoisonEffects();
    for (const hx::Handle<MinionC>& slot : Minions) {
        MinionC* m = slot.get();
        MinionSkill* skill = m ? m->MinionSkill.get() : nullptr;
        if (skill && m->TheCard.Number != 0) {
            skill->nowCor = skill->startTask(skill->MinionTurnStart());
        }
    }
    ChessCanTrans = true;
    if (!g || g->UnBlockTeach[1] != 1 || g->UnBlockTeach[3] != 0) {
        return;
    }
    int page = -1;
    int type = 0;
    switch (g->UnBlockTeach[2]) {
    case 14:
        type = 14;
        page = 1;
        break;
    case 15:
        type = 16;
        page = 0;
        break;
    case 16:
        type = 16;
        page = 1;
        break;
    default:
        return;
    }
    if (Teach) {
        Teach->setActive(true);
        if (auto* teach = Teach->getComponent<TeachC>()) {
            if (teach->TeachDi) {
                teach->TeachDi->setActive(true);
            }
            teach->InsTeachDate(type, page);
        }
    }
}

hx::Task GameFightC::TrunChangeAni(bool IsEnemy) {
    hx::Entity* banner = TurnChange.get();
    if (!banner) {
        co_return;
    }
    banner->setActive(true);
    const Globle* g = Globle::Ins();
    const heroDateBase* heroes = g ? g->HeroDateBase.get() : nullptr;
    if (heroes) {
        const std::size_t k = IsEnemy ? 3 : 1;
        hx::Entity* zi = banner->findChild("Zi");
        if (zi && k < heroes->TrunChangeSpr.size()) {
            const std::string picture = heroes->TrunChangeSpr[k].text();
            if (auto* image = zi->getComponent<hx::ui::Image>()) {
                image->spriteName = picture;
            } else if (auto* sprite = zi->getComponent<hx::SpriteRenderer>()) {
                sprite->spriteName = picture;
            }
        }
        if (auto* animator = banner->getComponent<hx::Animator>();
            animator && !heroes->TrunChangeAni.empty()) {
            animator->play(ClipState(heroes->TrunChangeAni));
        }
    }
    auto wait = hx::seconds(0.5f);
    co_await wait;
    if (TurnChange) {
        TurnChange->setActive(false);
    }
}

hx::Task GameFightC::test() {
    using C = TableEnums::ChessColourType;
    ::GameManager* board = GameManager.get();
    if (!board) {
        co_return;
    }
    board->DeleUnColorChess(20, C::Water_Blue);
    auto wait = hx::seconds(0.1f);
    co_await wait;
    board = GameManager.get();
    if (!board) {
        co_return;
    }
    board->DeleUnColorChess(20, C::Fire_Red);
    board->ChessBoom(5, C::Choose);
    board->ClearColorChess(20, C::Fire_Red);
    board->ChessTrans(20, C::Water_Blue, C::Earth_Brown);
    board->ChessTrans(20, C::Earth_Brown, C::Water_Blue);
}
