#pragma once

// A homing particle stream: after AuTime (its sound) and ToEndTime it raises Toend, draws its live
// particles towards EndPos for 0.3 seconds and destroys itself; particles reaching End vanish. Skill
// scripts poll Toend; the reward fly-ins aim it at a panel with IntoPsDate.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/render/ParticleSystem.h"

#include <memory>
#include <vector>

class StealMoneyC : public hx::Component {
    HX_COMPONENT(StealMoneyC)

public:
    hx::Handle<hx::ParticleSystem> PS;
    float speed = 0.1f; // fraction of the way to EndPos per frame
    bool Toend = false;
    float AuTime = 0;
    float ToEndTime = 0;
    std::shared_ptr<const hx::AudioClip> audioClip;
    hx::Handle<hx::Entity> End;
    hx::Vec3 EndPos{0, 0, 0};
    HX_FIELDS(PS, speed, Toend, AuTime, ToEndTime, audioClip, End, EndPos)

    // Aims the stream at a point, drawn towards the object `end`.
    void IntoPsDate(hx::Vec3 endPos, hx::Entity* end);

    void start() override;
    void update() override;

private:
    hx::Task Run();
    // Particles within this distance of End are taken (world units).
    static constexpr float kEndRadius = 0.3f;
};
