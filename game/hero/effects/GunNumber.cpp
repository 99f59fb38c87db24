/*
 * Shows as many guns as there are targets, by list order: a Number of 6 becomes 4, and -1 shows
 * none.
 */
#include "game/hero/effects/GunNumber.h"

#include <algorithm>

int GunNumber::Shown(int number) {
    return std::clamp(number, 0, kMaxGuns);
}

void GunNumber::start() {
    Number = std::min(Number, kMaxGuns);
    const int shown = Shown(Number);
    for (std::size_t i = 0; i < Gun.size(); ++i) {
        if (hx::Entity* g = Gun[i].get()) {
            g->setActive(static_cast<int>(i) < shown);
        }
    }
}
