#pragma once

// The hero's view and stat block on the map, in the tower and in battle.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/platform/Log.h"
#include "game/hero/SkillC.h"

#include <array>

class HeroC : public hx::Component {
    HX_COMPONENT(HeroC)

public:
    int NowAttack = 0;
    int NowMagic = 0;
    int NowHealth = 0;
    std::array<hx::Handle<SkillC>, 4> SkillCs; // the skill buttons in slot order 0..3
    HX_FIELDS(NowAttack, NowMagic, NowHealth, SkillCs)

    // Recomputes the equipment sums, aura, buff and live stats from Globle and redraws the hero.
    void HeroRefresh() { hx::Log::warning("HeroC::HeroRefresh: the hero view is not built yet"); }
};
