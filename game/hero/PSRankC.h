#pragma once

// The marker a unit shows for one state it bears (minions, enemies and the hero). The owner finds its
// marker by StateType and tells it the state after every add, merge and lowered rank. The marker's
// particle strength by rank comes with the effect library; until then ChangeRank writes the owner's
// rank into the marker's "Rank" text, so an icon from the state table reads as a ranked state.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

class PSRankC : public hx::Component {
    HX_COMPONENT(PSRankC)

public:
    std::vector<hx::Handle<hx::ParticleSystem>> PSs; // the marker's emitters
    int StateType = 0;                               // the state this marker stands for
    int PosNumber = 0;                               // the owner's slot: 0..3, or 4 for the hero
    bool IsEnemy = false;
    HX_FIELDS(PSs, StateType, PosNumber, IsEnemy)

    void IntoStateDate(int type, int pos, bool Isenemy);
    // Re-reads the owner's state of this type and redraws the marker.
    void ChangeRank();

    // The owner's current rank of this marker's state, or 0 when it bears none (or is gone).
    int OwnerRank() const;
};
