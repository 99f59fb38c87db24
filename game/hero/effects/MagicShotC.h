#pragma once

// A volley along the lanes: 0.4 seconds after its first frame every occupied unit of the shooting side
// shoots an arcing shot (a ThrowBurstCurve child of the target unit, leaving from the shooter) at the
// first unit of its lane on the other side (the front slot, else the back one; no shot when both are
// empty), with a tilt drawn at random; each shot deals twice its shooter's magic (taken at launch) when
// it has burst. The object goes 4 seconds after the volley starts, which also ends the sequence.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/data/AssetRef.h"

class MagicShotC : public hx::Component {
    HX_COMPONENT(MagicShotC)

public:
    AssetRef ShotEff;       // template of a ThrowBurstCurve shot
    bool IsToEnemy = false; // true: the minions shoot at the enemies; false: the enemies at the minions
    HX_FIELDS(ShotEff, IsToEnemy)

    static constexpr float kWait = 0.4f;
    static constexpr float kLife = 4.0f;

    void start() override;

private:
    hx::Task Shoot();
};
