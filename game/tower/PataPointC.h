#pragma once

// The end-of-run tally panel of a tower run (tag "PataPoint").

#include "engine/core/Component.h"
#include "game/NotBuiltYet.h"

class PataPointC : public hx::Component {
    HX_COMPONENT(PataPointC)

public:
    // Scores the tower run from Globle, adds the points to the meta points and shows itself; sets
    // Globle.PataCoutIsOver when the player is done with it.
    void InsPataPoint() { NotBuiltYet("PataPointC::InsPataPoint: the tally panel is not built yet"); }
};
