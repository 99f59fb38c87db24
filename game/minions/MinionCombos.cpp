#include "game/minions/MinionCombos.h"

namespace MinionCombos {

Step Advance(int MaxCombo, int NowCombo, ::CardDateBase::ColourType expected,
             ::CardDateBase::ColourType colour, bool blocked) {
    using Colour = ::CardDateBase::ColourType;
    Step s;
    s.NowCombo = NowCombo;
    if (expected != Colour::Empty && colour == expected && !blocked) {
        --s.NowCombo;
    }
    if (colour != Colour::All && colour != expected) {
        s.progressLost = s.NowCombo != MaxCombo;
        s.NowCombo = MaxCombo;
    }
    if (colour == Colour::All && expected != Colour::Empty && !blocked) {
        --s.NowCombo;
    }
    // An expected All met by All takes two steps at once; at the last step it completes at 0 rather
    // than going past it (a count below 0 would never fire again until a wrong colour reset it).
    if (MaxCombo >= 1 && s.NowCombo < 0) {
        s.NowCombo = 0;
    }
    s.fires = MaxCombo >= 1 && s.NowCombo == 0;
    return s;
}

} // namespace MinionCombos
