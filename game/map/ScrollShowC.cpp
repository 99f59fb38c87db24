#include "game/map/ScrollShowC.h"

#include "engine/platform/Log.h"

void ScrollShowC::InsScrollShow() {
    hx::Log::warning("ScrollShowC::InsScrollShow: the quest-scroll view is not built yet");
}
