#pragma once

// Tears on one side drawn at random (card 79): the caster's attack as damage, the caster card's level
// + 2 shots, each at a different unit of the drawn side (never the other side's unit in the caster's
// slot number). Every shot is a ThrowBurst child; a shot hits when it has burst. The object goes 4
// seconds after its first frame, and a shot not landed by then deals nothing.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/data/AssetRef.h"

#include <vector>

class ICryC : public hx::Component {
    HX_COMPONENT(ICryC)

public:
    AssetRef ShotEff;      // template of a ThrowBurst shot
    bool IamEnemy = false; // the caster is an enemy
    int PosNumber = 0;     // the caster's slot
    HX_FIELDS(ShotEff, IamEnemy, PosNumber)

    static constexpr float kLife = 4.0f;

    void start() override;

private:
    struct Shot {
        hx::Handle<hx::Entity> effect;
        int code = 0; // 0..3 a minion slot, 4..7 an enemy slot + 4
    };
    hx::Task Cry();
};
