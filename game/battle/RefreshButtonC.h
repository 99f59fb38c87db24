#pragma once

// The board-refresh button of the battle screen. The interface widgets are not in the engine yet, so
// the button is a sprite with a collider that forwards its click to the board.

#include "engine/core/Component.h"

class RefreshButtonC : public hx::Component {
    HX_COMPONENT(RefreshButtonC)

public:
    void onPointerClick(const hx::PointerEvent& e) override;
};
