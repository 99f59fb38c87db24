#pragma once

// Every effect kind of the library made once on the battle screen, as a skill would make it, aimed at the
// units that stand there (the first occupied slot of each side, else slot 0). The debug keys of the
// battle scene and the effect screenshots use it; the effects that deal damage deal it for real.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Task.h"

#include <string_view>
#include <vector>

class EffectShowcase : public hx::Component {
    HX_COMPONENT(EffectShowcase)

public:
    struct Kind {
        std::string_view name;
        // Makes the effect; returns its object (null for the kinds that only change what is shown).
        hx::Entity* (*make)(EffectShowcase& owner);
    };

    // The kinds in the order the debug keys step through them.
    static const std::vector<Kind>& Kinds();
    // Makes kind `index`; null for an index outside the list.
    hx::Entity* Play(int index);

    // The slots the showcase aims at: AimEnemy / AimMinion when set (0..3), else the first occupied slot of
    // that side, else slot 0.
    int AimEnemy = -1;
    int AimMinion = -1;
    HX_FIELDS(AimEnemy, AimMinion)
    int EnemySlot() const;
    int MinionSlot() const;

    hx::Task Breathe(hx::Handle<hx::Entity> dragon, int slot);
};
