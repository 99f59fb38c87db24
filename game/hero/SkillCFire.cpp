// The frames around the skill bodies: a used skill, a combo skill, and the reset after a use.

#include "engine/core/StaticState.h"
#include "engine/platform/Log.h"
#include "game/battle/GameFightC.h"
#include "game/data/Globle.h"
#include "game/frontend/TeachC.h"
#include "game/hero/HeroEvents.h"
#include "game/hero/HeroVisuals.h"
#include "game/hero/SkillC.h"
#include "game/hero/SkillScripts.h"

#include <set>

namespace {

// Fight counters the frames write.
constexpr int kSkillsUsed = 1;
constexpr int kHeroDamage = 5;

// Numbers whose body is missing, each reported once.
void ReportMissing(const char* what, int number) {
    static std::set<int> reported;
    static const hx::StaticReset reset(&reported, [] { reported.clear(); });
    // insert() gives true only when the number was not in the set yet, so repeated uses do not
    // fill the log.
    if (reported.insert(number).second) {
        hx::Log::warning("SkillC: the %s of hero skill %d is not built yet", what, number);
    }
}

bool OnSkillPage() {
    const Globle* g = Globle::Ins();
    return g && g->UnBlockTeach[1] == 1 && g->UnBlockTeach[2] == 20 && g->UnBlockTeach[3] == 0;
}

// The two hero skills that fire by themselves when their combo completes.
bool IsComboSkill(int number) {
    return number == 8 || number == 29;
}

} // namespace

// Charge and cooldown are not reset here: the body calls SkillOver() once it has found its target.
// A body that returns early, as Skill1 does without a clicked enemy, leaves them untouched, though
// the used counter has already risen.
hx::Task SkillC::SkillFire(hx::Handle<hx::Entity> target) {
    HeroEvents::AddHeroScollNumber(kSkillsUsed, 1);
    SkillRun run{*this, target, 0};
    SkillModeOff();
    // Numbers outside 1..40 and the combo skills 8 and 29 run no body here and log nothing.
    if (skillnumber >= 1 && skillnumber <= 40 && !IsComboSkill(skillnumber)) {
        if (SkillScript body = SkillScripts::Fire(skillnumber)) {
            co_await body(run);
        } else {
            ReportMissing("script", skillnumber);
        }
    }
    // Must follow the co_await: a body adds to tally when its hit lands, which can be after waits
    // of its own.
    HeroEvents::AddHeroScollNumber(kHeroDamage, run.tally);
    co_await hx::nextFrame();
}

hx::Task SkillC::ComboSkill() {
    // Reset before the body runs, so the next combo counts from MaxCombo even while this one is
    // still waiting on its effects.
    NowCombo = MaxCombo;
    SkillRun run{*this, nullptr, 0};
    if (SkillScript body = SkillScripts::Combo(skillnumber)) {
        co_await body(run);
    } else if (IsComboSkill(skillnumber)) {
        ReportMissing("combo script", skillnumber);
    }
    HeroEvents::AddHeroScollNumber(kHeroDamage, run.tally);
    SkillRefresh();
    co_await hx::nextFrame();
}

void SkillC::SkillOver() {
    const SkillDateBase::ActiveSkill* row = Row(skillnumber);
    // The panel that is shown tells what the skill needs; a skill without a cooldown panel, for
    // example, keeps NowCold as it was.
    if (row && HeroVisuals::Shown(Power.get())) {
        NowPower = row->PowerNumber;
    }
    if (row && HeroVisuals::Shown(Cold.get())) {
        NowCold = row->ColdNumber;
    }
    if (HeroVisuals::Shown(Combo1.get())) {
        NowCombo = MaxCombo;
    }
    // Started, not awaited, so the item effects run alongside the rest of the skill body that
    // called this.
    startTask(SrollItemEvent());
    SkillRefresh();
    if (OnSkillPage()) {
        const GameFightC* fight = GameFightC::Ins();
        if (fight && fight->Teach) {
            HeroVisuals::Show(fight->Teach.get(), true);
            if (auto* teach = fight->Teach->getComponent<TeachC>()) {
                HeroVisuals::Show(teach->TeachDi.get(), true);
                teach->InsTeachDate(20, 1);
            }
        }
    }
}
