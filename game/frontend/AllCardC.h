#pragma once

// The collection browser's card page (front end). Only what the collection's card faces call is here
// so far; the collection builds the rest on this class.

#include "engine/core/Component.h"
#include "engine/platform/Log.h"

class AllCardC : public hx::Component {
    HX_COMPONENT(AllCardC)

public:
    // Opens the big card of table card `number` at a face's position.
    void OpenCardBigShow(int number, float x, float y, float z) {
        (void)number;
        (void)x;
        (void)y;
        (void)z;
        hx::Log::warning("AllCardC::OpenCardBigShow: the collection browser is not built yet");
    }
    void CloseCardBigShow() {
        hx::Log::warning("AllCardC::CloseCardBigShow: the collection browser is not built yet");
    }
};
