#pragma once

// The battle's interface (HUD). The panels, the fight info and their buttons land with the battle HUD;
// the board and the tutorial reach only the dark overlay so far.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/platform/Log.h"

class UIC : public hx::Component {
    HX_COMPONENT(UIC)

public:
    // The full-screen dark overlay over the battle (shown by the fight info and the tutorial); while it
    // is shown the board shows no hover tips.
    hx::Handle<hx::Entity> BlackDi;
    HX_FIELDS(BlackDi)

    // The fight's streak counters (cleared pieces, damage dealt) come with the HUD counters.
    void ClearCountEvent() { hx::Log::debug("UIC::ClearCountEvent: the clear streak is not built yet"); }
    void DamageCountEvent(int number) {
        hx::Log::debug("UIC::DamageCountEvent(%d): the damage streak is not built yet", number);
    }
};
