/*
 * Runs a particle effect that is drawn to a skill button or minion slot and then removes itself.
 * IntoDate has to come before start, which passes the colour and trigger target to the particle
 * system and launches Flight. Flight plays the sound, raises Toend and finally destroys the
 * entity; while Toend is set, update pulls the particles towards EndPos.
 */
#include "game/battle/ChessPsC.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Lifecycle.h"
#include "game/battle/GameFightC.h"
#include "game/data/Globle.h"

#include <algorithm>
#include <array>

void ChessPsC::awake() {
    if (!PS) {
        PS = getComponent<hx::ParticleSystem>();
    }
}

// A pos outside 0..3 leaves the target as it was, but colour and timing are still set.
void ChessPsC::IntoDate(int pos, bool IsSkill, TableEnums::ChessColourType colour, bool IsCombo) {
    IsSound = true;
    static constexpr std::array<hx::Vec2, 4> kSkill = {
        {{-8.7f, 2.6f}, {-8.7f, 0.7f}, {-8.7f, -1.2f}, {-8.7f, -3}}};
    static constexpr std::array<hx::Vec2, 4> kMinion = {{{-2, 3}, {-5, 3}, {-2, 5.5f}, {-5, 5.5f}}};
    if (pos >= 0 && pos <= 3) {
        const auto i = static_cast<std::size_t>(pos);
        if (const GameFightC* fight = GameFightC::Ins()) {
            // ClearEffEnd holds the skill buttons at 0..3 and the minion slots at 4..7, so minion
            // slot 2 uses entry 6.
            End = fight->ClearEffEnd[IsSkill ? i : 4 + i];
        }
        const hx::Vec2 p = IsSkill ? kSkill[i] : kMinion[i];
        EndPos = hx::Vec3(p.x, p.y, 0);
    }
    using C = TableEnums::ChessColourType;
    switch (colour) {
    case C::Light_Yellow:
        PsColor = {1, 1, 0, 1};
        break;
    case C::Wind_Gary:
        PsColor = {0, 1, 1, 1};
        break;
    case C::Water_Blue:
        PsColor = {0, 0, 1, 1};
        break;
    case C::Fire_Red:
        PsColor = {1, 0, 0, 1};
        break;
    case C::Earth_Brown:
        PsColor = {1, 0, 0, 1};
        break;
    case C::Dark_Purple:
        PsColor = {0, 0, 1, 1};
        break;
    case C::Attack_Sword:
        PsColor = {0, 0, 0, 1};
        break;
    default:
        break;
    }
    if (IsCombo) {
        speed = 0.08f;
        AuTime = 0.02f;
        ToEndTime = 0.2f;
    } else {
        speed = 0.1f;
        AuTime = 0.01f;
        ToEndTime = 0.22f;
    }
}

void ChessPsC::start() {
    if (hx::ParticleSystem* ps = PS.get()) {
        ps->startColor = PsColor;
        if (End) {
            ps->setTrigger(End, 0.25f, nullptr);
        }
    }
    startTask(Flight());
}

hx::Task ChessPsC::Flight() {
    co_await hx::seconds(AuTime);
    if (IsSound && audioClip) {
        if (Globle* g = Globle::Ins()) {
            if (auto* source = g->entity()->getComponent<hx::AudioSource>()) {
                source->playOneShot(audioClip);
            }
        }
    }
    co_await hx::seconds(ToEndTime);
    // IsSound gates the pull as well as the sound; without it the particles are left where they
    // play.
    if (IsSound) {
        Toend = true;
    }
    // A mana effect lasts 0.01 + 0.22 + 0.3 = 0.53 s in all, a combo effect 0.52 s.
    co_await hx::seconds(0.3f);
    hx::destroy(entity());
}

void ChessPsC::update() {
    hx::ParticleSystem* ps = PS.get();
    if (!Toend || !ps) {
        return;
    }
    const float k = std::clamp(speed, 0.0f, 1.0f);
    for (hx::Particle& p : ps->particles()) {
        // With speed 0.1 a particle 10 units away is 9 away after one frame and 8.1 after two, so
        // it slows as it nears the target.
        p.position += (EndPos - p.position) * k;
    }
}
