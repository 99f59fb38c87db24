#pragma once

#include "engine/core/Fields.h"

// The battle's turn states.
enum class StateType { FightStart, OurTurn, EnemyTurn, FightEnd };
HX_ENUM_NAMES(StateType, FightStart, OurTurn, EnemyTurn, FightEnd)
