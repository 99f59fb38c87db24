// The moments the hero side's trigger lists run.

#include "game/battle/GameFightC.h"
#include "game/data/Globle.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/hero/HeroTriggers.h"

namespace {

// While the hero has this state, the skill cooldowns do not tick at a turn start.
constexpr int kCooldownsHeld = 59;

void RunList(std::span<const HeroTriggers::Entry> list, HeroEvents& hero) {
    Globle* g = Globle::Ins();
    GameFightC* fight = GameFightC::Ins();
    if (g && fight) {
        HeroTriggers::Run(list, *g, *fight, hero);
    }
}

} // namespace

void HeroEvents::TurnStart() {
    StatesLogic();
    StatesTrunAdd();
    // The list runs inside this call (up to its one-frame tail), before the cooldowns tick.
    startTask(HeroTurnStart());
    if (GetStatesNumber(kCooldownsHeld) != -1 || !HeroC) {
        return;
    }
    for (const auto& skill : HeroC->SkillCs) {
        if (skill && skill->NowCold > 0) {
            skill->NowCold -= 1;
            skill->SkillRefresh();
        }
    }
}

hx::Task HeroEvents::HeroTurnStart() {
    RunList(HeroTriggers::TurnStartList(), *this);
    co_await hx::nextFrame();
}

void HeroEvents::HeroAppear() {
    RunList(HeroTriggers::AppearList(), *this);
    startTask(AppearChessEvent());
}

hx::Task HeroEvents::AppearChessEvent() {
    co_await hx::seconds(0.6f);
    RunList(HeroTriggers::AppearBoardList(), *this);
}

hx::Task HeroEvents::HeroQuad(int) {
    RunList(HeroTriggers::QuadList(), *this);
    co_await hx::nextFrame();
}
