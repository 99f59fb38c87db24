#pragma once

// The hero's battle events. Only the fight-counter helper the board uses is here so far; the hero's
// triggers, mana and combos land with the hero subsystem.

#include "engine/core/Component.h"

class HeroEvents : public hx::Component {
    HX_COMPONENT(HeroEvents)

public:
    // Adds `addnumber` to GameFightC.ActionScrollList[pos][0]; nothing outside a battle or for a bad pos.
    static void AddHeroScollNumber(int pos, int addnumber);
};
