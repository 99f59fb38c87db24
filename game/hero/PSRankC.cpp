#include "game/hero/PSRankC.h"

#include "engine/core/StaticState.h"
#include "engine/platform/Log.h"

void PSRankC::IntoStateDate(int type, int pos, bool Isenemy) {
    StateType = type;
    PosNumber = pos;
    IsEnemy = Isenemy;
    static bool reported = false;
    static const hx::StaticReset reset(&reported, [] { reported = false; });
    if (!reported) {
        reported = true;
        hx::Log::warning("PSRankC::IntoStateDate: the marker's look by rank is not built yet");
    }
}
