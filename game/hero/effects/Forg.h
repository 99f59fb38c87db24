#pragma once

// A tongue: a two-point line from the start slot whose tip runs to the end slot, each frame covering the
// share `step` of the way left. When the tip is within 0.1 of the end the end object shows there and,
// one second later, `toend` turns false; the tip then runs back, and once it is within 0.1 of the start
// the object goes 1 second later. The creator sets IsEnemy/Target (the end) and StartIsEnemy/StartTarget
// (the start) right after making it.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/render/LineRenderer.h"

class Forg : public hx::Component {
    HX_COMPONENT(Forg)

public:
    hx::Handle<hx::LineRenderer> _lineRender;
    hx::Handle<hx::Entity> endGo; // shown at the end point when the tip arrives
    bool IsEnemy = false;
    int Target = 0;
    bool StartIsEnemy = false;
    int StartTarget = 0;
    float speed = 10.0f;
    float step = 0;
    hx::Vec3 endpos{0, 0, 0}; // the tip; starts at its authored value
    bool toend = true;        // the tip is going out (and holds at the end for a second)
    HX_FIELDS(_lineRender, endGo, IsEnemy, Target, StartIsEnemy, StartTarget, speed, step, endpos, toend)

    static constexpr float kReach = 0.1f;
    static constexpr float kHold = 1.0f;

    void start() override;
    void update() override;

    hx::Vec3 End() const;
    hx::Vec3 Begin() const;

private:
    hx::Task Hold();
    bool arrived_ = false;
    bool leaving_ = false;
};
