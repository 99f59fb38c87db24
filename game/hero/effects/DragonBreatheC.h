#pragma once

// The dragon's breath of hero skill 35: the chosen enemy slot picks a line (its lane for slots 0 and 3,
// the front row for 1, the back row for 2), a flame runs along it and every enemy of the line takes the
// hero's magic x 2.5 as a magic hit (with hero passive 41, the first battlefield state of 1..6 present is
// closed and the hit rises by the hero's magic). tempHeroDamagenumber sums what went past the shields.

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "game/data/AssetRef.h"

class DragonBreatheC : public hx::Component {
    HX_COMPONENT(DragonBreatheC)

public:
    AssetRef FrontGo; // the sweep down the front row
    AssetRef BackGo;  // the burst on each back-row enemy
    AssetRef LineGo;  // the flame along a lane
    int tempHeroDamagenumber = 0;
    HX_FIELDS(FrontGo, BackGo, LineGo, tempHeroDamagenumber)

    // Runs on the caller (the skill's own task); see above.
    hx::Task SkillFire(int PosNumber);

    // The hit of one breath before the enemies' own rules: trunc(magic x 2.5).
    static int BreathDamage(int heroMagic);
};
