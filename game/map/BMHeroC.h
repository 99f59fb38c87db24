#pragma once

// The hero's figure on the map. Seam: the level-up effect the job scrolls show; the figure comes with
// the map.

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/platform/Log.h"

#include <memory>

class BMHeroC : public hx::Component {
    HX_COMPONENT(BMHeroC)

public:
    std::shared_ptr<hx::Template> LevelUpeff; // shown on the figure for 4 seconds after a job change
    HX_FIELDS(LevelUpeff)

    // Asks for the clip to be chosen again (boarding or leaving a ship). Comes with the figure.
    void AniRefresh() { hx::Log::warning("BMHeroC::AniRefresh: the hero figure is not built yet"); }
};
