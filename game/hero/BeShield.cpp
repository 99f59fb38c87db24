/*
 * Copies Number into the label once, at start, then schedules its own object's destruction.
 */
#include "game/hero/BeShield.h"

#include "engine/core/Entity.h"
#include "engine/core/Lifecycle.h"

#include <string>

void BeShield::start() {
    if (Text) {
        Text->text = std::to_string(Number);
    }
    hx::destroy(entity(), 0.8f);
}
