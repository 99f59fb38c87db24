#pragma once

// One turn state of the battle's state machine.

#include "game/battle/Parameter.h"

class FSM;

class IState {
public:
    virtual ~IState() = default;
    virtual void OnEnter() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnExit() = 0;
};
