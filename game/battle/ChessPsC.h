#pragma once

// A mana or combo particle effect: its particles are pulled to a hero skill button or a minion slot.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/TableEnums.h"

#include <memory>

class ChessPsC : public hx::Component {
    HX_COMPONENT(ChessPsC)

public:
    hx::Handle<hx::ParticleSystem> PS;
    float speed = 0.08f; // share of the remaining distance covered per frame
    bool Toend = false;
    float AuTime = 0.05f;
    float ToEndTime = 0.2f;
    std::shared_ptr<const hx::AudioClip> audioClip;
    hx::Handle<hx::Entity> End;
    hx::Vec3 EndPos;
    hx::Color PsColor = hx::Color::white();
    bool IsSound = false;
    HX_FIELDS(PS, speed, Toend, AuTime, ToEndTime, audioClip, End, EndPos, PsColor, IsSound)

    void awake() override;
    void start() override;
    void update() override;

    void IntoDate(int pos, bool IsSkill, TableEnums::ChessColourType colour, bool IsCombo);

private:
    hx::Task Flight();
};
