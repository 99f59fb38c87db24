#pragma once

// The battle's result panel. Seam: the field the reward card faces hide; the panel comes with the fight
// end.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"

class WinChooseC : public hx::Component {
    HX_COMPONENT(WinChooseC)

public:
    hx::Handle<hx::Entity> CardChoose; // the recruit area
    HX_FIELDS(CardChoose)
};
