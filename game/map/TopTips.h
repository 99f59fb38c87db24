#pragma once

// The hover tip of one element of the top bar on the map, shown in the map's top-bar tip box
// (BMapC.TopFoodTipsC) just under the element. Elsewhere the elements show no tip.

#include "engine/core/Component.h"

#include <string>

class Globle;

class TopTips : public hx::Component {
    HX_COMPONENT(TopTips)

public:
    // 0 food, 1 map button, 2 deck button, 3 settings button, 4 difficulty badge, 5 job (hero rank).
    int ShowType = 0;
    HX_FIELDS(ShowType)

    void onPointerEnter(const hx::PointerEvent&) override;
    void onPointerExit(const hx::PointerEvent&) override;
    // A press opens a window (the deck view, the mini map): the hint would lie over its buttons.
    void onPointerDown(const hx::PointerEvent&) override;
    // Shows the tip (only in "BigMap").
    void OpenTips();

    // The tip's text for an element kind, from the run.
    static std::string Talk(int ShowType, const Globle& g);
};
