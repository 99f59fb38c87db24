#pragma once

// One step of a minion's combo sequence, as a pure rule: the colour handed over by a swap against the
// colour the minion expects next.

#include "game/data/CardDateBase.h"

namespace MinionCombos {

struct Step {
    int NowCombo = 0;
    bool progressLost = false; // a wrong colour undid steps already made (the tip tells the player)
    bool fires = false;        // the sequence is complete: the combo skill starts
};

// expected: the colour of the next step (Empty when none); blocked: the minion bears a state that stops
// its combo (a wrong colour still resets it). The colour All advances any pending step; an expected All
// met by All advances twice. A sequence fires when it reaches 0 or goes past it.
Step Advance(int MaxCombo, int NowCombo, ::CardDateBase::ColourType expected,
             ::CardDateBase::ColourType colour, bool blocked);

} // namespace MinionCombos
