/*
 * Fills and shows the battle's shared tooltip box when the pointer enters the button, and hides it
 * again on exit. Outside a battle both handlers do nothing.
 */
#include "game/hero/SkillTalkShow.h"

#include "game/battle/GameFightC.h"
#include "game/hero/SkillC.h"
#include "game/hero/TipsC.h"
#include "game/views/TalkHeroValues.h"
#include "game/views/TalkMarkup.h"

namespace {

::TipsC* BattleTips() {
    GameFightC* fight = GameFightC::Ins();
    return fight ? fight->TipsC.get() : nullptr;
}

} // namespace

void SkillTalkShow::onPointerEnter(const hx::PointerEvent&) {
    if (::TipsC* tips = BattleTips()) {
        tips->SetShow(true, transform().position() + TipsC::kCallerOffset, GetSkillTalk());
    }
}

void SkillTalkShow::onPointerExit(const hx::PointerEvent&) {
    if (::TipsC* tips = BattleTips()) {
        tips->SetShow(false, {0, 0, 0}, "");
    }
}

// Needs a SkillC on the same entity. The skill number is read at each call, so a button bound to
// another skill shows the new text at the next hover.
std::string SkillTalkShow::GetSkillTalk() const {
    const SkillC* skill = entity()->getComponent<SkillC>();
    const SkillDateBase::ActiveSkill* row = skill ? SkillC::Row(skill->skillnumber) : nullptr;
    return row ? TalkMarkup::SkillButtonTooltip(*row, TalkHeroValues::Tooltip()) : std::string();
}
