/*
 * Switches a marker's element objects so that at most one shows.
 */
#include "game/hero/effects/ElementDragonC.h"

void ElementDragonC::Show(int index) {
    for (std::size_t i = 0; i < Elements.size(); ++i) {
        if (hx::Entity* e = Elements[i].get()) {
            e->setActive(static_cast<int>(i) == index);
        }
    }
}
