#include "game/battle/TrailC.h"

#include "game/battle/NotBuiltYet.h"

void TrailC::awake() {}

void TrailC::fixedUpdate() {}

void TrailC::update() {}

void TrailC::ToEnd(hx::Vec3) {
    NotBuiltYet("TrailC::ToEnd: the card trail");
}

void TrailC::goend() {
    toend = true;
}
