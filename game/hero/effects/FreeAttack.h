#pragma once

// The free-attack clips of every slot of both sides, kept with an effect template. Nothing reads them:
// the units play the free attacks of their own clip lists.

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

#include <vector>

class FreeAttack : public hx::Component {
    HX_COMPONENT(FreeAttack)

public:
    std::vector<hx::AnimationClip> Minions0;
    std::vector<hx::AnimationClip> Minions1;
    std::vector<hx::AnimationClip> Minions2;
    std::vector<hx::AnimationClip> Minions3;
    std::vector<hx::AnimationClip> Enemys0;
    std::vector<hx::AnimationClip> Enemys1;
    std::vector<hx::AnimationClip> Enemys2;
    std::vector<hx::AnimationClip> Enemys3;
    HX_FIELDS(Minions0, Minions1, Minions2, Minions3, Enemys0, Enemys1, Enemys2, Enemys3)
};
