#pragma once

// One of the hero's four skill buttons. Only what the battle board reads so far; the button itself
// (charge, combo, cool-down, firing) comes with the hero's widgets.

#include "engine/core/Component.h"

class SkillC : public hx::Component {
    HX_COMPONENT(SkillC)

public:
    int skillnumber = 0; // row of the active-skill table; 0 = no skill
    HX_FIELDS(skillnumber)
};
