#pragma once

// A state behaviour of a unit's animator: when its state starts, the unit's sorting group takes
// GroupSort and the unit's canvas takes CanvasSort (an attack raises the unit above the others and
// the next state puts it back). Each minion and enemy binds the SortingCs of its animator to itself
// when its scene starts.

#include "engine/anim/StateBehaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "game/enemies/EnemyC.h"
#include "game/minions/MinionC.h"

namespace hx {
class Entity;
}

class SortingC : public hx::StateBehaviour {
public:
    int CanvasSort = 0;
    int GroupSort = 0;
    hx::Handle<::MinionC> MinionC;
    hx::Handle<::EnemyC> EnemyC;
    HX_FIELDS(CanvasSort, GroupSort, MinionC, EnemyC)

    void onStateEnter(hx::Animator& animator, std::string_view state) override;

    // A factory for a controller state: a SortingC with these orders.
    static Factory Make(int canvasSort, int groupSort);
    // The unit's drawing orders: its SortingGroup and the first canvas at or below its object.
    static void SetOrders(hx::Entity& unit, int groupSort, int canvasSort);
};
