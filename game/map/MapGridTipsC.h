#pragma once

// The map's small tip box (cell tips, button tips). Seam: what the button tips call; the box comes
// with the map.

#include "engine/core/Component.h"
#include "engine/platform/Log.h"

#include <string>

class MapGridTipsC : public hx::Component {
    HX_COMPONENT(MapGridTipsC)

public:
    // Shows the tip with `talk` at the position; an empty talk hides it.
    void SetShow(const std::string& talk, float Pos_x, float Pos_y, float Pos_z) {
        (void)Pos_x;
        (void)Pos_y;
        (void)Pos_z;
        hx::Log::warning("MapGridTipsC::SetShow(%s): the map's tip box is not built yet", talk.c_str());
    }
};
