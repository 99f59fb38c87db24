#pragma once

// The one-time tips panel of the top bar.

#include "engine/core/Component.h"
#include "engine/platform/Log.h"

class BigTipsC : public hx::Component {
    HX_COMPONENT(BigTipsC)

public:
    // Shows tip `number` (text and picture from the hero table) unless Globle.UnBlockTips has it; the
    // panel records it as seen itself.
    void InsBigTips(int number) {
        hx::Log::warning("BigTipsC::InsBigTips(%d): the tips panel is not built yet", number);
    }
};
