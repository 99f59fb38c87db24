#pragma once

// A minion slot of the battle (slots 0..3, 0 and 1 the front row); card number 0 marks an empty slot.

#include "engine/core/Component.h"
#include "game/data/CardDateBase.h"

class MinionC : public hx::Component {
    HX_COMPONENT(MinionC)

public:
    ::CardDateBase::Card TheCard;
    int NowMagic = 0;
    HX_FIELDS(TheCard, NowMagic)
};
