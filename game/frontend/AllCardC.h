#pragma once

// The collection browser's card page (front end). Only what the collection's card faces call is here
// so far; the collection builds the rest on this class.

#include "engine/core/Component.h"
#include "game/NotBuiltYet.h"

class AllCardC : public hx::Component {
    HX_COMPONENT(AllCardC)

public:
    // Opens the big card of table card `number` at a face's position.
    void OpenCardBigShow(int number, float x, float y, float z) {
        (void)number;
        (void)x;
        (void)y;
        (void)z;
        NotBuiltYet("AllCardC::OpenCardBigShow: the collection browser is not built yet");
    }
    void CloseCardBigShow() {
        NotBuiltYet("AllCardC::CloseCardBigShow: the collection browser is not built yet");
    }
};
