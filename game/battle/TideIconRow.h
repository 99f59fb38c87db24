#pragma once

// Lays the environment-state icons under GameFightC.IconDi out in a row, in child order.

#include "engine/core/Component.h"

class TideIconRow : public hx::Component {
    HX_COMPONENT(TideIconRow)

public:
    float spacing = 0.9f;
    HX_FIELDS(spacing)

    void lateUpdate() override;
};
