#include "game/hero/SkillTalkShow.h"

#include "engine/platform/Log.h"

void SkillTalkShow::onPointerEnter(const hx::PointerEvent&) {
    hx::Log::warning("SkillTalkShow::SkillTalkShow::onPointerEnter: not built yet");
}

void SkillTalkShow::onPointerExit(const hx::PointerEvent&) {
    hx::Log::warning("SkillTalkShow::SkillTalkShow::onPointerExit: not built yet");
}

std::string SkillTalkShow::GetSkillTalk() const {
    hx::Log::warning("SkillTalkShow::SkillTalkShow::GetSkillTalk: not built yet");
    return {};
}

