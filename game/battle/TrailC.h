#pragma once

// The small particle that flies between piles, hand and slots whenever a card moves: a scattered rise
// for 0.1 s, then homing on its end, a glide once close, gone on arrival.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"

class TrailC : public hx::Component {
    HX_COMPONENT(TrailC)

public:
    hx::Vec3 End;
    bool toend = false;  // homing has begun
    bool FixPos = false; // the final glide has begun
    hx::Handle<hx::Rigidbody> rb;
    float step = 0;
    float Sudu = 0;
    HX_FIELDS(End, toend, FixPos, rb, step, Sudu)

    void awake() override;
    void fixedUpdate() override;
    void update() override;

    void ToEnd(hx::Vec3 newend);
    void goend();
};
