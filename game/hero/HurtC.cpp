/*
 * Fills in a hit number when it starts, then fades the text and backdrop until the object is
 * destroyed.
 */
#include "game/hero/HurtC.h"

#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <string>

std::string HurtC::Label(int number) {
    return number >= 0 ? "+" + std::to_string(number) : std::to_string(number);
}

void HurtC::start() {
    hx::destroy(entity(), 1.0f);
    if (di) {
        di->entity()->setActive(IsHurt);
    }
    if (Text) {
        Text->text = Label(Number);
    }
}

void HurtC::fixedUpdate() {
    if (di) {
        // From an alpha of 1 this takes about 20 fixed steps; the max keeps it from going
        // negative.
        di->color.a = std::max(0.0f, di->color.a - 0.05f);
    }
    if (Text) {
        Text->color.a = std::max(0.0f, Text->color.a - 0.05f);
    }
}
