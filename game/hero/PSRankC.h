#pragma once

// The marker object of one unit state: it names the state it shows (StateType, how unit code finds the
// marker of a state) and is bound to its owner (slot `pos`, enemy side or not; position 4 is the hero).
// The binding is kept here; the marker's look by rank (particle rates, the element dragon) comes with
// the state markers.

#include "engine/core/Component.h"

class PSRankC : public hx::Component {
    HX_COMPONENT(PSRankC)

public:
    int StateType = 0;
    int PosNumber = 0;
    bool IsEnemy = false;
    HX_FIELDS(StateType, PosNumber, IsEnemy)

    // Binds the marker to its owner and redraws it for the owner's current rank of `type`.
    void IntoStateDate(int type, int pos, bool Isenemy);
};
