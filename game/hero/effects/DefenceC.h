#pragma once

// An enemy's shield going up: 0.3 seconds after its first frame the shield shows and ToShield turns true
// (the enemy's defence then gains the shield), 0.05 seconds later the amount shows, and the object goes 1
// second after that.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextRenderer.h"

class DefenceC : public hx::Component {
    HX_COMPONENT(DefenceC)

public:
    hx::Handle<hx::TextRenderer> Text;
    int Number = 0; // set by the creator
    bool ToShield = false;
    hx::Handle<hx::ParticleSystem> ShieldPS;
    hx::Handle<hx::ParticleSystem> ShieldSPS;
    hx::Handle<hx::ParticleSystem> LightPS; // not switched here
    HX_FIELDS(Text, Number, ToShield, ShieldPS, ShieldSPS, LightPS)

    static constexpr float kRise = 0.3f;
    static constexpr float kNumber = 0.05f;
    static constexpr float kLinger = 1.0f;

    void start() override;

private:
    hx::Task Raise();
};
