#pragma once

// A homing particle stream: after AuTime (its sound) and ToEndTime it raises Toend, draws its live
// particles towards EndPos for 0.3 seconds and destroys itself; particles reaching End vanish. Skill
// scripts aim it at a slot with IntoDate and apply their change once Toend is true; the reward fly-ins
// aim it at a panel with IntoPsDate. Without an emitter it keeps its timing and moves nothing.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/render/ParticleSystem.h"

#include <string>

class StealMoneyC : public hx::Component {
    HX_COMPONENT(StealMoneyC)

public:
    hx::Handle<hx::ParticleSystem> PS;
    float speed = 0.1f; // fraction of the way to EndPos per frame
    bool Toend = false;
    float AuTime = 0;
    float ToEndTime = 0;
    std::string audioClip; // sound reference, may be empty
    hx::Handle<hx::Entity> End;
    hx::Vec3 EndPos{0, 0, 0};
    HX_FIELDS(PS, speed, Toend, AuTime, ToEndTime, audioClip, End, EndPos)

    // Aims the stream at a unit slot (true an enemy slot): its point and its unit's object. A slot
    // outside 0..3 leaves the stream aimed where it was.
    void IntoDate(int pos, bool Isenemy);
    // Aims the stream at a point, drawn towards the object `end`.
    void IntoPsDate(hx::Vec3 endPos, hx::Entity* end);

    void start() override;
    void update() override;

    static constexpr float kHome = 0.3f;

private:
    hx::Task Run();
    // Particles within this distance of End are taken (world units).
    static constexpr float kEndRadius = 0.3f;
};
