#pragma once

// The hover handler of a hero skill button in battle: while the pointer rests on the button, the
// battle's tooltip box shows the skill's description with its numbers worked out from the hero's
// current attack, magic and level.

#include "engine/core/Component.h"

#include <string>

class SkillTalkShow : public hx::Component {
    HX_COMPONENT(SkillTalkShow)

public:
    void onPointerEnter(const hx::PointerEvent&) override;
    void onPointerExit(const hx::PointerEvent&) override;

    // The description of the button's skill, expanded by the markup ("" without a skill).
    std::string GetSkillTalk() const;
};
