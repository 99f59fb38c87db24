#pragma once

// The sound of a blizzard: while its particle effect runs (its first cycle), each fixed step plays the
// shot sound with chance 1 / ShotNumber, and every particle that hits something plays the burst sound,
// both on the board's sound source.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

#include <string>

class BlizzardC : public hx::Component {
    HX_COMPONENT(BlizzardC)

public:
    float time = 0;          // running time
    float ShotNumber = 4.0f; // one shot sound in this many fixed steps, on average
    std::string ShotAu;      // sound references
    std::string BoomAu;
    HX_FIELDS(time, ShotNumber, ShotAu, BoomAu)

    void start() override;
    void fixedUpdate() override;

private:
    hx::ParticleSystem* Emitter() const;
    static void PlayOnBoard(const std::string& ref);
};
