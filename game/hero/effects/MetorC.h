#pragma once

// A meteor on one slot: 0.4 seconds after its first frame its field lies under the casters' side and a
// meteor (a ThrowBurst) falls from off the top left onto slot TargetPos; when it has burst the slot takes
// twice the casters' side's summed magic as a magic hit, and Level + 3 random board pieces burst. The
// object goes 4 seconds after the fall starts.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/data/AssetRef.h"

class MetorC : public hx::Component {
    HX_COMPONENT(MetorC)

public:
    hx::Handle<hx::Entity> Field; // placed under the casters
    AssetRef Eff;                 // template of a ThrowBurst meteor
    bool IsToEnemy = false;
    int TargetPos = 0;
    int Level = 0; // the caster card's Level
    HX_FIELDS(Field, Eff, IsToEnemy, TargetPos, Level)

    static constexpr float kWait = 0.4f;
    static constexpr float kLife = 4.0f;

    void start() override;

private:
    hx::Task Fall();
};
