/*
 * Writes the number as decimal text, or nothing without a renderer.
 */
#include "game/hero/TideIconC.h"

#include <string>

void TideIconC::SetText(int number) {
    if (hx::TextRenderer* t = Text.get()) {
        t->text = std::to_string(number);
    }
}
