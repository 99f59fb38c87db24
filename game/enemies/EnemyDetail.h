#pragma once

// Small helpers the enemy slot's files share: showing and hiding its view parts and state tests.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"

#include <initializer_list>
#include <string_view>

class EnemyC;

namespace enemy_detail {

inline void Show(const hx::Handle<hx::Entity>& e, bool on) {
    if (e) {
        e->setActive(on);
    }
}
template <class C> void Show(const hx::Handle<C>& c, bool on) {
    if (c) {
        c->entity()->setActive(on);
    }
}

// A panel or preview of the slot, with the objects between it and the slot (its own canvas): shown
// whole, or hidden at its top.
void ShowPanel(hx::Component& part, bool on);

// The enemy carries one of the states.
bool HasAny(const EnemyC& e, std::initializer_list<int> types);
// Date[i] of the enemy's first state of `type` (0 when it has none or the Date is short).
int StateDate(const EnemyC& e, int type, std::size_t i = 0);

} // namespace enemy_detail
