#pragma once

// An enemy slot of the battle. Only what the battle's drawing order needs so far: the slot's object
// carries the enemy's SortingGroup and its canvas, which the animator's SortingC behaviours raise and
// lower.

#include "engine/core/Component.h"

class EnemyC : public hx::Component {
    HX_COMPONENT(EnemyC)
};
