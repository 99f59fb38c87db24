#pragma once

// A burst picture that flashes and fades each time it is shown: over `time` seconds it grows from
// `fromScale` to `toScale` of its authored size while its alpha falls from its authored value to 0, then
// it hides itself. Projectiles show their burst pictures at the burst and keep their object a while
// longer for the burst's particles; the picture itself should not stand frozen over the unit meanwhile.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BurstFade : public hx::Component {
    HX_COMPONENT(BurstFade)

public:
    float time = 0.35f;
    float fromScale = 0.6f;
    float toScale = 1.15f;
    HX_FIELDS(time, fromScale, toScale)

    void onEnable() override;
    void update() override;

    // Share of the fade done after `elapsed` seconds of a fade that lasts `time` (0..1).
    static float Progress(float elapsed, float time);

private:
    void Apply(float progress);

    // The authored size and alpha, taken the first time it shows.
    bool taken_ = false;
    hx::Vec3 scale_{1, 1, 1};
    float alpha_ = 1;
    float elapsed_ = 0;
};
