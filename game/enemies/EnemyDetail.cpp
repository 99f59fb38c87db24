/*
 * Switches view objects under an enemy slot on or off and answers state queries through
 * GetStatesNumber, whose negative result means the state is absent.
 */
#include "game/enemies/EnemyDetail.h"

#include "game/enemies/EnemyC.h"

namespace enemy_detail {

void ShowPanel(hx::Component& part, bool on) {
    const EnemyC* slot = part.entity()->getComponentInParent<EnemyC>();
    hx::Entity* top = part.entity();
    if (!slot || slot->entity() == top) {
        top->setActive(on);
        return;
    }
    // Hiding switches off just the object directly under the slot, while showing must also
    // activate the objects passed on the climb.
    while (top->parent() && top->parent() != slot->entity()) {
        if (on) {
            top->setActive(true);
        }
        top = top->parent();
    }
    top->setActive(on);
}

bool HasAny(const EnemyC& e, std::initializer_list<int> types) {
    for (int t : types) {
        if (e.GetStatesNumber(t) >= 0) {
            return true;
        }
    }
    return false;
}

int StateDate(const EnemyC& e, int type, std::size_t i) {
    const int pos = e.GetStatesNumber(type);
    if (pos < 0) {
        return 0;
    }
    const auto& date = e.states[static_cast<std::size_t>(pos)].Date;
    return i < date.size() ? date[i] : 0;
}

} // namespace enemy_detail
