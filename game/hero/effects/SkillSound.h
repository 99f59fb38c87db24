#pragma once

// A sound that plays once on the game's own sound source each time its object is enabled.

#include "engine/core/Component.h"

#include <string>

class SkillSound : public hx::Component {
    HX_COMPONENT(SkillSound)

public:
    std::string sound;     // sound reference
    bool OnBigMap = false; // kept with the template; not read
    HX_FIELDS(sound, OnBigMap)

    void onEnable() override;
};
