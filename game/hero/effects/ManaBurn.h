#pragma once

// The stream of card 207's mana burn: before its first frame the stream object moves to the target slot
// and turns back towards the effect object (the caster), so the stream runs from the target to the
// caster. No damage: the creator deals it and removes the object after 3 seconds.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"

class ManaBurn : public hx::Component {
    HX_COMPONENT(ManaBurn)

public:
    hx::Handle<hx::Entity> PsGo;
    bool IsEnemy = false;
    int Target = 0;
    HX_FIELDS(PsGo, IsEnemy, Target)

    void start() override;
};
