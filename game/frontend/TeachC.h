#pragma once

// The tutorial overlay of the map and battle scenes. Seam: the battle opens pages through it; the pages
// themselves come with the front end.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/platform/Log.h"

class TeachC : public hx::Component {
    HX_COMPONENT(TeachC)

public:
    hx::Handle<hx::Entity> TeachDi; // the page area and its backdrop
    HX_FIELDS(TeachDi)

    // Opens tutorial page (TeachType, TeachPage) and records it in Globle.UnBlockTeach.
    void InsTeachDate(int TeachType, int TeachPage) {
        hx::Log::warning("TeachC::InsTeachDate(%d, %d): the tutorial pages are not built yet", TeachType,
                         TeachPage);
    }
    // Ends the tutorial (its last page's button, the city panel's next act during the tutorial).
    void EndTeach() { hx::Log::warning("TeachC::EndTeach: the tutorial pages are not built yet"); }
};
