#pragma once

// The marker a unit shows for one state it bears (minions, enemies and the hero). The owner finds its
// marker by StateType and rebinds it after every add, merge and lowered rank. ChangeRank re-reads the
// owner's state: poison (0) and burn (1) set their two emitters' rates by the rank, a marker carrying an
// ElementDragonC shows the element the state names, and a "Rank" text child shows the rank.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/StatesDate.h"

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

    // The owner's last state of this marker's type, or null when it bears none (or is gone).
    const StatesDate::State* OwnerState() const;
    // Its rank, or 0.
    int OwnerRank() const;
};
