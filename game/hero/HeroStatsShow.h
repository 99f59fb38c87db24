#pragma once

// The pointer handler on the hero portrait of the map and the tower: hovering lights the portrait's
// highlight, a click opens the hero stats window (and moves the tutorial on from its hero-stats page).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class HeroC;

class HeroStatsShow : public hx::Component {
    HX_COMPONENT(HeroStatsShow)

public:
    hx::Handle<::HeroC> HeroC;
    HX_FIELDS(HeroC)

    void onPointerEnter(const hx::PointerEvent&) override;
    void onPointerExit(const hx::PointerEvent&) override;
    void onPointerClick(const hx::PointerEvent&) override;
};
