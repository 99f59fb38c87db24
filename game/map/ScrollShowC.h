#pragma once

// The quest-scroll progress view beside the hero block on the map. A seam: the view itself comes with
// the map's panels; the hero block calls it at every refresh where one is attached.

#include "engine/core/Component.h"

class ScrollShowC : public hx::Component {
    HX_COMPONENT(ScrollShowC)

public:
    // Relists the held quests with their progress.
    void InsScrollShow();
};
